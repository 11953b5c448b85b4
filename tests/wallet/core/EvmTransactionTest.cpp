/*
 * Signs legacy Ethereum transactions, reads their raw form back and recovers the sender, starting
 * from the worked example in EIP-155. The tests change copies of that example to reach contract
 * calls, large chain ids and fields that are out of range. Signing fills an output object and
 * returns whether it worked, while decoding returns an optional. The last test changes single
 * bytes of a signed transaction to show that the decoder accepts nothing it would encode
 * differently.
 */
#include "wallet/core/EvmTransaction.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvel::evm;

namespace {

std::string hexOf(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes hex(std::string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

// EIP-155 uses this key, 32 bytes of 0x46, in its example, so the signature can be compared with
// the published one.
std::array<std::uint8_t, 32> key46()
{
    std::array<std::uint8_t, 32> key{};
    key.fill(0x46);
    return key;
}

// Returned by value, so each test can change fields without affecting the others.
LegacyTransaction eip155Example()
{
    LegacyTransaction tx;
    tx.nonce = 9;
    tx.gasPrice = BigInt("20000000000");
    tx.gasLimit = 21000;
    tx.to = *parseAddress("0x3535353535353535353535353535353535353535");
    tx.value = BigInt("1000000000000000000");
    tx.chainId = 1;
    return tx;
}

} // namespace

// The example transaction of EIP-155, byte for byte.
TEST(LegacyTransaction, Eip155Example)
{
    const LegacyTransaction tx = eip155Example();
    // Under EIP-155 the hash covers the six transaction fields plus the chain id and two empty
    // values, which ties the signature to one chain.
    const auto signingHash = legacySigningHash(tx);
    ASSERT_TRUE(signingHash);
    EXPECT_EQ(hexOf(*signingHash), "daf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");

    SignedLegacyTransaction signedTx;
    const auto key = key46();
    ASSERT_TRUE(signLegacyTransaction(signedTx, tx, key));
    // v is chain id * 2 + 35 plus the parity bit, here 1 * 2 + 35 + 0 = 37, seen as 25 in the raw
    // hex below.
    EXPECT_EQ(signedTx.v, 37);
    // The prefix f86c announces a list of 0x6c = 108 bytes. Then come nonce 09, the gas price, gas
    // limit 5208 = 21000, the receiver, the value, 80 for empty data, v, r and s.
    EXPECT_EQ(hexOf(signedTx.raw()),
              "f86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939bc2195"
              "fe537567866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83");

    // Reading the raw form back gives the same transaction and signer.
    const auto decoded = decodeLegacyTransaction(signedTx.raw());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->transaction, tx);
    EXPECT_EQ(decoded->r, signedTx.r);
    EXPECT_EQ(decoded->s, signedTx.s);
    const auto sender = legacyTransactionSender(*decoded);
    // A transaction has no sender field; the address is recovered from the signature and the
    // signing hash.
    ASSERT_TRUE(sender);
    EXPECT_EQ(checksumAddress(*sender), "0x9d8A62f656a8d1615C1294fd71e9CFb3E4855A4F");
}

TEST(LegacyTransaction, ContractCallsAndLargeChainIds)
{
    LegacyTransaction tx = eip155Example();
    tx.value = 0;
    tx.data = hex("a9059cbb0000000000000000000000003535353535353535353535353535353535353535"
                  "0000000000000000000000000000000000000000000000000000000000000064");
    tx.chainId = BigInt("8453");
    SignedLegacyTransaction signedTx;
    ASSERT_TRUE(signLegacyTransaction(signedTx, tx, key46()));
    // 8453 * 2 + 35 = 16941, or 16942 for the other parity. Neither fits in one byte, so v must
    // not be stored as a single byte.
    EXPECT_TRUE(signedTx.v == 8453 * 2 + 35 || signedTx.v == 8453 * 2 + 36);
    const auto decoded = decodeLegacyTransaction(signedTx.raw());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->transaction, tx);
    EXPECT_EQ(checksumAddress(*legacyTransactionSender(*decoded)), "0x9d8A62f656a8d1615C1294fd71e9CFb3E4855A4F");
    // The transaction hash covers the signed bytes, so it is not the signing hash used above.
    EXPECT_EQ(signedTx.hash(), quorvel::crypto::keccak256(signedTx.raw()));
}

