/*
 * Works out the deployment's addresses, key name and data folder, and the application's names and
 * User-Agent. The stored switch picks production or development, deploymentFor derives the values
 * from it, and makeCurrent then lays the environment overrides on top. The result sits in one
 * function-local static that the accessors return references into. The bundle values are cached in
 * the same way, while userAgent puts its text together anew on each call.
 */
#include "model/Constants.h"

#include "model/BundleInfo.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QStringList>
#include <QSysInfo>

namespace quorvel::Constants {

namespace {

// Host names of the two deployments; each development host is the production host with "dev"
// written before its first label.
constexpr const char* kSsoHost = "sso.quorvel.app";
constexpr const char* kApiHost = "api.quorvel.app";
constexpr const char* kConsoleHost = "console.quorvel.app";
constexpr const char* kMarketHost = "market.quorvel.app";
// Shared by both deployments.
constexpr const char* kPriceAPIBase = "https://api.vantu.io/api";
constexpr const char* kTermsURL = "https://quorvel.app/terms-and-privacy";
constexpr const char* kSupportMailURL = "mailto:support@quorvel.app";

// Puts "dev" straight in front of the first label with no dot, so a host starting with "sso."
// becomes one starting with "devsso.".
QString host(const char* productionHost, bool production)
{
    const QString h = QString::fromLatin1(productionHost);
    return production ? h : QStringLiteral("dev") + h;
}

// An unset or empty variable and a text that QUrl finds invalid all leave the fallback in place.
QUrl urlFromEnvironment(const char* variable, const QUrl& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        return fallback;
    const QUrl url(value);
    return url.isValid() ? url : fallback;
}

Deployment makeCurrent()
{
    Deployment d = deploymentFor(isProduction(), QDir::homePath());
    // Overrides come after the derived values and are independent: replacing the API address does
    // not move the chat socket, although both start from the same host.
    d.ssoBaseURL = urlFromEnvironment("QUORVEL_SSO_BASE_URL", d.ssoBaseURL);
    d.apiBaseURL = urlFromEnvironment("QUORVEL_API_BASE_URL", d.apiBaseURL);
    d.chatSocketURL = urlFromEnvironment("QUORVEL_CHAT_SOCKET_URL", d.chatSocketURL);
    d.priceAPIBaseURL = urlFromEnvironment("QUORVEL_PRICE_API_BASE_URL", d.priceAPIBaseURL);
    return d;
}

// Cuts a version to two parts and fills gaps with 0: "15.6.1" gives "15.6", "15" gives "15.0" and
// an empty text gives "0.0".
QString majorMinor(const QString& version)
{
    const QStringList parts = version.split(u'.');
    const QString major = parts.value(0).isEmpty() ? QStringLiteral("0") : parts.value(0);
    const QString minor = parts.value(1).isEmpty() ? QStringLiteral("0") : parts.value(1);
    return major + u'.' + minor;
}

} // namespace

Deployment deploymentFor(bool production, const QString& homeDirectory)
{
    Deployment d;
    d.production = production;
    d.ssoBaseURL = QUrl(QStringLiteral("https://") + host(kSsoHost, production));
    d.apiBaseURL = QUrl(QStringLiteral("https://") + host(kApiHost, production));
    d.chatSocketURL = QUrl(QStringLiteral("wss://") + host(kApiHost, production) + QStringLiteral("/ws/user"));
    d.consoleURL = QUrl(QStringLiteral("https://") + host(kConsoleHost, production));
    d.marketURL = QUrl(QStringLiteral("https://") + host(kMarketHost, production));
    d.priceAPIBaseURL = QUrl(QString::fromLatin1(kPriceAPIBase));
    d.termsURL = QUrl(QString::fromLatin1(kTermsURL));
    d.supportMailURL = QUrl(QString::fromLatin1(kSupportMailURL));
    // Key name and data folder both differ by deployment, which keeps development data apart from
    // production data on one machine.
    d.walletKeychainKey = production ? QStringLiteral("QVL Wallet") : QStringLiteral("QVL Test Wallet");
    QString home = homeDirectory;
    // Strips trailing slashes so the joined path has no doubled separator: "/home/a//" becomes
    // "/home/a", then "/home/a/.quorvel".
    while (home.size() > 1 && home.endsWith(u'/'))
        home.chop(1);
    d.dataDirectory = home + (production ? QStringLiteral("/.quorvel") : QStringLiteral("/.quorvel-dev"));
    return d;
}

bool isProduction(const UserDefaults& defaults)
{
    const auto value = defaults.string(QStringLiteral("environment"));
    // The comparison is case-sensitive, so "dev" still selects production, as does a missing
    // value.
    return !(value && *value == QLatin1String("Dev"));
}

bool isProduction()
{
    return isProduction(UserDefaults::standard());
}

const Deployment& current()
{
    // The language runs this initializer once even when threads race to the first call.
    // Environment variables or defaults changed afterwards have no effect on it.
    static const Deployment deployment = makeCurrent();
    return deployment;
}

const QUrl& ssoBaseURL()
{
    return current().ssoBaseURL;
}
const QUrl& apiBaseURL()
{
    return current().apiBaseURL;
}
const QUrl& chatSocketURL()
{
    return current().chatSocketURL;
}
const QUrl& consoleURL()
{
    return current().consoleURL;
}
const QUrl& marketURL()
{
    return current().marketURL;
}
const QUrl& priceAPIBaseURL()
{
    return current().priceAPIBaseURL;
}
const QUrl& termsURL()
{
    return current().termsURL;
}
const QUrl& supportMailURL()
{
    return current().supportMailURL;
}
const QString& walletKeychainKey()
{
    return current().walletKeychainKey;
}
const QString& dataDirectory()
{
    return current().dataDirectory;
}

QString bundleValue(const QVariantMap& info, const QString& key, const QString& fallback)
{
    if (info.isEmpty())
        return fallback;
    const auto it = info.find(key);
    // The type is checked first because toString would also convert other types, turning a number
    // 2 into "2" instead of giving the fallback.
    if (it == info.end() || it->typeId() != QMetaType::QString)
        return fallback;
    return it->toString();
}

const QString& appDisplayName()
{
    // Held in a static because the function returns a reference; the bundle dictionary is read on
    // the first call only.
    static const QString value
        = bundleValue(bundleInfoDictionary(), QStringLiteral("CFBundleDisplayName"), QStringLiteral("quorvel"));
    return value;
}

const QString& appVersion()
{
    static const QString value
        = bundleValue(bundleInfoDictionary(), QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0.0"));
    return value;
}

const QString& bundleIdentifier()
{
    static const QString value
        = bundleValue(bundleInfoDictionary(), QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.brelloxa.quorvel"));
    return value;
}

OperatingSystem OperatingSystem::running()
{
    return {QSysInfo::kernelType(), QSysInfo::productType(), QSysInfo::productVersion()};
}

QString userAgentText(const QString& displayName, const QString& version, const OperatingSystem& os)
{
    QString platform;
    // Qt has used both names for macOS.
    if (os.productType == QLatin1String("macos") || os.productType == QLatin1String("osx"))
        platform = QStringLiteral("Macintosh; macOS ") + majorMinor(os.productVersion);
    else {
        // The condition groups as (linux or empty), so an unknown kernel is also shown as "Linux";
        // other kernel names pass unchanged.
        const QString kernel
            = os.kernelType == QLatin1String("linux") || os.kernelType.isEmpty() ? QStringLiteral("Linux") : os.kernelType;
        platform = kernel + QStringLiteral("; ") + os.productType;
        // Only a version with a dot is cut: "22.04.3" becomes "22.04", while "12" stays "12"
        // rather than becoming "12.0". An empty or "unknown" version is left out together with its
        // space.
        if (!os.productVersion.isEmpty() && os.productVersion != QLatin1String("unknown"))
            platform += u' ' + (os.productVersion.contains(u'.') ? majorMinor(os.productVersion) : os.productVersion);
    }
    return displayName + u'/' + version + QStringLiteral(" (") + platform + u')';
}

QString userAgent()
{
    return userAgentText(appDisplayName(), appVersion(), OperatingSystem::running());
}

} // namespace quorvel::Constants
