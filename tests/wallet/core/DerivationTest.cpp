// BIP39, BIP32, SLIP-10 and address vectors, and the per-agent account derivation.
#include "TestHex.h"

#include "wallet/core/Accounts.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/HDNode.h"
#include "wallet/core/Hashes.h"
#include "wallet/core/Secp256k1.h"
#include "wallet/core/SolanaAddress.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace quorvel::crypto;
using quorvel::test::array;
using quorvel::test::bytes;
using quorvel::test::hex;
using quorvel::test::text;

namespace {

// Looks below QUORVEL_SOURCE_DIR, or below the working directory if that is not set. A missing
// file records a failure with its name, and parsing the unreadable stream then throws, which ends
// the test.
nlohmann::json fixture(const std::string& name)
{
    const char* root = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/wallet/core/fixtures/" + name);
    EXPECT_TRUE(in.good()) << name;
    return nlohmann::json::parse(in);
}

// Copies the words into an ordinary string so that they can be compared with the fixture text.
std::string mnemonicOf(std::string_view entropyHex)
{
    SecureString m;
    EXPECT_TRUE(bip39MnemonicFromEntropy(m, bytes(entropyHex)));
    return std::string(m.begin(), m.end());
}

// Uses an empty passphrase, unlike the published vectors below. The check is an EXPECT because
// ASSERT cannot be used in a function that returns a value.
SecureArray<64> seedOf(std::string_view mnemonic)
{
    SecureArray<64> seed;
    EXPECT_TRUE(bip39Seed(seed, mnemonic, ""));
    return seed;
}

} // namespace

TEST(Bip39, WordListIsTheStandardOne)
{
    const std::string_view list = bip39EnglishWordListText();
    // The digest covers the whole text, so a changed word, order or line ending is noticed, which
    // checking a few words would not do. Any such change would give existing mnemonics a different
    // meaning.
    EXPECT_EQ(hex(sha256(text(list))), "2f5eed53a4727b4bf8880d8f3f199efc90e58503646d9ff8eff3a2ed3b24dbda");
    // There are 2048 = 2^11 words because each one encodes 11 bits. This is an ASSERT since
    // front() and back() need a list that is not empty.
    ASSERT_EQ(bip39EnglishWords().size(), 2048u);
    EXPECT_EQ(bip39EnglishWords().front(), "abandon");
    EXPECT_EQ(bip39EnglishWords().back(), "zoo");
}

TEST(Bip39, PublishedEnglishVectorsWithPassphrase)
{
    const auto vectors = fixture("bip39-english-trezor.json");
    const std::string passphrase = vectors["passphrase"];
    // Without this count, an empty or shortened fixture would let the loop pass while checking
    // little or nothing.
    ASSERT_EQ(vectors["english"].size(), 24u);
    // Each vector is followed in both directions, from entropy to words and back, and then from
    // words and passphrase to the seed.
    for (const auto& v : vectors["english"]) {
        const std::string entropy = v["entropy"], mnemonic = v["mnemonic"], seedHex = v["seed"];
        EXPECT_EQ(mnemonicOf(entropy), mnemonic);
        SecureBytes back;
        ASSERT_TRUE(bip39EntropyFromMnemonic(back, mnemonic)) << mnemonic;
        EXPECT_EQ(hex(back), entropy);
        SecureArray<64> seed;
        ASSERT_TRUE(bip39Seed(seed, mnemonic, passphrase));
        EXPECT_EQ(hex(seed), seedHex);
    }
}

