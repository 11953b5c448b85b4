// Wallet assets, fee levels and transaction records.
#include "model/JsonCoding.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"
#include "wallet/WalletTransaction.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Name and symbol are fixed, so tokens from this helper differ just in id, chain and decimals.
BlockchainToken token(std::int64_t id, const QString& chainId, std::int64_t decimals)
{
    BlockchainToken t;
    t.id = id;
    t.name = QStringLiteral("Coin");
    t.symbol = QStringLiteral("C");
    t.chainId = chainId;
    t.decimal = decimals;
    return t;
}

Blockchain chain(const QString& chainId)
{
    Blockchain b;
    b.chainId = chainId;
    return b;
}

// The token id is 1 for each fee built here, so two fees for different chains hold separate asset
// objects that still name the same token. The identity test below depends on that.
WalletFee fee(const QString& chainId, std::int64_t decimals, std::vector<BigUInt> values)
{
    WalletFee f;
    f.key = WalletFee::Key::standard;
    f.asset = std::make_shared<WalletAsset>(token(1, chainId, decimals), chain(chainId));
    f.values = std::move(values);
    return f;
}

} // namespace

TEST(WalletFee, AmountsPerChain)
{
    struct Case {
        const char* name;
        QString chainId;
        std::int64_t decimals;
        std::vector<BigUInt> values;
        const char* raw;
        const char* decimal;
    };
    // With an EVM chain and exactly two values the raw amount is their product: 2000000000 * 21000
    // = 42000000000000, which at 18 decimals is 0.000042. With a Solana chain and three values it
    // is base + price * units / 1000000: 5000 + 10000 * 200000 / 1000000 = 7000. The division
    // drops the remainder, so 1 * 999999 adds nothing. Another chain or count of values gives
    // zero. The large case doubles 2^256 - 1 to show that the product is not cut to 256 bits.
    const Case cases[] = {
        {"evm", QStringLiteral("eip155:1"), 18, {2000000000, 21000}, "42000000000000", "0.000042"},
        {"solana priority", QStringLiteral("solana:5eykt4"), 9, {5000, 10000, 200000}, "7000", "0.000007"},
        {"solana base only", QStringLiteral("solana:5eykt4"), 9, {5000, 0, 0}, "5000", "0.000005"},
        {"solana rounds down", QStringLiteral("solana:5eykt4"), 9, {5000, 1, 999999}, "5000", "0.000005"},
        {"other chain", QStringLiteral("cosmos:hub"), 6, {1, 2}, "0", "0"},
        {"evm with three values", QStringLiteral("eip155:1"), 18, {1, 2, 3}, "0", "0"},
        {"solana with two values", QStringLiteral("solana:x"), 9, {1, 2}, "0", "0"},
        {"large",
         QStringLiteral("eip155:1"),
         0,
         {BigUInt("115792089237316195423570985008687907853269984665640564039457584007913129639935"), 2},
         "231584178474632390847141970017375815706539969331281128078915168015826259279870",
         "231584178474632390847141970017375815706539969331281128078915168015826259279870"},
    };
    for (const auto& c : cases) {
        const WalletFee f = fee(c.chainId, c.decimals, c.values);
        EXPECT_EQ(bigUIntToDecimal(f.rawAmount()), c.raw) << c.name;
        EXPECT_EQ(f.decimalAmount().toString(), c.decimal) << c.name;
    }
}

TEST(WalletFee, IdentityEqualityAndKeys)
{
    const WalletFee a = fee(QStringLiteral("eip155:1"), 18, {1, 2});
    WalletFee b = fee(QStringLiteral("eip155:56"), 18, {1, 2}); // another asset object, same token id
    EXPECT_EQ(a, b);
    // Equal fees must hash alike, or lookups in a hash container would miss them.
    EXPECT_EQ(qHash(a), qHash(b));
    b.values = {1, 3};
    EXPECT_NE(a, b);
    // The values are put back first, so the next inequality can come from the key alone.
    b.values = {1, 2};
    b.key = WalletFee::Key::fast;
    EXPECT_NE(a, b);
    EXPECT_EQ(b.id(), QStringLiteral("fast"));
    EXPECT_EQ(WalletFee::keyFromRawValue(u"slow"), WalletFee::Key::slow);
    // Matching is case sensitive, and an unknown key gives no value instead of a default.
    EXPECT_EQ(WalletFee::keyFromRawValue(u"Slow"), std::nullopt);
}

