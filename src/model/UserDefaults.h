#pragma once
// The application's settings store (the equivalent of a platform's standard user defaults).
//
// standard() is the process-wide store in the user's configuration folder; tests and tools make
// their own instance over a private file.

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace quorvel {

class UserDefaults {
public:
    // A store over the given INI file (created on first write). The file is the user's alone
    // (mode 0600): an existing one is made so here, a new one when it is created.
    explicit UserDefaults(const QString& filePath);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The process-wide store: "<config dir>/quorvel/quorvel.conf".
    static UserDefaults& standard();

    // The text stored under key; nothing when the key is missing or not text.
    std::optional<QString> string(const QString& key) const;
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    // Writes pending changes to disk; false when the file could not be written.
    bool synchronize();

    QString filePath() const;

private:
    void prepareWrite();

    std::unique_ptr<QSettings> m_settings;
    bool m_private = false;
};

} // namespace quorvel
