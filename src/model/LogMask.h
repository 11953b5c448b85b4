#pragma once
// What the debug logs leave out of the data they write: credentials (members named "token" or
// ending in "_token"/"Token"), the values of a module's settings and environment (members "env",
// "setting_data", "settingData", which hold API keys and the like), and the query of signed file
// addresses (upload, file and package URLs), which grants access to the file. The REST log and the
// chat log follow the same rules, for requests and replies alike.

#include "model/JsonValue.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace quorvel {

class LogMask {
public:
    // What stands in place of a value left out.
    static constexpr QLatin1StringView mask{"<hidden>"};

    // A member whose whole value is a credential.
    static bool isCredentialKey(QStringView key);
    // A member whose value is a map of secrets: its names may be written, none of its values.
    static bool isSecretMapKey(QStringView key);
    // A member holding a signed address whose query must not be written.
    static bool isSignedURLKey(QStringView key);

    // The address with its query (a signature or key) replaced by the mask.
    static QString maskedURLText(const QString& text);
    // A copy of the value with every part these rules leave out replaced by the mask, at any depth.
    static JsonValue masked(const JsonValue& value);
};

} // namespace quorvel
