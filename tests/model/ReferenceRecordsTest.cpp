// Chains, tokens, domains, invitation codes, versions, runtime manifests and the bootstrap record:
// their backend forms, defaults and equalities.

#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Bootstrap.h"
#include "model/Domain.h"
#include "model/InviteCode.h"
#include "model/Observable.h"
#include "model/Runtime.h"
#include "model/Version.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Decodes a reply as the backend sends it, with snake case keys. A failure leaves as a
// DecodingError, which expectFailure relies on.
template <typename T>
T decodeReply(const char* json)
{
    // The view finds its length from the terminating null, so the text must be null-terminated.
    return decodeJson<T>(QByteArrayView(json), KeyStyle::SnakeCase);
}

// Decoding fails with a DecodingError whose path names the key.
template <typename T>
void expectFailure(const char* json, const QString& path)
{
    // Names the JSON text in a failure message, since many cases share this helper.
    SCOPED_TRACE(json);
    try {
        // The result is dropped because only the exception matters. If decoding succeeds, the next
        // line records a failure.
        decodeReply<T>(json);
        ADD_FAILURE() << "decoded although it should fail";
    } catch (const DecodingError& e) {
        // Paths use the converted key names, so a fault in chain_id is reported as chainId. An
        // exception of another type is not caught here and fails the test by itself.
        EXPECT_EQ(e.path(), path) << e.description().toStdString();
    }
}

} // namespace

// Only the id, name and icon are required. The seven addresses are optionals that stay unset when
// their keys are missing.
TEST(Blockchain, DecodesWithOnlyRequiredKeys)
{
    const auto chain = decodeReply<Blockchain>(R"({"chain_id":"eip155:1","name":"Ethereum","icon":"https://i/e.png"})");
    EXPECT_EQ(chain.chainId, "eip155:1");
    EXPECT_EQ(chain.name, "Ethereum");
    EXPECT_FALSE(chain.primaryRpcUrl);
    EXPECT_FALSE(chain.secondaryRpcUrl);
    EXPECT_FALSE(chain.explorerAccountUrl);
    EXPECT_FALSE(chain.explorerTransactionUrl);
    EXPECT_FALSE(chain.nftOpenseaUrl);
    EXPECT_FALSE(chain.nft8004ScanUrl);
    EXPECT_FALSE(chain.nftWalletUrl);
}

// Gives each address a different value, so that two swapped keys would show up. The scan address
// is read from erc8004scan_url, not from the key its member name suggests.
TEST(Blockchain, ReadsEveryAddressAndTheScanKeyByItsOwnName)
{
    const auto chain = decodeReply<Blockchain>(R"({"chain_id":"solana:5eyk","name":"Solana","icon":"i",
        "primary_rpc_url":"http://127.0.0.1:8899","secondary_rpc_url":"s","explorer_account_url":"a/{$address}",
        "explorer_transaction_url":"t/{$tx}","nft_opensea_url":"o","erc8004scan_url":"scan","nft_wallet_url":"w",
        "nft8004_scan_url":"ignored"})");
    EXPECT_EQ(chain.primaryRpcUrl, "http://127.0.0.1:8899");
    EXPECT_EQ(chain.secondaryRpcUrl, "s");
    EXPECT_EQ(chain.explorerAccountUrl, "a/{$address}");
    EXPECT_EQ(chain.explorerTransactionUrl, "t/{$tx}");
    EXPECT_EQ(chain.nftOpenseaUrl, "o");
    EXPECT_EQ(chain.nft8004ScanUrl, "scan");
    EXPECT_EQ(chain.nftWalletUrl, "w");

    // With only nft8004_scan_url present the member stays unset, so that key is ignored even when
    // there is no competing one.
    const auto onlyOwnName = decodeReply<Blockchain>(R"({"chain_id":"c","name":"n","icon":"i","nft8004_scan_url":"x"})");
    EXPECT_FALSE(onlyOwnName.nft8004ScanUrl);
}

// A required key fails when it is missing, null or of another type. An optional address may be
// missing, but a number in its place still fails the whole record.
TEST(Blockchain, RequiredKeysFailTheReply)
{
    expectFailure<Blockchain>(R"({"chain_id":"c","name":"n"})", "icon");
    expectFailure<Blockchain>(R"({"chain_id":null,"name":"n","icon":"i"})", "chainId");
    expectFailure<Blockchain>(R"({"chain_id":1,"name":"n","icon":"i"})", "chainId");
    expectFailure<Blockchain>(R"({"chain_id":"c","name":"n","icon":"i","primary_rpc_url":5})", "primaryRpcUrl");
    // One bad element fails the whole list. The path gives its zero-based index, so the second
    // chain without a name is reported as [1].name.
    expectFailure<QList<Blockchain>>(R"([{"chain_id":"c","name":"n","icon":"i"},{"chain_id":"d","icon":"i"}])", "[1].name");
}

