// Published vectors and misuse cases for the wallet core's primitives.
#include "TestHex.h"

#include "wallet/core/Aes.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/Hashes.h"
#include "wallet/core/Keccak.h"
#include "wallet/core/Secp256k1.h"
#include "wallet/core/SecureBytes.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::crypto;
using quorvel::test::array;
using quorvel::test::bytes;
using quorvel::test::hex;
using quorvel::test::text;

// The one-shot functions are held to fixed digests first. The incremental hasher is then compared
// with the one-shot result, so a failure there points at buffering and not at the hash itself.
TEST(Digests, PublishedVectors)
{
    EXPECT_EQ(hex(keccak256(std::string_view{})), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
    // This is Keccak-256 with its original padding. Standard SHA3-256 pads differently and gives
    // another digest for the same three bytes, so the two can't be swapped.
    EXPECT_EQ(hex(keccak256("abc")), "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
    EXPECT_EQ(hex(sha256(text("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha512(text("abc"))),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
              "454d4423643ce80e2a9ac94fa54ca49f");
    // RFC 4231 test case 2.
    const auto mac = hmacSha512(text("Jefe"), text("what do ya want for nothing?"));
    // The key comes first and the message second. Swapping them changes the digest, which this
    // vector would catch.
    EXPECT_EQ(hex(mac),
              "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fd"
              "caeab1a34d4a6b4b636e070a38bce737");

    // Splitting "abc" into "a" and "bc", once as text and once as bytes, must not change the
    // digest.
    Keccak256Hasher hasher;
    hasher.update("a");
    hasher.update(text("bc"));
    EXPECT_EQ(hex(hasher.finish()), hex(keccak256("abc")));
    // No update precedes this second finish, so the digest of empty input shows that finish resets
    // the hasher for reuse.
    EXPECT_EQ(hex(hasher.finish()), hex(keccak256(std::string_view{})));
}

// Checks one accepted parameter set, then a table of refused ones that must each leave the output
// zeroed.
TEST(Kdf, ScryptPublishedVectorAndBounds)
{
    // RFC 7914 section 12, second vector.
    std::array<std::uint8_t, 64> out{};
    // The main table takes 128 * n * r = 128 * 1024 * 8 = 1 MiB, well inside the 64 MiB bound, so
    // p = 16 is accepted too.
    ASSERT_TRUE(scrypt(out, text("password"), text("NaCl"), 1024, 8, 16, 64 << 20));
    EXPECT_EQ(hex(out),
              "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30d92e22a3886ff109279d9830da"
              "c727afb94a83ee6d8360cbdfa2cc0640");

    struct Case {
        std::uint64_t n, r, p, maxMemory;
    };
    // Two rows need arithmetic. With 1ull << 62 the product n * r is 2^124, which wraps to 0 in 64
    // bits, so a bound check that multiplies first would let it through. In the last row 128 *
    // 1024 * 8 is exactly 1 << 20, so the table alone fills the bound and the working blocks
    // exceed it.
    const Case refused[] = {
        {0, 8, 1, 64 << 20}, // n zero
        {1, 8, 1, 64 << 20}, // n one
        {1000, 8, 1, 64 << 20}, // n not a power of two
        {1024, 0, 1, 64 << 20}, // r zero
        {1024, 8, 0, 64 << 20}, // p zero
        {1ull << 40, 8, 1, 64 << 20}, // memory far above the bound
        {1024, 1ull << 40, 1, 64 << 20},
        {1024, 8, 1ull << 40, 64 << 20},
        {1ull << 62, 1ull << 62, 1ull << 62, ~0ull}, // overflowing products
        {1024, 8, 1, 1 << 20}, // needs a little over 1 MiB
    };
    for (const auto& c : refused) {
        // Filling with 0xaa first proves that the refusal itself clears the buffer, so a caller
        // who ignores the result never goes on with stale bytes.
        out.fill(0xaa);
        EXPECT_FALSE(scrypt(out, text("pw"), text("salt"), c.n, c.r, c.p, c.maxMemory)) << c.n << " " << c.r << " " << c.p;
        EXPECT_EQ(out, (std::array<std::uint8_t, 64>{}));
    }
}

TEST(Random, FillsBuffer)
{
    std::array<std::uint8_t, 32> a{}, b{};
    ASSERT_TRUE(randomBytes(a));
    ASSERT_TRUE(randomBytes(b));
    // Both arrays start zeroed, so a call that reported success without writing would leave them
    // equal. Two real 32-byte draws match with a chance of 2^-256.
    EXPECT_NE(a, b);
}

TEST(Base58, VectorsAndMisuse)
{
    struct Case {
        const char* hex;
        const char* base58;
    };
    // Each leading zero byte becomes one '1', apart from the number that follows: ten zero bytes
    // give ten ones, and 0000287fb4cd gives "11" plus "233QC4". Otherwise the bytes are one
    // big-endian number: 0x61 = 97 = 1 * 58 + 39, digits '2' and 'g'.
    const Case cases[] = {
        {"", ""},
        {"61", "2g"},
        {"626262", "a3gV"},
        {"636363", "aPEr"},
        {"00000000000000000000", "1111111111"},
        {"0000287fb4cd", "11233QC4"},
        {"48656c6c6f20576f726c6421", "2NEpo7TZRRrLZSi2U"},
        {"00eb15231dfceb60925886b67d065299925915aeb172c06647", "1NS17iag9jJgTHD1VXjvLCEnZuQ3rJDE9L"},
        {"ecac89cad93923c02321", "EJDM8drfXA6uyA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base58Encode(bytes(c.hex)), c.base58);
        // Old content shows that decoding replaces the vector and doesn't append to it.
        std::vector<std::uint8_t> decoded{1, 2, 3};
        ASSERT_TRUE(base58Decode(decoded, c.base58)) << c.base58;
        EXPECT_EQ(hex(decoded), c.hex);
    }
    // The first four characters are left out of the alphabet because they look alike. Blanks and
    // newlines are not trimmed. The last entry holds bytes above 0x7f, which are negative where
    // char is signed, so a table lookup must go through an unsigned type.
    const char* bad[] = {"0", "O", "I", "l", "abc def", " 2g", "2g\n", "\xc3\xa9"};
    for (const char* t : bad) {
        std::vector<std::uint8_t> decoded{1};
        EXPECT_FALSE(base58Decode(decoded, t)) << t;
        EXPECT_TRUE(decoded.empty());
    }
    std::vector<std::uint8_t> decoded;
    // The same text fails under the default limit and passes with 4096, so its length is what gets
    // refused, not its characters.
    EXPECT_FALSE(base58Decode(decoded, std::string(2000, '2')));
    EXPECT_TRUE(base58Decode(decoded, std::string(2000, '2'), 4096));
}

// Runs derivation, signing and recovery with valid keys first, then feeds the same functions bad
// input and checks that outputs are cleared.
TEST(Secp256k1, KeysSignaturesAndMisuse)
{
    // The secret key 1 gives the curve's generator point, so the expected public key is a
    // published constant.
    const auto one = array<32>("0000000000000000000000000000000000000000000000000000000000000001");
    std::array<std::uint8_t, 65> pub{};
    ASSERT_TRUE(secp256k1PublicKey(pub, one));
    EXPECT_EQ(hex(pub),
              "0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798483ada7726a3c4655da4fbfc0e1108a8fd"
              "17b448a68554199c47d08ffb10d4b8");
    std::array<std::uint8_t, 33> compressed{};
    ASSERT_TRUE(secp256k1PublicKeyCompressed(compressed, one));
    // The prefix 02 stands for an even Y and 03 for an odd one. Y ends in b8 here, so it is 02.
    EXPECT_EQ(hex(compressed), "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
    std::array<std::uint8_t, 33> again{};
    ASSERT_TRUE(secp256k1CompressPublicKey(again, pub));
    EXPECT_EQ(again, compressed);

    const auto key = array<32>("4646464646464646464646464646464646464646464646464646464646464646");
    const auto hash = keccak256("quorvel");
    std::array<std::uint8_t, 64> sig{};
    int recid = -1;
    ASSERT_TRUE(secp256k1SignRecoverable(sig, recid, hash, key));
    // Ids 2 and 3 are valid for recovery but arise only when the nonce point's x is at least the
    // group order, which practically never happens. That is why 0 or 1 can be asserted.
    ASSERT_GE(recid, 0);
    ASSERT_LE(recid, 1);
    std::array<std::uint8_t, 64> sig2{};
    int recid2 = -1;
    ASSERT_TRUE(secp256k1SignRecoverable(sig2, recid2, hash, key));
    EXPECT_EQ(sig, sig2) << "deterministic nonce";
    std::array<std::uint8_t, 65> recovered{}, expected{};
    ASSERT_TRUE(secp256k1PublicKey(expected, key));
    // Recovery gets the signature, the id and the hash but no key, so a match proves that the id
    // picks the right candidate point.
    ASSERT_TRUE(secp256k1Recover(recovered, sig, recid, hash));
    EXPECT_EQ(recovered, expected);
    // s is in the lower half of the order.
    EXPECT_LT(sig[32], 0x80);

    // Misuse: invalid secret keys, bad tweaks, bad recovery ids, garbage signatures.
    const auto zero = std::array<std::uint8_t, 32>{};
    // Valid secret keys run from 1 to n - 1, where n is this order. Zero, n and n + 1 therefore
    // cover both edges of the range.
    const auto order = array<32>("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    const auto aboveOrder = array<32>("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364142");
    for (const auto& bad : {zero, order, aboveOrder}) {
        EXPECT_FALSE(secp256k1SecretKeyIsValid(bad));
        pub.fill(0xaa);
        EXPECT_FALSE(secp256k1PublicKey(pub, bad));
        EXPECT_EQ(pub, (std::array<std::uint8_t, 65>{}));
        sig.fill(0xaa);
        EXPECT_FALSE(secp256k1SignRecoverable(sig, recid, hash, bad));
        EXPECT_EQ(sig, (std::array<std::uint8_t, 64>{}));
        // On the first pass recid still holds the 0 or 1 of the earlier signature, so -1 must have
        // been written by the refusal.
        EXPECT_EQ(recid, -1);
    }
    // The tweak is applied in place and a refusal zeroes the key, so a copy is used and the
    // original stays fit for the later signing.
    auto k = key;
    EXPECT_FALSE(secp256k1SecretKeyTweakAdd(k, order));
    EXPECT_EQ(k, zero);
    // n-1 + 1 = n ≡ 0: refused.
    auto nMinus1 = array<32>("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364140");
    EXPECT_FALSE(secp256k1SecretKeyTweakAdd(nMinus1, one));
    auto two = one;
    ASSERT_TRUE(secp256k1SecretKeyTweakAdd(two, one));
    EXPECT_EQ(hex(two), "0000000000000000000000000000000000000000000000000000000000000002");

    // The loop above left sig zeroed and recid at -1. Signing again gives a valid signature, so
    // the next two refusals can come only from the id.
    ASSERT_TRUE(secp256k1SignRecoverable(sig, recid, hash, key));
    EXPECT_FALSE(secp256k1Recover(recovered, sig, 4, hash));
    EXPECT_FALSE(secp256k1Recover(recovered, sig, -1, hash));
    std::array<std::uint8_t, 64> junk{};
    // Both r and s become 2^256 - 1, which is above the group order, so the signature can't be a
    // valid pair of scalars.
    junk.fill(0xff);
    EXPECT_FALSE(secp256k1Recover(recovered, junk, 0, hash));
    EXPECT_EQ(recovered, (std::array<std::uint8_t, 65>{}));
    // A prefix byte with no coordinates after it has the wrong length for a public key.
    EXPECT_FALSE(secp256k1CompressPublicKey(compressed, bytes("04")));
}

TEST(Ed25519, Rfc8032Vectors)
{
    struct Case {
        const char *seed, *pub, *message, *signature;
    };
    const Case cases[] = {
        {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
         "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
         "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f"
         "0595bbe24655141438e7a100b"},
        {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
         "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
         "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2ea"
         "eb4302aeeb00d291612bb0c00"},
    };
    for (const auto& c : cases) {
        const auto seed = array<32>(c.seed);
        std::array<std::uint8_t, 32> pub{};
        ASSERT_TRUE(ed25519PublicKey(pub, seed));
        EXPECT_EQ(hex(pub), c.pub);
        std::array<std::uint8_t, 64> sig{};
        const auto message = bytes(c.message);
        ASSERT_TRUE(ed25519Sign(sig, seed, message));
        // Ed25519 derives its nonce from the key and the message, so the exact signature bytes can
        // be compared.
        EXPECT_EQ(hex(sig), c.signature);
        EXPECT_TRUE(ed25519Verify(sig, pub, message));
        auto tampered = sig;
        // Byte 5 lies in the first half, the encoded point R. The scalar in the second half stays
        // in range, so the refusal comes from R.
        tampered[5] ^= 1;
        EXPECT_FALSE(ed25519Verify(tampered, pub, message));
        EXPECT_FALSE(ed25519Verify(sig, pub, text("other")));
    }
}

// The counter is the point to keep: just its low 64 bits count up, and a wrap doesn't carry into
// the upper eight bytes as it would in common 128-bit CTR.
TEST(Aes, CounterModeVectorAndWrapRule)
{
    // NIST SP 800-38A F.5.1 (no wrap of the low 64 bits: same as common CTR).
    const auto key = array<16>("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = array<16>("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const auto plain = bytes("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    std::vector<std::uint8_t> out(plain.size());
    ASSERT_TRUE(aes128Ctr(out, key, iv, plain));
    EXPECT_EQ(hex(out), "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff");
    std::vector<std::uint8_t> back(out.size());
    // CTR XORs the data with a keystream, so running it again with the same key and IV decrypts.
    ASSERT_TRUE(aes128Ctr(back, key, iv, out));
    EXPECT_EQ(back, plain);

    // Low 64 bits all ones: the second counter block wraps to first-8-bytes || zeros, no carry.
    const auto wrapIv = array<16>("0001020304050607ffffffffffffffff");
    // Encrypting zeros returns the bare keystream, which can be compared with single AES blocks.
    std::vector<std::uint8_t> zeros(32, 0), stream(32);
    ASSERT_TRUE(aes128Ctr(stream, key, wrapIv, zeros));
    std::array<std::uint8_t, 16> expectedSecond{};
    {
        // With a 128-bit carry byte 7 would become 08. It stays 07 here.
        const auto counter = array<16>("00010203040506070000000000000000");
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int len = 0;
        ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr), 1);
        // ECB on one block is plain AES, so the expected value doesn't depend on the code under
        // test. The update call already yields the full block; padding would be added just by a
        // final call.
        ASSERT_EQ(EVP_EncryptUpdate(ctx, expectedSecond.data(), &len, counter.data(), 16), 1);
        EVP_CIPHER_CTX_free(ctx);
    }
    // The first 16 bytes come from wrapIv itself, so the wrap shows from byte 16 on.
    EXPECT_EQ(hex(std::span(stream).subspan(16)), hex(expectedSecond));

    // Partial blocks and length mismatch.
    std::vector<std::uint8_t> five(5), three(3, 0xaa);
    // A short input uses the start of the keystream with no padding, so the result equals the
    // first five bytes of the full vector.
    ASSERT_TRUE(aes128Ctr(five, key, iv, std::span(plain).first(5)));
    EXPECT_EQ(hex(five), "874d6191b6");
    // Output and input must have the same length. Three bytes against five is refused and the
    // output is zeroed.
    EXPECT_FALSE(aes128Ctr(three, key, iv, std::span(plain).first(5)));
    EXPECT_EQ(three, (std::vector<std::uint8_t>(3, 0)));
}

TEST(SecureBytes, WipeAndCompare)
{
    SecureArray<8> a;
    // Values 1 to 8 leave no byte zero before the wipe, so the zeros below can't be left over from
    // initialization.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<std::uint8_t>(i + 1);
    a.wipe();
    for (auto b : a)
        EXPECT_EQ(b, 0);
    EXPECT_TRUE(constantTimeEqual(bytes("0102"), bytes("0102")));
    EXPECT_FALSE(constantTimeEqual(bytes("0102"), bytes("0103")));
    // The shorter input is a prefix of the longer one, so the lengths have to be compared as well
    // as the bytes.
    EXPECT_FALSE(constantTimeEqual(bytes("0102"), bytes("01")));
}
