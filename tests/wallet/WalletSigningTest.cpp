// Signing agents' message requests with the wallet's per-agent keys.
#include "model/Errors.h"
#include "wallet/WalletSigning.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Secp256k1.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The wallet of "abandon … about" (16 zero bytes of entropy) under the password "pw".
Wallet abandonWallet()
{
    // Signing never writes the item; it is named only because every wallet has one.
    return Wallet(Keystore::create(Uuid::random(), 1, "pw", std::vector<std::uint8_t>(16, 0)),
                  WalletSecretItem{SecretStore(QStringLiteral("quorvel.test.signing")), QStringLiteral("Unused")});
}

// Checks the reply's form while decoding it: a "0x" prefix, lower-case digits and parseable hex.
// The prefix stays on the text given to crypto::fromHex, so the decoder has to accept it. EXPECT
// records a bad reply without stopping the calling test.
std::vector<std::uint8_t> fromReply(const QString& reply)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(reply.startsWith(QStringLiteral("0x")));
    EXPECT_EQ(reply, reply.toLower());
    EXPECT_TRUE(crypto::fromHex(bytes, reply.toStdString()));
    return bytes;
}

// Runs f and returns the kind of the AgentError it throws, copying the description into text when
// a pointer is given. An exception of another type passes through and fails the test in
// GoogleTest. When nothing is thrown, the failure is recorded and Unknown is returned, which no
// caller expects.
AgentError::Kind agentErrorOf(const std::function<void()>& f, QString* text = nullptr)
{
    try {
        f();
    } catch (const AgentError& e) {
        if (text)
            *text = e.description();
        return e.kind();
    }
    ADD_FAILURE() << "no agent error";
    return AgentError::Kind::Unknown;
}

} // namespace

// Follows a message from its text to bytes, to the 32-byte personal-message hash, to the
// signature, and back to the signer's address. Recovering the public key proves which key signed
// without the test handling a private key.
TEST(WalletSigning, EvmPersonalMessageRecoversTheAgentAddress)
{
    const Wallet wallet = abandonWallet();
    const QByteArray bytes = walletMessageBytes(QStringLiteral("hello"));
    EXPECT_EQ(bytes, QByteArray("hello"));
    // Hex digits count as bytes with or without "0x", so "1234" becomes the two bytes 0x12 0x34.
    // "hello" stays text because it is not hex.
    EXPECT_EQ(walletMessageBytes(QStringLiteral("0x68656c6c6f")), QByteArray("hello"));
    EXPECT_EQ(walletMessageBytes(QStringLiteral("1234")), QByteArray("\x12\x34", 2));

    const QByteArray hash = personalMessageHash(bytes);
    // An ASSERT, because the span built for the recovery below reads exactly 32 bytes from this
    // buffer.
    ASSERT_EQ(hash.size(), 32);
    const QString reply = signWalletMessage(wallet, WalletChainType::eip155, 0, QStringLiteral("pw"), hash);
    // 132 characters are "0x" plus two digits for each of 65 bytes: 64 of signature and one
    // recovery byte.
    EXPECT_EQ(reply.size(), 132);
    // The last byte is the recovery id plus 27, so ids 0 and 1 appear as 1b and 1c.
    EXPECT_TRUE(reply.endsWith(QStringLiteral("1b")) || reply.endsWith(QStringLiteral("1c")));
    // Signing is deterministic: the same key and hash must give the same reply.
    EXPECT_EQ(signWalletMessage(wallet, WalletChainType::eip155, 0, QStringLiteral("pw"), hash), reply);

    const auto signature = fromReply(reply);
    std::array<std::uint8_t, 65> pub{};
    // The signature goes in without its last byte, which becomes the recovery id once 27 is taken
    // off: 0x1b gives 0 and 0x1c gives 1.
    ASSERT_TRUE(
        crypto::secp256k1Recover(pub, std::span<const std::uint8_t, 64>(signature.data(), 64), signature[64] - 27,
                                 std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(hash.constData()), 32)));
    std::array<std::uint8_t, 20> address{};
    ASSERT_TRUE(crypto::evmAddressFromPublicKey(address, pub));
    EXPECT_EQ(crypto::evmChecksumAddress(address), "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
}