// Only the chain id counts for equality and hash, so name, icon and addresses may differ between
// equal chains.
TEST(Blockchain, EqualAndHashedByChainId)
{
    const auto a = decodeReply<Blockchain>(R"({"chain_id":"eip155:1","name":"A","icon":"x"})");
    const auto b = decodeReply<Blockchain>(R"({"chain_id":"eip155:1","name":"B","icon":"y","primary_rpc_url":"r"})");
    const auto c = decodeReply<Blockchain>(R"({"chain_id":"eip155:56","name":"A","icon":"x"})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == c);
    // The first two chains share eip155:1 and collapse into one entry, which leaves two.
    EXPECT_EQ(QSet<Blockchain>({a, b, c}).size(), 2);
}

// Icon, contract address and tags may be left out and fall back to empty values. Unlike chains,
// tokens with the same id can still be unequal.
TEST(BlockchainToken, DefaultsAndEquality)
{
    const auto bare
        = decodeReply<BlockchainToken>(R"({"id":3,"name":"Tether","symbol":"USDT","chain_id":"eip155:1","decimal":6})");
    // A null icon, an empty address and an empty tag list must give the same token as leaving the
    // three keys out.
    const auto explicitEmpty = decodeReply<BlockchainToken>(
        R"({"id":3,"name":"Tether","symbol":"USDT","icon":null,"chain_id":"eip155:1","contract_address":"","decimal":6,"tags":[]})");
    EXPECT_EQ(bare.icon, "");
    EXPECT_EQ(bare.contractAddress, "");
    EXPECT_TRUE(bare.tags.isEmpty());
    EXPECT_EQ(bare, explicitEmpty);
    EXPECT_EQ(qHash(bare), qHash(explicitEmpty));

    const auto ab = decodeReply<BlockchainToken>(
        R"({"id":3,"name":"Tether","symbol":"USDT","chain_id":"eip155:1","decimal":6,"tags":["a","b"]})");
    const auto ba = decodeReply<BlockchainToken>(
        R"({"id":3,"name":"Tether","symbol":"USDT","chain_id":"eip155:1","decimal":6,"tags":["b","a"]})");
    // The two tokens differ only in the order of their tags, and that is enough to make them
    // unequal.
    EXPECT_FALSE(ab == ba);
    EXPECT_EQ(ab.tags, (QList<QString>{"a", "b"}));

    // Observed tokens and token lists notify by this equality, not by the id alone.
    EXPECT_TRUE(observable::same(bare, explicitEmpty));
    EXPECT_FALSE(observable::same(ab, ba));
    // The lists agree in length and in ids, all 3, and differ only in the tag order of the second
    // token. A comparison by id would wrongly keep this change silent.
    EXPECT_FALSE(observable::same(QList<BlockchainToken>{bare, ab}, QList<BlockchainToken>{bare, ba}));
}

// Numbers are not converted from text, so "6" is refused as a decimal count, and 3.5 is refused as
// an id because it is not whole. A wrong tag is reported with its index.
TEST(BlockchainToken, RequiredKeysAndTypes)
{
    expectFailure<BlockchainToken>(R"({"id":3,"name":"T","symbol":"U","chain_id":"c"})", "decimal");
    expectFailure<BlockchainToken>(R"({"id":3,"name":"T","symbol":"U","chain_id":"c","decimal":"6"})", "decimal");
    expectFailure<BlockchainToken>(R"({"id":3.5,"name":"T","symbol":"U","chain_id":"c","decimal":6})", "id");
    expectFailure<BlockchainToken>(R"({"id":3,"name":"T","symbol":"U","chain_id":"c","decimal":6,"tags":[1]})", "tags[0]");
}

// Icon, description and default runtime become empty text when missing or null. Domains are equal
// by id alone, so the two records here match although nearly every other field differs.
TEST(Domain, DefaultsFailuresAndEquality)
{
    // Covers both ways to reach a default: the description is null, while the icon and the default
    // runtime are missing.
    const auto domain = decodeReply<Domain>(R"({"id":4,"name":"Trading","description":null,"level":2,
        "default_model":"","default_think_deep_level":1})");
    EXPECT_EQ(domain.id, 4);
    EXPECT_EQ(domain.icon, "");
    EXPECT_EQ(domain.desc, "");
    EXPECT_EQ(domain.defaultRuntime, "");
    EXPECT_EQ(domain.defaultModel, "");
    EXPECT_EQ(domain.defaultThinkDeepLevel, 1);

    const auto full = decodeReply<Domain>(R"({"id":4,"name":"Other","icon":"i","description":"d","level":2,
        "default_model":"m","default_think_deep_level":3,"default_runtime":"py"})");
    EXPECT_EQ(full.desc, "d");
    EXPECT_EQ(full.defaultRuntime, "py");
    EXPECT_EQ(domain, full);
    EXPECT_EQ(qHash(domain), qHash(full));

    expectFailure<Domain>(R"({"id":4,"name":"T","level":"3","default_model":"","default_think_deep_level":1})", "level");
    // An empty default model is accepted above, but the key itself has to be present.
    expectFailure<Domain>(R"({"id":4,"name":"T","level":3,"default_think_deep_level":1})", "defaultModel");
}