TEST(Bip39, RejectsWhatIsNotACanonicalMnemonic)
{
    // Twelve words hold 132 bits: 128 of entropy and 4 of checksum. For zero entropy the first
    // eleven words have index 0. The last joins seven zero bits with the checksum 0011, giving
    // index 3, which is "about".
    const std::string valid = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
    // The decoder is strict about spelling, case, word count and spacing. Untidy user input has to
    // pass through bip39NormalizeMnemonic first, as shown further down.
    const std::string cases[] = {
        "",
        "abandon",
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon", // checksum
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", // 11 words
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", // 13
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abou", // unknown word
        "Abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", // case
        "abandon  abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", // two spaces
        " abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
        "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about ",
        "abandon\tabandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
        "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo",
    };
    for (const auto& c : cases) {
        // Starts with two bytes so that the emptiness check proves a refused mnemonic clears the
        // output.
        SecureBytes entropy{1, 2};
        EXPECT_FALSE(bip39EntropyFromMnemonic(entropy, c)) << c;
        EXPECT_TRUE(entropy.empty());
    }
    SecureBytes entropy;
    EXPECT_TRUE(bip39EntropyFromMnemonic(entropy, valid));
    // Normalizing lowers the case, trims both ends and turns each run of spaces, tabs or line
    // breaks into one space. The result equals the valid phrase exactly.
    const auto normalized = bip39NormalizeMnemonic("  Abandon abandon\tabandon abandon abandon abandon abandon abandon\n"
                                                   "abandon abandon abandon ABOUT \r\n");
    EXPECT_EQ(std::string(normalized.begin(), normalized.end()), valid);

    SecureString mnemonic("x");
    // BIP39 allows 16, 20, 24, 28 or 32 bytes. 15 and 17 lie on either side of the smallest size
    // and 33 is just above the largest. The string starts as "x", so the first refusal has to
    // clear it.
    for (std::size_t size : {0u, 4u, 15u, 17u, 33u, 64u}) {
        EXPECT_FALSE(bip39MnemonicFromEntropy(mnemonic, std::vector<std::uint8_t>(size, 0))) << size;
        EXPECT_TRUE(mnemonic.empty());
    }
}

