// Typed data read for the user before signing: laid out for reading with the domain first, and
// what a permit allows (spender, token, amount) named, an unlimited one flagged, from the members
// the types declare only.
#include "wallet/TypedDataPreview.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quorvel;

namespace {

// Written in EIP-55 mixed case, the form the preview is expected to give back. Several messages
// below carry it in lower case, so a match shows that the checksum casing was rebuilt.
const QString kSpender = QStringLiteral("0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
const QString kToken = QStringLiteral("0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48");
// 2^256 - 1, the largest uint256. It is kept as text because a JSON number read as a double could
// not hold its 78 digits exactly.
const QString kMax256 = QStringLiteral("115792089237316195423570985008687907853269984665640564039457584007913129639935");

// Builds the member list of one EIP-712 struct type: fields({{"contents", "string"}}) gives
// [{"name":"contents","type":"string"}]. An array keeps the members in the order given.
QJsonArray fields(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QJsonArray out;
    for (const auto& [name, type] : list)
        out.append(QJsonObject{{"name", name}, {"type", type}});
    return out;
}

// typedData() writes these four domain members whatever list it is given. A test that passes a
// shorter list therefore gets members which are present in the data but not declared.
const QJsonArray kDomainType
    = fields({{"name", "string"}, {"version", "string"}, {"chainId", "uint256"}, {"verifyingContract", "address"}});

// Typed data with the domain of a token on chain 1; `types` adds to the domain type.
QString typedData(const QString& primaryType, QJsonObject types, const QJsonObject& message,
                  const QJsonArray& domainType = kDomainType)
{
    // The types object came in by value, so adding the domain type here leaves the caller's object
    // as it was.
    types.insert("EIP712Domain", domainType);
    // QJsonObject sorts its keys, so the text comes out as domain, message, primaryType, types.
    // The preview has to move the primary type ahead of the message itself.
    const QJsonObject data{
        {"types", types},
        {"primaryType", primaryType},
        {"domain", QJsonObject{{"name", "USD Coin"}, {"version", "2"}, {"chainId", 1}, {"verifyingContract", kToken.toLower()}}},
        {"message", message}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

// An ERC-2612 style permit. Its message names no token, so the token expected in the results is
// the domain's verifying contract. The value is a QJsonValue so that a case can give a number,
// decimal text or hex text.
QString permit(const QJsonValue& value)
{
    return typedData(
        "Permit",
        QJsonObject{{"Permit",
                     fields({{"owner", "address"},
                             {"spender", "address"},
                             {"value", "uint256"},
                             {"nonce", "uint256"},
                             {"deadline", "uint256"}})}},
        QJsonObject{{"owner", kToken}, {"spender", kSpender.toLower()}, {"value", value}, {"nonce", 0}, {"deadline", 1}});
}

} // namespace

TEST(TypedDataPreview, PermitsNameTheSpenderAndTheAmountAndFlagUnlimitedOnes)
{
    // In these permits the token stands in a nested struct, so the reader has to follow the
    // declared type of `details` to reach it. The domain contract is not the token here.
    const QJsonObject permit2Types{
        {"PermitDetails", fields({{"token", "address"}, {"amount", "uint160"}, {"expiration", "uint48"}, {"nonce", "uint48"}})}};
    QJsonObject single = permit2Types;
    single.insert("PermitSingle", fields({{"details", "PermitDetails"}, {"spender", "address"}, {"sigDeadline", "uint256"}}));
    QJsonObject batch = permit2Types;
    // The [] suffix makes `details` an array, and each element is expected to give an allowance of
    // its own with the one spender they share.
    batch.insert("PermitBatch", fields({{"details", "PermitDetails[]"}, {"spender", "address"}, {"sigDeadline", "uint256"}}));
    // Forty hex f digits are 2^160 - 1, the largest value of the uint160 amount, expected below as
    // 1461501637330902918203684832716283019655932542975.
    const QJsonObject details{{"token", kToken.toLower()},
                              {"amount", "0xffffffffffffffffffffffffffffffffffffffff"},
                              {"expiration", 0},
                              {"nonce", 0}};
    // Uses the spender address as the token, only so that the two entries of the batch can be told
    // apart.
    const QJsonObject smallDetails{{"token", kSpender}, {"amount", "250"}, {"expiration", 0}, {"nonce", 0}};
    // This permit has a yes or no member in place of an amount. True is expected as unlimited with
    // an empty amount text, false as the amount "0".
    const QJsonObject dai{
        {"Permit",
         fields(
             {{"holder", "address"}, {"spender", "address"}, {"nonce", "uint256"}, {"expiry", "uint256"}, {"allowed", "bool"}})}};

    struct Allowance {
        QString token;
        QString amount;
        bool unlimited;
    };
    struct Case {
        const char* name;
        QString data;
        QList<Allowance> allowances;
    };
    // The boundary for unlimited is 2^128, inclusive: the value ending in 456 is flagged and the
    // one ending in 455 is not. 1e77 is below 2^256 but far above the boundary, so it is flagged,
    // and its text stays in the exponent form of the JSON number.
    const QList<Case> cases{
        {"a limited permit", permit(1000000), {{kToken, "1000000", false}}},
        {"the largest value in decimal", permit(kMax256), {{kToken, kMax256, true}}},
        {"the largest value in hex", permit(QStringLiteral("0x") + QString(64, QLatin1Char('f'))), {{kToken, kMax256, true}}},
        {"2^128 exactly",
         permit(QStringLiteral("340282366920938463463374607431768211456")),
         {{kToken, "340282366920938463463374607431768211456", true}}},
        {"just below 2^128",
         permit(QStringLiteral("340282366920938463463374607431768211455")),
         {{kToken, "340282366920938463463374607431768211455", false}}},
        {"a huge JSON number", permit(1e77), {{kToken, "1e+77", true}}},
        {"a permit of everything",
         typedData("Permit", dai,
                   QJsonObject{{"holder", kToken}, {"spender", kSpender}, {"nonce", 0}, {"expiry", 0}, {"allowed", true}}),
         {{kToken, "", true}}},
        {"a permit withdrawn",
         typedData("Permit", dai,
                   QJsonObject{{"holder", kToken}, {"spender", kSpender}, {"nonce", 0}, {"expiry", 0}, {"allowed", false}}),
         {{kToken, "0", false}}},
        {"one token of a permit contract",
         typedData("PermitSingle", single, QJsonObject{{"details", details}, {"spender", kSpender}, {"sigDeadline", 1}}),
         {{kToken, "1461501637330902918203684832716283019655932542975", true}}},
        {"several tokens",
         typedData("PermitBatch", batch,
                   QJsonObject{{"details", QJsonArray{smallDetails, details}}, {"spender", kSpender}, {"sigDeadline", 1}}),
         {{kSpender, "250", false}, {kToken, "1461501637330902918203684832716283019655932542975", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto preview = TypedDataPreview::read(c.data);
        ASSERT_TRUE(preview.has_value());
        // Fatal on purpose: the loop below indexes both lists with the same i and would run past
        // the shorter one.
        ASSERT_EQ(preview->allowances().size(), c.allowances.size());
        bool unlimited = false;
        for (qsizetype i = 0; i < c.allowances.size(); ++i) {
            const TypedDataPreview::Allowance& got = preview->allowances()[i];
            EXPECT_EQ(got.spender, kSpender); // EIP-55 whatever the case it came in
            EXPECT_EQ(got.token, c.allowances[i].token);
            EXPECT_EQ(got.amount, c.allowances[i].amount);
            EXPECT_EQ(got.unlimited, c.allowances[i].unlimited);
            // One unlimited allowance is enough for the whole preview. In the batch case the 250
            // gives false, then the second token turns the result true.
            unlimited = unlimited || c.allowances[i].unlimited;
        }
        EXPECT_EQ(preview->grantsUnlimitedAccess(), unlimited);
        EXPECT_EQ(preview->domainName(), "USD Coin");
        // The domain holds the JSON number 1; the preview hands it out as text.
        EXPECT_EQ(preview->domainChainId(), "1");
        EXPECT_EQ(preview->verifyingContract(), kToken);
    }
}

TEST(TypedDataPreview, OnlyWhatTheTypesDeclareIsReadAndTheTextPutsTheDomainFirst)
{
    // A mail is no permit; a spender the types do not declare is not signed and is not shown.
    const QJsonObject mail{{"Mail", fields({{"contents", "string"}})}};
    // The message carries a spender, but the Mail type declares only `contents`.
    const auto plain = TypedDataPreview::read(typedData("Mail", mail, QJsonObject{{"contents", "hi"}, {"spender", kSpender}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->primaryType(), "Mail");
    EXPECT_TRUE(plain->allowances().isEmpty());
    EXPECT_FALSE(plain->grantsUnlimitedAccess());
    // Domain members the domain type leaves out are not signed either.
    const auto bare
        = TypedDataPreview::read(typedData("Mail", mail, QJsonObject{{"contents", "hi"}}, fields({{"name", "string"}})));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->domainName(), "USD Coin");
    // The data still has a chain id and a contract. Undeclared ones read as empty text, while the
    // declared name above is kept.
    EXPECT_EQ(bare->domainChainId(), "");
    EXPECT_EQ(bare->verifyingContract(), "");

    // One member a line, indented; the domain, the primary type and the message before the types,
    // whatever order the request wrote them in.
    const QString text = TypedDataPreview::read(permit(5))->text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Guards the fixed indexes that follow.
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines[0], "{");
    EXPECT_EQ(lines[1], "  \"domain\": {");
    // The chain id leads the domain because the keys are sorted, although typedData() lists the
    // name first.
    EXPECT_EQ(lines[2], "    \"chainId\": 1,");
    EXPECT_LT(text.indexOf("\"primaryType\": \"Permit\""), text.indexOf("\"message\""));
    EXPECT_LT(text.indexOf("\"message\""), text.indexOf("\"types\""));
    // The value is the last message member in key order, so no comma follows it. The closing brace
    // has one because the types come next.
    EXPECT_TRUE(text.contains(QStringLiteral("\n    \"value\": 5\n  },\n"))) << text.toStdString();
    EXPECT_EQ(lines.last(), "}");

    // Very long typed data is cut for reading, and says so.
    const auto huge
        = TypedDataPreview::read(typedData("Mail", mail, QJsonObject{{"contents", QString(50000, QLatin1Char('x'))}}));
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->isCut());
    // The cut text is one character longer than the limit, which leaves room for a mark after the
    // characters that were kept.
    EXPECT_EQ(huge->text().size(), TypedDataPreview::shownCharacters + 1);
    EXPECT_FALSE(TypedDataPreview::read(permit(5))->isCut());

    // Text that is not a JSON object is not typed data.
    EXPECT_FALSE(TypedDataPreview::read(QStringLiteral("[1]")));
    // "[1]" is valid JSON of the wrong kind and "{" does not parse at all; both give an empty
    // result instead of an exception.
    EXPECT_FALSE(TypedDataPreview::read(QStringLiteral("{")));
}