// Out-of-range fields and invalid keys are refused before anything is signed.
TEST(LegacyTransaction, RefusesWhatCannotBeSigned)
{
    const BigInt two256 = BigInt(1) << 256;
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which is why 2^256 is
        // passed in as an argument.
        void (*change)(LegacyTransaction&, const BigInt&);
    } cases[] = {
        {"negative value", [](LegacyTransaction& tx, const BigInt&) { tx.value = -1; }},
        {"value of 2^256", [](LegacyTransaction& tx, const BigInt& big) { tx.value = big; }},
        {"gas price of 2^256", [](LegacyTransaction& tx, const BigInt& big) { tx.gasPrice = big; }},
        {"gas limit of 2^256", [](LegacyTransaction& tx, const BigInt& big) { tx.gasLimit = big; }},
        {"nonce of 2^64", [](LegacyTransaction& tx, const BigInt&) { tx.nonce = BigInt(1) << 64; }},
        {"chain id of 2^64", [](LegacyTransaction& tx, const BigInt&) { tx.chainId = BigInt(1) << 64; }},
    };
    for (const Case& c : cases) {
        LegacyTransaction tx = eip155Example();
        c.change(tx, two256);
        SignedLegacyTransaction out;
        EXPECT_FALSE(signLegacyTransaction(out, tx, key46())) << c.name;
        EXPECT_EQ(out.v, 0) << c.name;
    }
    LegacyTransaction tx = eip155Example();
    // 2^256 - 1 is the largest value that fits and must still sign, so the limit is exact.
    tx.value = two256 - 1;
    SignedLegacyTransaction out;
    EXPECT_TRUE(signLegacyTransaction(out, tx, key46()));

    // A secp256k1 private key must lie between 1 and the group order minus 1, so zero is refused.
    std::array<std::uint8_t, 32> zero{};
    EXPECT_FALSE(signLegacyTransaction(out, eip155Example(), zero));
}

TEST(LegacyTransaction, DecodeRefusesOtherShapes)
{
    SignedLegacyTransaction signedTx;
    ASSERT_TRUE(signLegacyTransaction(signedTx, eip155Example(), key46()));
    Bytes raw = signedTx.raw();
    // The list prefix still promises 108 bytes but 107 follow.
    Bytes truncated(raw.begin(), raw.end() - 1);
    EXPECT_FALSE(decodeLegacyTransaction(truncated));
    // Eight fields instead of nine.
    Bytes payload;
    for (int i = 0; i < 8; ++i)
        rlpAppendBytes(payload, {});
    EXPECT_FALSE(decodeLegacyTransaction(rlpEncodeList(payload)));
    // A typed (EIP-2718) envelope is not a legacy transaction.
    Bytes typed = raw;
    typed.insert(typed.begin(), 0x02);
    EXPECT_FALSE(decodeLegacyTransaction(typed));
}

// A raw transaction with any one byte changed is refused, or reads as a transaction whose raw form
// is exactly the changed bytes (never a silent reinterpretation).
TEST(LegacyTransaction, ChangedBytesAreRefusedOrReadExactly)
{
    SignedLegacyTransaction signedTx;
    ASSERT_TRUE(signLegacyTransaction(signedTx, eip155Example(), key46()));
    const Bytes raw = signedTx.raw();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and all bits. None is zero, so each copy
        // really differs from the original.
        for (std::uint8_t delta : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xff)}) {
            Bytes changed = raw;
            changed[i] = std::uint8_t(changed[i] ^ delta);
            // Changing the nonce byte from 09 to 08 gives a valid transaction with nonce 8, so
            // acceptance alone is no error. Encoding it again must give the same bytes, which
            // rules out a lenient reading of lengths or leading zeros.
            if (const auto decoded = decodeLegacyTransaction(changed)) {
                EXPECT_EQ(decoded->raw(), changed) << i;
            }
        }
    }
}
