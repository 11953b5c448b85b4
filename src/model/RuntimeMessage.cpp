/*
 * Ties the category and state enums to fixed lower-case words, and builds the debug text, the hash
 * and the JSON decoding on those words. The two switches alone hold the spelling: the reverse
 * lookups compare against them, so changing a word changes reading and writing together.
 */
#include "model/RuntimeMessage.h"

#include <QHashFunctions>

namespace quorvel {

QString rawValue(RuntimeMessage::Category category)
{
    switch (category) {
    case RuntimeMessage::Category::Python: return QStringLiteral("python");
    case RuntimeMessage::Category::Dependencies: return QStringLiteral("dependencies");
    case RuntimeMessage::Category::Chromium: return QStringLiteral("chromium");
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return QString();
}

std::optional<RuntimeMessage::Category> runtimeCategoryFromRawValue(QStringView raw)
{
    // A new enumerator must be added to this list too, or its word could be written but not read
    // back. The match is exact, so "Python" gives nullopt.
    for (auto category :
         {RuntimeMessage::Category::Python, RuntimeMessage::Category::Dependencies, RuntimeMessage::Category::Chromium}) {
        if (raw == rawValue(category))
            return category;
    }
    return std::nullopt;
}

QString rawValue(RuntimeMessage::State state)
{
    switch (state) {
    case RuntimeMessage::State::Idle: return QStringLiteral("idle");
    case RuntimeMessage::State::Downloading: return QStringLiteral("downloading");
    case RuntimeMessage::State::Failed: return QStringLiteral("failed");
    }
    return QString();
}

std::optional<RuntimeMessage::State> runtimeStateFromRawValue(QStringView raw)
{
    for (auto state : {RuntimeMessage::State::Idle, RuntimeMessage::State::Downloading, RuntimeMessage::State::Failed}) {
        if (raw == rawValue(state))
            return state;
    }
    return std::nullopt;
}

namespace {

// The shortest text that reads back as the same double, with ".0" for whole numbers.
QString progressText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 1 becomes "1.0" while 0.5 stays "0.5"; an exponent form such as "1e-07", infinity and NaN
    // get no suffix.
    if (qIsFinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

QString RuntimeMessage::description() const
{
    return QStringLiteral("                \n    category: ") + rawValue(category) + QStringLiteral("\n    state: ")
        + rawValue(state) + QStringLiteral("\n    progress: ") + progressText(progress) + QStringLiteral("\n    version: ")
        + version + QStringLiteral("\n    downloadUrl: ") + downloadUrl + u'\n';
}

// Mixes in the same five fields that operator== compares, so equal messages hash alike for the
// same seed.
size_t qHash(const RuntimeMessage& message, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, rawValue(message.category));
    // operator== takes -0.0 and 0.0 as equal, so their hashes must agree.
    seed = combine(seed, message.progress == 0 ? 0.0 : message.progress); // -0 hashes as 0
    seed = combine(seed, rawValue(message.state));
    seed = combine(seed, message.version);
    seed = combine(seed, message.downloadUrl);
    return seed;
}

RuntimeMessage::Category JsonCodec<RuntimeMessage::Category>::decode(const JsonValue& v, KeyStyle, const QString& path)
{
    // A non-string such as 3 is reported as a type mismatch, an unknown word such as "java" as
    // corrupted data.
    if (!v.isString())
        throwTypeMismatch(path, "string", v);
    auto category = runtimeCategoryFromRawValue(v.toString());
    if (!category)
        throw DecodingError(DecodingError::Kind::DataCorrupted, path,
                            QStringLiteral("not a runtime category: %1").arg(v.toString()));
    return *category;
}

} // namespace quorvel