TEST(HDNode, Bip32Vectors1And2)
{
    struct Step {
        const char* path;
        const char* chainCode;
        const char* key;
    };
    struct Vector {
        const char* seed;
        std::vector<Step> steps;
    };
    // An apostrophe marks a hardened index, which adds 2^31. The second vector goes up to
    // 2147483647', that is 2^31 - 1 + 2^31 = 2^32 - 1, the largest 32-bit index, so arithmetic in
    // a signed or narrower type would show up here.
    const Vector vectors[] = {
        {"000102030405060708090a0b0c0d0e0f",
         {
             {"m", "873dff81c02f525623fd1fe5167eac3a55a049de3d314bb42ee227ffed37d508",
              "e8f32e723decf4051aefac8e2c93c9c5b214313817cdb01a1494b917c8436b35"},
             {"m/0'", "47fdacbd0f1097043b78c63c20c34ef4ed9a111d980047ad16282c7ae6236141",
              "edb2e14f9ee77d26dd93b4ecede8d16ed408ce149b6cd80b0715a2d911a0afea"},
             {"m/0'/1", "2a7857631386ba23dacac34180dd1983734e444fdbf774041578e9b6adb37c19",
              "3c6cb8d0f6a264c91ea8b5030fadaa8e538b020f0a387421a12de9319dc93368"},
             {"m/0'/1/2'", "04466b9cc8e161e966409ca52986c584f07e9dc81f735db683c3ff6ec7b1503f",
              "cbce0d719ecf7431d88e6a89fa1483e02e35092af60c042b1df2ff59fa424dca"},
             {"m/0'/1/2'/2", "cfb71883f01676f587d023cc53a35bc7f88f724b1f8c2892ac1275ac822a3edd",
              "0f479245fb19a38a1954c5c7c0ebab2f9bdfd96a17563ef28a6a4b1a2a764ef4"},
             {"m/0'/1/2'/2/1000000000", "c783e67b921d2beb8f6b389cc646d7263b4145701dadd2161548a8b078e65e9e",
              "471b76e389e528d6de6d816857e012c5455051cad6660850e58372a6c3e6e7c8"},
         }},
        {"fffcf9f6f3f0edeae7e4e1dedbd8d5d2cfccc9c6c3c0bdbab7b4b1aeaba8a5a29f9c999693908d8a8784817e7b7875726f6c696663605"
         "d5a5754514e4b484542",
         {
             {"m", "60499f801b896d83179a4374aeb7822aaeaceaa0db1f85ee3e904c4defbd9689",
              "4b03d6fc340455b363f51020ad3ecca4f0850280cf436c70c727923f6db46c3e"},
             {"m/0", "f0909affaa7ee7abe5dd4e100598d4dc53cd709d5a5c2cac40e7412f232f7c9c",
              "abe74a98f6c7eabee0428f53798f0ab8aa1bd37873999041703c742f15ac7e1e"},
             {"m/0/2147483647'", "be17a268474a6bb9c61e1d720cf6215e2a88c5406c4aee7b38547f585c9a37d9",
              "877c779ad9687164e9c2f4f0f4ff0340814392330693ce95a58fe18fd52e6e93"},
             {"m/0/2147483647'/1", "f366f48f1ea9f2d1d3fe958c95ca84ea18e4c4ddb9366c336c927eb246fb38cb",
              "704addf544a06e5ee4bea37098463c23613da32020d604506da8c0518e1da4b7"},
             {"m/0/2147483647'/1/2147483646'", "637807030d55d01f9a0cb3a7839515d796bd07706386a6eddf06cc29a65a0e29",
              "f1c7c871a54a804afe328b4c83a1c33b8e5ff48f5087273f04efa83b247d6a2d"},
             {"m/0/2147483647'/1/2147483646'/2", "9452b549be8cea3ecb7a84bec10dcfd94afe4d129ebfd3b3cb58eedf394ed271",
              "bb7d39bdb83ecf58f2fd82b6d918341cbef428661ef01ab97c28a4842125ac23"},
         }},
    };
    for (const auto& v : vectors) {
        for (const auto& step : v.steps) {
            std::vector<std::uint32_t> path;
            ASSERT_TRUE(parseDerivationPath(path, step.path)) << step.path;
            HDNode node;
            // Each path is derived from the seed again, not from the previous step, so a failure
            // at one depth can be compared with the shorter paths before it.
            ASSERT_TRUE(bip32DerivePath(node, bytes(v.seed), path)) << step.path;
            EXPECT_EQ(hex(node.chainCode), step.chainCode) << step.path;
            EXPECT_EQ(hex(node.key), step.key) << step.path;
        }
    }
    // Vector 1's master public key (from its xpub).
    HDNode master;
    ASSERT_TRUE(bip32MasterNode(master, bytes("000102030405060708090a0b0c0d0e0f")));
    std::array<std::uint8_t, 33> pub{};
    // The compressed form is one prefix byte and the 32-byte x coordinate. The expected prefix 03
    // says that y is odd; 02 would mean even.
    ASSERT_TRUE(secp256k1PublicKeyCompressed(pub, master.key));
    EXPECT_EQ(hex(pub), "0339a36013301597daef41fbe593a02cc513d0b55527ec2df1050e2e8ff49c85c2");
}

