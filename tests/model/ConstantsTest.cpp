/*
 * Checks what follows from the stored environment value, plus the bundle texts and the user agent.
 * The first test writes the value through UserDefaults and reads it back as a production flag; the
 * next passes such a flag straight to deploymentFor and compares the two results. The last two
 * hand in their own maps and system details, so the exact texts do not depend on the machine, and
 * the running program's user agent is checked only for its shape.
 */
#include "model/Constants.h"
#include "model/UserDefaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace quorvel;

TEST(Constants, EnvironmentSwitch)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("settings.ini"));
    EXPECT_TRUE(Constants::isProduction(defaults));
    // Only the exact text "Dev" leaves production. Another case, a trailing space or an empty
    // value all count as production.
    const std::pair<const char*, bool> cases[] = {
        {"Dev", false}, {"dev", true}, {"DEV", true}, {"Pro", true}, {"Dev ", true}, {"", true},
    };
    for (const auto& [value, production] : cases) {
        defaults.setValue("environment", QString::fromLatin1(value));
        EXPECT_EQ(Constants::isProduction(defaults), production) << value;
    }
    // The switch survives a reopen of the file.
    defaults.setValue("environment", "Dev");
    // The second UserDefaults reads the file, so the write must have reached it first; the
    // assertion ends the test here if it did not.
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults reopened(dir.filePath("settings.ini"));
    EXPECT_FALSE(Constants::isProduction(reopened));
}

TEST(Constants, DeploymentValues)
{
    // One home path ends in a slash and the other does not, yet both must give a single slash
    // before the directory name.
    const auto pro = Constants::deploymentFor(true, "/home/ada/");
    const auto dev = Constants::deploymentFor(false, "/home/ada");
    EXPECT_EQ(pro.walletKeychainKey, "QVL Wallet");
    EXPECT_EQ(dev.walletKeychainKey, "QVL Test Wallet");
    EXPECT_EQ(pro.dataDirectory, "/home/ada/.quorvel");
    EXPECT_EQ(dev.dataDirectory, "/home/ada/.quorvel-dev");
    for (const auto& d : {pro, dev}) {
        EXPECT_EQ(d.chatSocketURL.scheme(), "wss");
        EXPECT_EQ(d.chatSocketURL.host(), d.apiBaseURL.host());
        EXPECT_EQ(d.chatSocketURL.path(), "/ws/user");
        EXPECT_EQ(d.apiBaseURL.scheme(), "https");
        EXPECT_TRUE(d.apiBaseURL.path().isEmpty());
        EXPECT_EQ(d.priceAPIBaseURL.path(), "/api");
        EXPECT_EQ(d.termsURL.path(), "/terms-and-privacy");
        EXPECT_EQ(d.supportMailURL.scheme(), "mailto");
    }
    EXPECT_EQ(dev.apiBaseURL.host(), "dev" + pro.apiBaseURL.host());
    EXPECT_EQ(dev.ssoBaseURL.host(), "dev" + pro.ssoBaseURL.host());
    EXPECT_EQ(dev.consoleURL.host(), "dev" + pro.consoleURL.host());
    EXPECT_EQ(dev.marketURL.host(), "dev" + pro.marketURL.host());
    EXPECT_EQ(dev.priceAPIBaseURL, pro.priceAPIBaseURL);
    EXPECT_EQ(dev.termsURL, pro.termsURL);
}

TEST(Constants, BundleValues)
{
    // The identifier is a number, not text, so its lookup gives the fallback. The empty text is
    // present and comes back as it is, not as the fallback.
    const QVariantMap info{{"CFBundleDisplayName", "Quorvel Beta"}, {"CFBundleIdentifier", 42}, {"Empty", ""}};
    EXPECT_EQ(Constants::bundleValue(info, "CFBundleDisplayName", "quorvel"), "Quorvel Beta");
    EXPECT_EQ(Constants::bundleValue(info, "CFBundleShortVersionString", "1.0.0"), "1.0.0");
    EXPECT_EQ(Constants::bundleValue(info, "CFBundleIdentifier", "com.brelloxa.quorvel"), "com.brelloxa.quorvel");
    EXPECT_EQ(Constants::bundleValue(info, "Empty", "fallback"), "");
    EXPECT_EQ(Constants::bundleValue({}, "CFBundleDisplayName", "quorvel"), "quorvel");
    EXPECT_EQ(Constants::appDisplayName(), "quorvel");
    EXPECT_EQ(Constants::bundleIdentifier(), "com.brelloxa.quorvel");
}

TEST(Constants, UserAgent)
{
    // The version is cut to two parts, 15.6.1 to 15.6. On macOS a lone 14 is filled up to 14.0,
    // while debian's 12 stays 12.
    EXPECT_EQ(Constants::userAgentText("quorvel", "1.0.0", {"darwin", "macos", "15.6.1"}),
              "quorvel/1.0.0 (Macintosh; macOS 15.6)");
    EXPECT_EQ(Constants::userAgentText("quorvel", "1.0.0", {"darwin", "macos", "14"}), "quorvel/1.0.0 (Macintosh; macOS 14.0)");
    EXPECT_EQ(Constants::userAgentText("quorvel", "1.0.0", {"linux", "debian", "12"}), "quorvel/1.0.0 (Linux; debian 12)");
    EXPECT_EQ(Constants::userAgentText("quorvel", "2.1.0", {"linux", "ubuntu", "22.04.3"}),
              "quorvel/2.1.0 (Linux; ubuntu 22.04)");
    const QString running = Constants::userAgent();
    EXPECT_TRUE(running.startsWith(Constants::appDisplayName() + "/" + Constants::appVersion() + " ("));
    EXPECT_TRUE(running.endsWith(")"));
}
