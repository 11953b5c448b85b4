#include "model/UserDefaults.h"

#include "model/PrivateFiles.h"

#include <QStandardPaths>

namespace quorvel {

UserDefaults::UserDefaults(const QString& filePath) : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    // A settings file of an earlier version, readable by everyone, is made the user's alone.
    PrivateFiles::restrict(filePath);
}

void UserDefaults::prepareWrite()
{
    // QSettings writes the file when it likes; made private before its first write, the file stays
    // so, because each later write keeps the mode of the file it replaces.
    if (!m_private)
        m_private = PrivateFiles::makeFile(m_settings->fileName());
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults instance(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                 + QStringLiteral("/quorvel/quorvel.conf"));
    return instance;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant v = m_settings->value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

QVariant UserDefaults::value(const QString& key) const
{
    return m_settings->value(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    prepareWrite();
    m_settings->setValue(key, value);
}

void UserDefaults::remove(const QString& key)
{
    prepareWrite();
    m_settings->remove(key);
}

bool UserDefaults::contains(const QString& key) const
{
    return m_settings->contains(key);
}

bool UserDefaults::synchronize()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString UserDefaults::filePath() const
{
    return m_settings->fileName();
}

} // namespace quorvel