TEST(HDNode, Slip10Ed25519Vectors)
{
    struct Step {
        const char* path;
        const char* chainCode;
        const char* key;
    };
    struct Vector {
        const char* seed;
        std::vector<Step> steps;
    };
    // The seeds are the same as in the BIP32 test, but SLIP-10 uses a different HMAC key for
    // Ed25519, so even the master nodes differ. Each index here is hardened, including those that
    // are plain in the BIP32 vectors.
    const Vector vectors[] = {
        {"000102030405060708090a0b0c0d0e0f",
         {
             {"m", "90046a93de5380a72b5e45010748567d5ea02bbf6522f979e05c0d8d8ca9fffb",
              "2b4be7f19ee27bbf30c667b642d5f4aa69fd169872f8fc3059c08ebae2eb19e7"},
             {"m/0'", "8b59aa11380b624e81507a27fedda59fea6d0b779a778918a2fd3590e16e9c69",
              "68e0fe46dfb67e368c75379acec591dad19df3cde26e63b93a8e704f1dade7a3"},
             {"m/0'/1'", "a320425f77d1b5c2505a6b1b27382b37368ee640e3557c315416801243552f14",
              "b1d0bad404bf35da785a64ca1ac54b2617211d2777696fbffaf208f746ae84f2"},
             {"m/0'/1'/2'", "2e69929e00b5ab250f49c3fb1c12f252de4fed2c1db88387094a0f8c4c9ccd6c",
              "92a5b23c0b8a99e37d07df3fb9966917f5d06e02ddbd909c7e184371463e9fc9"},
             {"m/0'/1'/2'/2'", "8f6d87f93d750e0efccda017d662a1b31a266e4a6f5993b15f5c1f07f74dd5cc",
              "30d1dc7e5fc04c31219ab25a27ae00b50f6fd66622f6e9c913253d6511d1e662"},
             {"m/0'/1'/2'/2'/1000000000'", "68789923a0cac2cd5a29172a475fe9e0fb14cd6adb5ad98a3fa70333e7afa230",
              "8f94d394a8e8fd6b1bc2f3f49f5c47e385281d5c17e65324b0f62483e37e8793"},
         }},
        {"fffcf9f6f3f0edeae7e4e1dedbd8d5d2cfccc9c6c3c0bdbab7b4b1aeaba8a5a29f9c999693908d8a8784817e7b7875726f6c696663605"
         "d5a5754514e4b484542",
         {
             {"m", "ef70a74db9c3a5af931b5fe73ed8e1a53464133654fd55e7a66f8570b8e33c3b",
              "171cb88b1b3c1db25add599712e36245d75bc65a1a5c9e18d76f9f2b1eab4012"},
             {"m/0'", "0b78a3226f915c082bf118f83618a618ab6dec793752624cbeb622acb562862d",
              "1559eb2bbec5790b0c65d8693e4d0875b1747f4970ae8b650486ed7470845635"},
             {"m/0'/2147483647'", "138f0b2551bcafeca6ff2aa88ba8ed0ed8de070841f0c4ef0165df8181eaad7f",
              "ea4f5bfe8694d8bb74b7b59404632fd5968b774ed545e810de9c32a4fb4192f4"},
             {"m/0'/2147483647'/1'", "73bd9fff1cfbde33a1b846c27085f711c0fe2d66fd32e139d3ebc28e5a4a6b90",
              "3757c7577170179c7868353ada796c839135b3d30554bbb74a4b1e4a5a58505c"},
             {"m/0'/2147483647'/1'/2147483646'", "0902fe8a29f9140480a00ef244bd183e8a13288e4412d8389d140aac1794825a",
              "5837736c89570de861ebc173b1086da4f505d4adb387c6a1b1342d5e4ac9ec72"},
             {"m/0'/2147483647'/1'/2147483646'/2'", "5d70af781f3a37b829f0d060924d5e960bdc02e85423494afc0b1a41bbe196d4",
              "551d333177df541ad876a60ea71f00447931c0a9da16f227c11ea080d7391b8d"},
         }},
    };
    for (const auto& v : vectors) {
        for (const auto& step : v.steps) {
            std::vector<std::uint32_t> path;
            ASSERT_TRUE(parseDerivationPath(path, step.path)) << step.path;
            HDNode node;
            ASSERT_TRUE(slip10Ed25519DerivePath(node, bytes(v.seed), path)) << step.path;
            EXPECT_EQ(hex(node.chainCode), step.chainCode) << step.path;
            EXPECT_EQ(hex(node.key), step.key) << step.path;
        }
    }
    // Ed25519 has no unhardened children.
    HDNode node;
    std::vector<std::uint32_t> path;
    // The path is well formed and must parse, which shows that the refusal below comes from the
    // derivation and not from the parser.
    ASSERT_TRUE(parseDerivationPath(path, "m/0'/1"));
    EXPECT_FALSE(slip10Ed25519DerivePath(node, bytes("000102030405060708090a0b0c0d0e0f"), path));
    // The first level, 0', could be derived before the plain 1 is refused. Its key must not be
    // left in the output, where a caller might take it for the result.
    EXPECT_EQ(node.key, SecureArray<32>{});
}