// Both keys are required. An inviting user of 0 is a valid value and is not treated as missing.
TEST(InviteCode, DecodesAndDescribes)
{
    const auto codes
        = decodeReply<QList<InviteCode>>(R"([{"code":"AB12","invite_user_id":0},{"code":"CD34","invite_user_id":77}])");
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[1].inviteUserId, 77);
    // The text begins with a line of four spaces and ends with a line feed, and both are part of
    // the expected format.
    EXPECT_EQ(codes[1].description(), QStringLiteral("    \ncode: CD34,\ninviteUserId: 77\n"));
    expectFailure<InviteCode>(R"({"code":"AB12"})", "inviteUserId");
}

// Versions with the same platform and code are equal whatever their name, notes, address or
// deprecated flag. The description prints the notes under the label description, although the
// member is called desc.
TEST(Version, DecodesComparesAndDescribes)
{
    const char* json
        = R"({"platform":1,"code":"1.2.0","name":"Spring","description":"Notes","download_url":"https://d","deprecated":false})";
    const auto version = decodeReply<Version>(json);
    EXPECT_EQ(version.desc, "Notes");
    EXPECT_EQ(version.downloadUrl, "https://d");
    EXPECT_EQ(
        version.description(),
        QStringLiteral("    \ncode: 1.2.0,\nname: Spring,\ndescription: Notes,\ndownloadUrl: https://d,\ndeprecated: false\n"));

    // The address key is already in camel case here. It has no underscore to convert, so it has to
    // decode just like download_url.
    const auto other = decodeReply<Version>(
        R"({"platform":1,"code":"1.2.0","name":"X","description":"Y","downloadUrl":"z","deprecated":true})");
    EXPECT_EQ(version, other);
    // Only the platform changes from 1 to 2 compared with the record above, so the platform must
    // be part of the equality.
    const auto otherPlatform = decodeReply<Version>(
        R"({"platform":2,"code":"1.2.0","name":"X","description":"Y","downloadUrl":"z","deprecated":true})");
    EXPECT_FALSE(version == otherPlatform);

    // Each case breaks one rule: 1 is not taken as a boolean, desc does not stand in for
    // description, and a platform given as text is refused.
    expectFailure<Version>(R"({"platform":1,"code":"1","name":"n","description":"d","download_url":"u","deprecated":1})",
                           "deprecated");
    expectFailure<Version>(R"({"platform":1,"code":"1","name":"n","desc":"d","download_url":"u","deprecated":true})",
                           "description");
    expectFailure<Version>(R"({"platform":"1","code":"1","name":"n","description":"d","download_url":"u","deprecated":true})",
                           "platform");
}

// The extra_data object itself is required, but the entries inside it are optional and default to
// empty text.
TEST(Runtime, ExtraDataDefaultsAndRequiredObject)
{
    // The text ends with a comma and leaves the object open, so each case below adds its own
    // extra_data and the closing brace.
    const char* base = R"({"code":"2","py_env_version":"3.11","py_env_url":"p","py_modules_version":"1","py_modules_url":"m",)";
    // The joined byte array is a temporary that lives until the end of the full expression, so the
    // pointer stays valid while the reply is decoded.
    const auto empty = decodeReply<Runtime>((QByteArray(base) + R"("extra_data":{}})").constData());
    EXPECT_EQ(empty.pyEnvVersion, "3.11");
    EXPECT_EQ(empty.extraData.dependenciesVersion, "");
    EXPECT_EQ(empty.extraData.chromiumUrl, "");

    const auto full = decodeReply<Runtime>(
        (QByteArray(base)
         + R"("extra_data":{"dependencies_version":"4","dependencies_url":"d","chromium_version":"120","chromium_url":"c"}})")
            .constData());
    EXPECT_EQ(full.extraData.dependenciesVersion, "4");
    EXPECT_EQ(full.extraData.dependenciesUrl, "d");
    EXPECT_EQ(full.extraData.chromiumVersion, "120");
    EXPECT_EQ(full.extraData.chromiumUrl, "c");

    expectFailure<Runtime>((QByteArray(base) + R"("extra_data":null})").constData(), "extraData");
    // Removes the trailing comma before closing the object. Otherwise the JSON would be malformed
    // and the test would not reach the missing key.
    expectFailure<Runtime>((QByteArray(base).chopped(1) + "}").constData(), "extraData");
}

// The expected text fixes the labels, the indentation and the missing line feed at the end.
TEST(Bootstrap, DecodesAndDescribes)
{
    const auto boot = decodeReply<Bootstrap>(R"({"latest_version":"1.3.0","runtime_version":"7","deprecated":true})");
    EXPECT_EQ(boot.description(),
              QStringLiteral("[Bootstrap]:\n    Latest Version: 1.3.0\n    Runtime Version: 7\n    Deprecated: true"));
    // A version number sent as a JSON number is not turned into text.
    expectFailure<Bootstrap>(R"({"latest_version":"1.3.0","runtime_version":7,"deprecated":true})", "runtimeVersion");
}