TEST(WalletAsset, IdentityAndNotifications)
{
    WalletAsset asset(token(7, QStringLiteral("eip155:1"), 18), chain(QStringLiteral("eip155:1")));
    // Same token on a different blockchain object: equality and hash must follow the token.
    WalletAsset sameToken(token(7, QStringLiteral("eip155:1"), 18), chain(QStringLiteral("solana:x")));
    EXPECT_TRUE(asset == sameToken);
    EXPECT_EQ(qHash(asset), qHash(sameToken));
    EXPECT_FALSE(asset.amount());
    EXPECT_FALSE(asset.market());

    QSignalSpy amountSpy(&asset, &WalletAsset::amountChanged);
    QSignalSpy chainSpy(&asset, &WalletAsset::blockchainChanged);
    // Setting 1.50 on an unset amount signals once, 1.5 is the same number and stays silent, and
    // clearing signals again, hence two signals.
    asset.setAmount(Decimal::parse("1.50"));
    asset.setAmount(Decimal::parse("1.5"));
    asset.setAmount(std::nullopt);
    EXPECT_EQ(amountSpy.count(), 2);
    Blockchain renamed = chain(QStringLiteral("eip155:1"));
    // A new name under the same chain id does not count as a change of blockchain; a new chain id
    // does.
    renamed.name = QStringLiteral("Other name");
    asset.setBlockchain(renamed);
    EXPECT_EQ(chainSpy.count(), 0);
    asset.setBlockchain(chain(QStringLiteral("eip155:56")));
    EXPECT_EQ(chainSpy.count(), 1);
}

TEST(WalletTransaction, DecodingAndDisplay)
{
    const auto tx = decodeJson<WalletTransaction>(
        QByteArrayView(
            R"({"id":"t1","from":"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed","to":"short1234ab","amount":1.25,"timestamp":"2024-05-01T08:30:00Z"})"),
        KeyStyle::Plain);
    // A long address keeps its first seven and last five characters around the dots, while the
    // eleven-character one below is returned whole.
    EXPECT_EQ(tx.shortFrom(), QStringLiteral("0x5aAeb...BeAed"));
    EXPECT_EQ(tx.shortTo(), QStringLiteral("short1234ab"));
    EXPECT_EQ(tx.amount, *Decimal::parse("1.25"));
    // The expected time is built in UTC and then converted to local time, so the test holds in
    // whatever time zone it runs.
    const QDateTime expected(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc());
    EXPECT_EQ(tx.formattedTimestamp(), expected.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    WalletTransaction fractional = tx;
    fractional.timestamp = QStringLiteral("2024-05-01T08:30:00.250Z");
    EXPECT_EQ(fractional.formattedTimestamp(), tx.formattedTimestamp());
    // A timestamp that cannot be parsed formats as an empty string and does not throw.
    fractional.timestamp = QStringLiteral("yesterday");
    EXPECT_EQ(fractional.formattedTimestamp(), QString());
    EXPECT_NE(fractional, tx);
    EXPECT_EQ(qHash(tx), qHash(WalletTransaction(tx)));

    // One defect per input: the amount is a string, the amount is missing, the id is a number.
    for (const char* bad :
         {R"({"id":"t","from":"a","to":"b","amount":"1","timestamp":"x"})", R"({"id":"t","from":"a","to":"b","timestamp":"x"})",
          R"({"id":1,"from":"a","to":"b","amount":1,"timestamp":"x"})"}) {
        EXPECT_THROW(decodeJson<WalletTransaction>(QByteArrayView(bad), KeyStyle::Plain), DecodingError) << bad;
    }
}