TEST(HDNode, PathParsingMisuse)
{
    // Besides broken syntax, signs and stray spaces, the list has 2147483648 = 2^31. As a plain
    // index it would set the hardened bit, so m/2147483648 would silently mean m/0'.
    const char* bad[]
        = {"",     "M",   "m/",   "m//1", "/0", "m/0''", "m/-1", "m/+1", "m/2147483648", "m/2147483648'", "m/99999999999",
           "m/1x", "n/0", "m/0 ", " m/0"};
    for (const char* p : bad) {
        // The leftover 7 proves that a failed parse empties the path, so no old or half-read
        // indexes can be used by mistake.
        std::vector<std::uint32_t> path{7};
        EXPECT_FALSE(parseDerivationPath(path, p)) << p;
        EXPECT_TRUE(path.empty());
    }
    std::vector<std::uint32_t> path;
    ASSERT_TRUE(parseDerivationPath(path, "m/44'/60h/0H/0/2147483647"));
    // The suffixes ', h and H all mean hardened. For example, 44' becomes 0x8000002C, and 0H is
    // the offset alone.
    EXPECT_EQ(path, (std::vector<std::uint32_t>{44 | kHardenedOffset, 60 | kHardenedOffset, kHardenedOffset, 0, 2147483647u}));
    ASSERT_TRUE(parseDerivationPath(path, "m"));
    // The bare root is valid and has no indexes; the five from the parse above must be gone.
    EXPECT_TRUE(path.empty());
}

TEST(EvmAddress, Eip55Examples)
{
    // EIP-55 stores a checksum in the case of the letters, taken from a hash of the lowercase
    // address. The last four examples happen to have a checksum form that is all capitals or all
    // small letters.
    const char* checksummed[] = {
        "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
        "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
        "0x52908400098527886E0F7030069857D2E4169EE7", "0x8617E340B3D01FA5F11F306F4090FD50E238070D",
        "0xde709f2102306220921060314715629080e2fb77", "0x27b1fdb04752bbc536007a920d24acb045561c26",
    };
    for (const char* a : checksummed) {
        std::array<std::uint8_t, 20> raw{};
        ASSERT_TRUE(parseEvmAddress(raw, a));
        // Parsing drops the case, so getting the same text back means that the checksum was
        // computed anew from the 20 bytes.
        EXPECT_EQ(evmChecksumAddress(raw), a);
        EXPECT_TRUE(isValidEvmAddress(a)) << a;
    }
    const std::string good = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
    std::string lower = good, upper = good, flipped = good;
    // Starts after "0x", because a capital X in the prefix is refused below.
    for (std::size_t i = 2; i < lower.size(); ++i) {
        lower[i] = static_cast<char>(std::tolower(lower[i]));
        upper[i] = static_cast<char>(std::toupper(upper[i]));
    }
    flipped[3] = 'A'; // 'a' -> 'A' breaks the checksum
    // An address in a single case carries no checksum and is accepted; with mixed case the
    // checksum must match.
    EXPECT_TRUE(isValidEvmAddress(lower));
    EXPECT_TRUE(isValidEvmAddress(upper));
    // After the broken checksum come a missing and a capital prefix, 41 and 39 digits instead of
    // 40, a space at either end, the non-hex letter g and empty text.
    const std::string invalid[] = {flipped,
                                   good.substr(2),
                                   "0X" + good.substr(2),
                                   good + "0",
                                   good.substr(0, 41),
                                   " " + good,
                                   good + " ",
                                   "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeg",
                                   ""};
    for (const auto& a : invalid)
        EXPECT_FALSE(isValidEvmAddress(a)) << a;
}

