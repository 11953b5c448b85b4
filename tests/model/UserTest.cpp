// The user record: backend and persisted forms, the balance warning, notifications, equality and
// the debug text that never shows the access token.

#include "model/User.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Decodes user records from JSON texts and checks the fields, the balance warning, the change
// signals, the equality and the two texts a user can be turned into. Backend records are decoded
// with snake-case keys, persisted ones with plain keys that match what toJson writes. The token is
// read from both forms, yet appears neither in the persisted form nor in the description. Each
// test decodes users of its own, so none depends on another.
UserPtr decodeUser(const char* json, KeyStyle style = KeyStyle::SnakeCase)
{
    return decodeJson<UserPtr>(QByteArrayView(json), style);
}

// The balance is pasted in without quotes, so it has to be a valid JSON number, and its digits
// reach the decoder just as the test wrote them.
UserPtr userWithBalance(const char* balance)
{
    return decodeUser((QByteArray(R"({"id":1,"language":"en","level":1,"points":0,"balance":)") + balance + "}").constData());
}

} // namespace

TEST(User, BackendDefaults)
{
    // This record holds just the required keys. Missing texts become empty, but the currency falls
    // back to US dollars with an exchange rate of 1.
    const auto user = decodeUser(R"({"id":7,"language":"en","balance":12.5,"level":2,"points":3})");
    EXPECT_EQ(user->id(), 7);
    EXPECT_EQ(user->email(), "");
    EXPECT_EQ(user->phone(), "");
    EXPECT_EQ(user->wechatNickname(), "");
    EXPECT_EQ(user->accessToken(), "");
    EXPECT_EQ(user->currency(), "USD");
    EXPECT_EQ(user->currencySymbol(), "$");
    EXPECT_EQ(user->exchangeRate(), Decimal(1));
    EXPECT_EQ(user->balance().toString(), "12.5");
}

TEST(User, OptionalKeysNullOrEmpty)
{
    const auto user = decodeUser(R"({"id":7,"email":null,"phone":"+1","wechat_nickname":"wx","language":"de",
        "balance":0.10,"level":2,"points":3.25,"currency":"","currency_symbol":"€","exchange_rate":null,"access_token":"tok"})");
    // A null counts like a missing key here: the email becomes empty and, below, the exchange rate
    // becomes 1.
    EXPECT_EQ(user->email(), "");
    EXPECT_EQ(user->phone(), "+1");
    EXPECT_EQ(user->wechatNickname(), "wx");
    EXPECT_EQ(user->currency(), ""); // a present empty text stays empty
    EXPECT_EQ(user->currencySymbol(), QString::fromUtf8("€"));
    EXPECT_EQ(user->exchangeRate(), Decimal(1));
    EXPECT_EQ(user->points().toString(), "3.25");
    EXPECT_EQ(user->accessToken(), "tok");
}

