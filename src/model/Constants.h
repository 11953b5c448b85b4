#pragma once
// The environment switch and every endpoint, path and name derived from it.
//
// The user-defaults key "environment" selects the deployment: exactly "Dev" means development,
// anything else (or nothing) production. Every constant is computed once, on first use, and stays
// fixed for the life of the process; a change of the switch takes effect at the next start.

#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace quorvel {

class ModelContainer;
class UserDefaults;

namespace Constants {

// Everything that differs between the two deployments.
struct Deployment {
    bool production = true;
    QUrl ssoBaseURL;
    QUrl apiBaseURL;
    QUrl chatSocketURL;
    QUrl consoleURL;
    QUrl marketURL;
    QUrl priceAPIBaseURL;
    QUrl termsURL;
    QUrl supportMailURL;
    QString walletKeychainKey;
    QString dataDirectory; // absolute path, no trailing separator
};

// The deployment's values for the given home folder (pure; no overrides applied).
Deployment deploymentFor(bool production, const QString& homeDirectory);

// Reads the switch afresh from the standard user defaults (or the given store).
bool isProduction();
bool isProduction(const UserDefaults& defaults);

// The process-wide deployment, computed once from isProduction() and the user's home folder.
// For running against a local backend, QUORVEL_SSO_BASE_URL, QUORVEL_API_BASE_URL,
// QUORVEL_CHAT_SOCKET_URL and QUORVEL_PRICE_API_BASE_URL replace the matching URLs.
const Deployment& current();

const QUrl& ssoBaseURL();
const QUrl& apiBaseURL();
const QUrl& chatSocketURL();
const QUrl& consoleURL();
const QUrl& marketURL();
const QUrl& priceAPIBaseURL();
const QUrl& termsURL();
const QUrl& supportMailURL();
const QString& walletKeychainKey();
const QString& dataDirectory();

// Values of the application bundle, with the fallbacks "quorvel", "1.0.0" and
// "com.brelloxa.quorvel".
const QString& appDisplayName();
const QString& appVersion();
const QString& bundleIdentifier();

// A value of an information dictionary: the fallback when the dictionary is empty, the key is
// missing or its value is not text; otherwise the text unchanged (also when empty).
QString bundleValue(const QVariantMap& info, const QString& key, const QString& fallback);

// The running operating system, as the User-Agent names it.
struct OperatingSystem {
    QString kernelType; // "darwin", "linux", ...
    QString productType; // "macos", "debian", ...
    QString productVersion; // "15.6.1", "12", ...
    static OperatingSystem running();
};

// "<display name>/<version> (<platform>)": on macOS "(Macintosh; macOS 15.6)", elsewhere
// "(Linux; debian 12)"; the version of the system is cut to major.minor.
QString userAgentText(const QString& displayName, const QString& version, const OperatingSystem& os);
// The User-Agent of this process; computed on each call.
QString userAgent();

// The object store's container ("Agent.store" in the data directory), opened once at first use.
// Throws StoreError when the store cannot be opened.
ModelContainer& modelContainer();

} // namespace Constants
} // namespace quorvel
