#pragma once
// The status line of one runtime part that is about to be installed or is being installed.

#include "model/JsonCoding.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quorvel {

struct RuntimeMessage {
    // Which part; the raw value is also the id of the part's stored runtime row.
    enum class Category { Python, Dependencies, Chromium };
    enum class State { Idle, Downloading, Failed };

    Category category = Category::Python;
    double progress = 0; // fraction of the download done
    State state = State::Idle;
    QString version; // the version being installed
    QString downloadUrl; // the part's archive

    // Every field equal; progress compared as a double (NaN never equals).
    bool operator==(const RuntimeMessage& other) const = default;

    // Debug text: sixteen blanks, then one indented line per field.
    QString description() const;
};

QString rawValue(RuntimeMessage::Category category); // "python", "dependencies", "chromium"
std::optional<RuntimeMessage::Category> runtimeCategoryFromRawValue(QStringView raw);
QString rawValue(RuntimeMessage::State state); // "idle", "downloading", "failed"
std::optional<RuntimeMessage::State> runtimeStateFromRawValue(QStringView raw);

size_t qHash(const RuntimeMessage& message, size_t seed = 0);

// A category travels in JSON as its raw value; any other value fails the decoding.
template <>
struct JsonCodec<RuntimeMessage::Category> {
    static RuntimeMessage::Category decode(const JsonValue& v, KeyStyle, const QString& path);
    static JsonValue encode(RuntimeMessage::Category category) { return JsonValue(rawValue(category)); }
};

} // namespace quorvel
