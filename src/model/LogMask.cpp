/*
 * Rebuilds a JSON value member by member, choosing by each member's name and type whether to mask
 * it whole, mask part of it or descend into it. The input is left untouched, and scalars reached
 * without a matching name come back unchanged.
 */
#include "model/LogMask.h"

namespace quorvel {

bool LogMask::isCredentialKey(QStringView key)
{
    return key == u"token" || key.endsWith(u"_token") || key.endsWith(u"Token");
}

bool LogMask::isSecretMapKey(QStringView key)
{
    return key == u"env" || key == u"setting_data" || key == u"settingData";
}

bool LogMask::isSignedURLKey(QStringView key)
{
    return key == u"upload_url" || key == u"uploadUrl" || key == u"file_url" || key == u"fileUrl" || key == u"package_url"
        || key == u"packageUrl";
}

QString LogMask::maskedURLText(const QString& text)
{
    // The question mark stays to show that a query was there: "f.zip?sig=1" becomes
    // "f.zip?<hidden>".
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    return question < 0 ? text : text.left(question + 1) + mask;
}

JsonValue LogMask::masked(const JsonValue& value)
{
    if (value.isArray()) {
        JsonArray items;
        items.reserve(value.array().size());
        for (const JsonValue& item : value.array())
            items.push_back(masked(item));
        return JsonValue(std::move(items));
    }
    if (!value.isObject())
        return value;
    JsonObject out;
    out.reserve(std::size_t(value.object().size()));
    for (const auto& [key, member] : value.object()) {
        // Tested first and for any type, so even a null or an object under such a name becomes the
        // mask.
        if (isCredentialKey(key)) {
            out.appendUnchecked(key, QString(mask));
        } else if (isSecretMapKey(key) && member.isObject()) {
            // Values are replaced without descending, so nested objects vanish whole.
            JsonObject names;
            names.reserve(std::size_t(member.object().size()));
            for (const JsonObject::Member& secret : member.object())
                names.appendUnchecked(secret.first, QString(mask));
            out.appendUnchecked(key, JsonValue(std::move(names)));
        } else if (isSecretMapKey(key) && !member.isNull()) {
            // A text or an array here is masked whole; null falls through and stays null.
            out.appendUnchecked(key, QString(mask));
        } else if (isSignedURLKey(key) && member.isString()) {
            out.appendUnchecked(key, maskedURLText(member.toString()));
        } else {
            out.appendUnchecked(key, masked(member));
        }
    }
    return JsonValue(std::move(out));
}

} // namespace quorvel