TEST(User, RequiredKeysAndTypesFail)
{
    // Each row leaves out a required key or gives one a wrong type. Numbers in quotes are not
    // converted, and an optional key may be absent but not of the wrong type. The path names the
    // field in camel case, so the key exchange_rate is reported as exchangeRate.
    const struct {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"id":7,"balance":1,"level":2,"points":3})", "language"},
        {R"({"id":7,"language":"en","level":2,"points":3})", "balance"},
        {R"({"id":7,"language":"en","balance":"1","level":2,"points":3})", "balance"},
        {R"({"id":7,"language":"en","balance":1,"level":2,"points":null})", "points"},
        {R"({"id":"7","language":"en","balance":1,"level":2,"points":3})", "id"},
        {R"({"id":7,"language":"en","balance":1,"level":2,"points":3,"email":5})", "email"},
        {R"({"id":7,"language":"en","balance":1,"level":2,"points":3,"exchange_rate":"1"})", "exchangeRate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the path inside the exception matters; the failure after the call
        // covers a record that decodes although it should not.
        try {
            decodeUser(c.json);
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

TEST(User, BalanceWarning)
{
    // A balance of 5 or more gives no warning, one below 5 but above 0 is low, and 0 or less
    // counts as zero. The limit itself is not low: 5 is quiet, 4.99 warns. A null text marks the
    // rows where no warning is expected.
    const struct {
        const char* balance;
        const char* text;
        const ColorResource* color;
    } cases[] = {
        {"5", nullptr, nullptr},
        {"5.0001", nullptr, nullptr},
        {"4.99", "Balance_Low", &ColorResource::aOrange},
        {"0.01", "Balance_Low", &ColorResource::aOrange},
        {"0", "Balance_Zero", &ColorResource::aRed},
        {"-3", "Balance_Zero", &ColorResource::aRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        const auto warning = userWithBalance(c.balance)->balanceWarning();
        if (!c.text) {
            EXPECT_FALSE(warning);
            // There is no warning to look into, so the checks below must not be reached.
            continue;
        }
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->textKey, c.text);
        // The colours are compared by address, so the warning has to point at the shared colour
        // object and not at an equal one.
        EXPECT_EQ(warning->color, c.color);
    }
}

TEST(User, EqualValuesDoNotNotify)
{
    const auto user = userWithBalance("1.0");
    QSignalSpy balanceSpy(user.get(), &User::balanceChanged);
    QSignalSpy emailSpy(user.get(), &User::emailChanged);
    // 1.00 and 1.0 are the same value with different digits, and the email is already empty, so
    // neither setter may emit a signal. Views bound to these signals would otherwise refresh for
    // nothing.
    user->setBalance(*Decimal::parse("1.00"));
    user->setEmail("");
    EXPECT_EQ(balanceSpy.count(), 0);
    EXPECT_EQ(emailSpy.count(), 0);
    user->setBalance(*Decimal::parse("1.01"));
    user->setEmail("a@b.c");
    // The count is 1 and not 2, which shows that the earlier calls with equal values added
    // nothing.
    EXPECT_EQ(balanceSpy.count(), 1);
    EXPECT_EQ(emailSpy.count(), 1);
}

TEST(User, EqualById)
{
    const auto a = userWithBalance("1");
    // Same id as the first user but another balance: the two still count as the same user. The
    // third shares the balance of the first and differs by id.
    const auto b = userWithBalance("9");
    const auto c = decodeUser(R"({"id":2,"language":"en","balance":1,"level":2,"points":3})");
    EXPECT_TRUE(observable::same(a, b));
    EXPECT_FALSE(observable::same(a, c));
}

TEST(User, PersistedFormLeavesTheTokenOut)
{
    const auto user = decodeUser(R"({"id":7,"email":"e@x","phone":"p","wechat_nickname":"w","language":"en",
        "balance":12.50,"level":2,"points":3,"currency":"EUR","currency_symbol":"€","exchange_rate":0.92,"access_token":"secret-token"})");
    const QByteArray json = user->toJson().toJson();
    // The text is compared as a whole, so the order of the keys is pinned too. Keys are in camel
    // case, and 12.50 is written as 12.5.
    EXPECT_EQ(json,
              QByteArray(R"({"id":7,"email":"e@x","phone":"p","wechatNickname":"w","language":"en","balance":12.5,)"
                         R"("level":2,"points":3,"currency":"EUR","currencySymbol":"€","exchangeRate":0.92})"));
    EXPECT_FALSE(json.contains("secret-token"));
    // The general encoder is a second way to write a user and has to leave the token out as well.
    EXPECT_FALSE(encodeJson(user).toJson().contains("accessToken"));

    const auto back = decodeJson<UserPtr>(json, KeyStyle::Plain);
    // A user read back from its persisted form has an empty token, so whoever loads it has to
    // supply the token separately.
    EXPECT_EQ(back->accessToken(), "");
    EXPECT_EQ(back->wechatNickname(), "w");
    EXPECT_EQ(back->currencySymbol(), QString::fromUtf8("€"));
    EXPECT_EQ(back->exchangeRate().toString(), "0.92");
    EXPECT_EQ(back->balance(), user->balance());

    // An older copy written with the token is read with it.
    const auto legacy
        = decodeUser(R"({"id":7,"language":"en","balance":1,"level":2,"points":3,"accessToken":"old"})", KeyStyle::Plain);
    EXPECT_EQ(legacy->accessToken(), "old");
}

TEST(User, DescriptionNeverShowsTheToken)
{
    const auto user = decodeUser(R"({"id":7,"email":"e@x","language":"en","balance":12.5,"level":2,"points":1.0,
        "access_token":"secret-token"})");
    const QString text = user->description();
    EXPECT_FALSE(text.contains("secret-token"));
    // The layout is fixed to the letter: no comma after the id or the last line, an empty phone
    // still gets its line, and points of 1.0 print as 1.
    EXPECT_EQ(text,
              QStringLiteral("    id: 7\n    email: e@x,\n    phone: ,\n    wechat: ,\n    language: en,\n"
                             "    balance: 12.5,\n    level: 2,\n    points: 1,\n    currency: USD,\n"
                             "    currencySymbol: $,\n    exchangeRate: 1\n"));
}