TEST(Accounts, KnownAddressesAndPaths)
{
    const auto seed = seedOf("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
    EvmAccount evm;
    ASSERT_TRUE(deriveEvmAccount(evm, seed, 0));
    EXPECT_EQ(evm.checksumAddress, "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
    EXPECT_EQ(hex(evm.privateKey), "1ab1d5cbdf1c880a1b51eacfa0f3d173ec9ecd4690390f52c000d0349159e644");
    SolanaAccount sol;
    ASSERT_TRUE(deriveSolanaAccount(sol, seed, 0));
    EXPECT_EQ(sol.address, "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk");
    // The 64-byte Solana secret key is the 32-byte private seed followed by the public key, so its
    // second half must repeat the public key.
    EXPECT_EQ(hex(std::span(sol.secretKey.data() + 32, 32)), hex(sol.publicKey));
    EXPECT_TRUE(isValidSolanaAddress(sol.address));

    EXPECT_EQ(evmDerivationPath(0), "m/44'/60'/0'/0/0");
    EXPECT_EQ(solanaDerivationPath(0), "m/44'/501'/0'/0'");
    // The account index is the last, plain component on the EVM path, but the third, hardened one
    // on the Solana path. Index 0 would not reveal a mix-up, since both places then hold a zero;
    // 12 does.
    EXPECT_EQ(evmDerivationPath(12), "m/44'/60'/0'/0/12");
    EXPECT_EQ(solanaDerivationPath(12), "m/44'/501'/12'/0'");
}

TEST(Accounts, IndexOutOfRangeIsAnError)
{
    const auto seed = seedOf("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
    EvmAccount top;
    // The largest allowed index must work for both chains, which shows that the refusals below do
    // not begin too early.
    ASSERT_TRUE(deriveEvmAccount(top, seed, kMaxAccountIndex));
    SolanaAccount topSol;
    ASSERT_TRUE(deriveSolanaAccount(topSol, seed, kMaxAccountIndex));
    // Never hardened (2^31 would be 0' on the EVM path) and never wrapped (2^32 would be 0).
    for (std::int64_t index :
         {std::int64_t(-1), std::int64_t(1) << 31, (std::int64_t(1) << 32), (std::int64_t(1) << 32) + 5, INT64_MIN, INT64_MAX}) {
        // Both outputs are new in each round, and after a refusal the address must be empty and
        // the key unset. A caller that ignores the return value then has no usable account.
        EvmAccount evm;
        EXPECT_FALSE(deriveEvmAccount(evm, seed, index)) << index;
        EXPECT_TRUE(evm.checksumAddress.empty());
        EXPECT_EQ(evm.privateKey, SecureArray<32>{});
        SolanaAccount sol;
        EXPECT_FALSE(deriveSolanaAccount(sol, seed, index)) << index;
        EXPECT_TRUE(sol.address.empty());
        EXPECT_EQ(sol.secretKey, SecureArray<64>{});
        EXPECT_FALSE(isValidAccountIndex(index));
    }
}

TEST(SolanaAddress, ValidityIsExactly32Bytes)
{
    std::array<std::uint8_t, 32> key{};
    key.fill(7);
    const std::string address = solanaAddress(key);
    EXPECT_TRUE(isValidSolanaAddress(address));
    // In Base58 each leading "1" stands for one zero byte, so this text is a full-length key
    // although it has fewer characters than most addresses. Validity therefore depends on the
    // decoded size, not on the length of the text.
    EXPECT_TRUE(isValidSolanaAddress("11111111111111111111111111111111")); // 32 zero bytes
    // Keys of 31 and 33 bytes lie on either side of the right size. The digit 0 is not in the
    // Base58 alphabet, and surrounding spaces are refused, not trimmed.
    const std::string invalid[] = {base58Encode(std::vector<std::uint8_t>(31, 7)),
                                   base58Encode(std::vector<std::uint8_t>(33, 7)),
                                   " " + address,
                                   address + " ",
                                   "0" + address.substr(1),
                                   ""};
    for (const auto& a : invalid)
        EXPECT_FALSE(isValidSolanaAddress(a)) << a;
}