TEST(WalletSigning, AMessageIsShownAsExactlyTheBytesThatAreSigned)
{
    // These two inputs exceed the display limits: 1500 characters of text, and 1200 hex digits
    // that stand for 600 bytes of 0x77, the letter "w".
    const QString longText = QString(1500, QLatin1Char('q')); // not a hex digit
    const QString longHex = QStringLiteral("0x") + QString(2 * 600, QLatin1Char('7'));
    struct Case {
        QString parameter;
        QString text;
        std::optional<QString> decoded;
        // Set only when the parameter is hex and its bytes read as text: 0x4142 gives "AB", while
        // 0xff00 gives nothing.
        qsizetype bytes;
        // True when the message is shown as hex, which includes plain text holding control
        // characters such as 0x07 or NUL. Newline and tab do not count as such, and an empty
        // string is not raw although "0x" is.
        bool raw;
        // True when the shown text was shortened. Plain text keeps 1000 characters and hex keeps
        // 256 bytes, or 512 digits, each followed by an ellipsis.
        bool cut;
    };
    const QList<Case> cases{
        {"hello", "hello", std::nullopt, 5, false, false},
        {"two\nlines\tand tab", "two\nlines\tand tab", std::nullopt, 17, false, false},
        {"0x68656c6c6f", "0x68656c6c6f", QStringLiteral("hello"), 5, true, false},
        {"cafe", "0xcafe", std::nullopt, 2, true, false},
        {"deadbeef", "0xdeadbeef", std::nullopt, 4, true, false},
        {"1234", "0x1234", std::nullopt, 2, true, false}, // the bytes 0x12 0x34, not "1234"
        {"abc", "0xab0c", std::nullopt, 2, true, false}, // an odd last digit is a byte of its own
        {"0x4142", "0x4142", QStringLiteral("AB"), 2, true, false},
        {QStringLiteral("bell\x07"), "0x62656c6c07", std::nullopt, 5, true, false},
        {QString::fromUtf8(QByteArray("nul\0end", 7)), "0x6e756c00656e64", std::nullopt, 7, true, false},
        {"", "", std::nullopt, 0, false, false},
        {"0x", "0x", std::nullopt, 0, true, false},
        {"0xff00", "0xff00", std::nullopt, 2, true, false},
        {longText, QString(1000, QLatin1Char('q')) + QChar(0x2026), std::nullopt, 1500, false, true},
        {longHex, QStringLiteral("0x") + QString(2 * 256, QLatin1Char('7')) + QChar(0x2026),
         QString(256, QLatin1Char('w')) + QChar(0x2026), 600, true, true},
    };
    for (const Case& c : cases) {
        const WalletMessageDisplay shown = walletMessageDisplay(c.parameter);
        const std::string name = c.parameter.left(40).toStdString();
        EXPECT_EQ(shown.text, c.text) << name;
        EXPECT_EQ(shown.decodedText, c.decoded) << name;
        EXPECT_EQ(shown.byteCount, c.bytes) << name;
        // Ties the display to the bytes that walletMessageBytes yields. The count covers the whole
        // message even when the text is cut: 1500 for the long text, of which 1000 characters are
        // shown.
        EXPECT_EQ(shown.byteCount, walletMessageBytes(c.parameter).size()) << name;
        EXPECT_EQ(shown.rawData, c.raw) << name;
        EXPECT_EQ(shown.cut, c.cut) << name;
    }
}

// Solana signs the message bytes themselves, so the 12-byte text goes in unhashed.
TEST(WalletSigning, SolanaSignsTheRawMessage)
{
    const Wallet wallet = abandonWallet();
    const QByteArray message("hello solana");
    const QString reply = signWalletMessage(wallet, WalletChainType::solana, 0, QStringLiteral("pw"), message);
    // 130 characters are "0x" plus 64 bytes; an Ed25519 signature carries no recovery byte.
    EXPECT_EQ(reply.size(), 130);
    const auto signature = fromReply(reply);
    std::vector<std::uint8_t> pub;
    // A Solana address is the Base58 form of the 32-byte public key, so the signature can be
    // checked against the address directly.
    ASSERT_TRUE(crypto::base58Decode(pub, "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk"));
    ASSERT_EQ(pub.size(), 32u);
    EXPECT_TRUE(crypto::ed25519Verify(
        std::span<const std::uint8_t, 64>(signature.data(), 64), std::span<const std::uint8_t, 32>(pub.data(), 32),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.constData()), 12)));
}

TEST(WalletSigning, TypedDataHash)
{
    const QString etherMail = QStringLiteral(
        R"({"types":{"EIP712Domain":[{"name":"name","type":"string"},{"name":"version","type":"string"},{"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],"Person":[{"name":"name","type":"string"},{"name":"wallet","type":"address"}],"Mail":[{"name":"from","type":"Person"},{"name":"to","type":"Person"},{"name":"contents","type":"string"}]},"primaryType":"Mail","domain":{"name":"Ether Mail","version":"1","chainId":1,"verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},"message":{"from":{"name":"Cow","wallet":"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},"to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},"contents":"Hello, Bob!"}})");
    const auto hash = typedDataHash(etherMail);
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->toHex(), QByteArray("be609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2"));
    // Input that is not JSON, or JSON without the typed-data members, gives an empty result and
    // does not throw.
    EXPECT_FALSE(typedDataHash(QStringLiteral("{}")));
    EXPECT_FALSE(typedDataHash(QStringLiteral("not json")));
}

TEST(WalletSigning, Failures)
{
    const Wallet wallet = abandonWallet();
    const QByteArray hash(32, '\x01');
    QString text;
    // The hash has a valid length here, so the password is the only cause of the error.
    EXPECT_EQ(
        agentErrorOf([&] { (void)signWalletMessage(wallet, WalletChainType::eip155, 0, QStringLiteral("wrong"), hash); }, &text),
        AgentError::Kind::IncorrectPassword);
    EXPECT_EQ(text, QStringLiteral("Incorrect password"));
    // The password is right but the account index is negative; the agent is still told
    // IncorrectPassword, the same kind as above.
    EXPECT_EQ(agentErrorOf([&] { (void)signWalletMessage(wallet, WalletChainType::solana, -1, QStringLiteral("pw"), hash); }),
              AgentError::Kind::IncorrectPassword);
    // Password and index are valid, so the 31-byte hash, one byte short of the required 32, causes
    // this error. The call also overwrites text with the new description.
    EXPECT_EQ(agentErrorOf(
                  [&] { (void)signWalletMessage(wallet, WalletChainType::eip155, 0, QStringLiteral("pw"), QByteArray(31, 'x')); },
                  &text),
              AgentError::Kind::ExecutionError);
    EXPECT_EQ(text, QStringLiteral("Invalid signature"));
}
