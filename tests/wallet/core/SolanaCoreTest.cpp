// Solana wire format, instructions, signing and program-derived addresses, without a network.
// The runtime and web3.js cross-checks live in tests/wallet/solana.

#include "wallet/core/CompactU16.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/SolanaInstructions.h"
#include "wallet/core/SolanaMessage.h"
#include "wallet/core/SolanaPda.h"
#include "wallet/core/SolanaTransaction.h"
#include "wallet/core/SolanaTypes.h"

#include "wallet/core/TestHex.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvel;
using namespace quorvel::solana;
using quorvel::test::bytes;

namespace {

// Makes keys that differ in their first byte, which then decides how they sort. They needn't be
// curve points, because building a message just compares and copies bytes.
PublicKey key(std::uint8_t first, std::uint8_t fill = 0x11)
{
    PublicKey k;
    k.fill(fill);
    k[0] = first;
    return k;
}

// Uses EXPECT and a zeroed fallback because a fatal gtest assertion can't be used in a function
// that returns a value. A bad address is reported and the test carries on.
PublicKey fromText(std::string_view text)
{
    const auto k = publicKeyFromBase58(text);
    EXPECT_TRUE(k.has_value()) << text;
    return k.value_or(PublicKey{});
}

// RFC 8032 test 1: seed and public key.
const auto rfcSeed = bytes("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
const auto rfcPublic = bytes("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");

// Builds the 64-byte form of a Solana secret key: the 32-byte seed followed by its public key.
// Signing needs the first half, and the second lets the signer check that the two belong together.
std::vector<std::uint8_t> rfcSecretKey()
{
    auto secret = rfcSeed;
    secret.insert(secret.end(), rfcPublic.begin(), rfcPublic.end());
    return secret;
}

} // namespace

// Each byte carries seven bits, lowest first, and its high bit says that another follows. 0x80
// becomes 80 01, and 0xffff becomes ff ff 03 as 7 + 7 + 2 bits.
TEST(SolanaCompactU16, EncodesAndDecodesBoundaries)
{
    const struct {
        std::uint16_t value;
        const char* hex;
    } cases[] = {{0, "00"},      {1, "01"},        {0x7f, "7f"},       {0x80, "8001"},
                 {0xff, "ff01"}, {0x3fff, "ff7f"}, {0x4000, "808001"}, {0xffff, "ffff03"}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        appendCompactU16(out, c.value);
        EXPECT_EQ(out, bytes(c.hex)) << c.value;
        // Starting at 1 shows that decoding 0 really writes the value.
        std::uint16_t value = 1;
        std::size_t offset = 0;
        ASSERT_TRUE(readCompactU16(value, out, offset)) << c.hex;
        EXPECT_EQ(value, c.value);
        // The offset moves past exactly the bytes read, which is how a caller goes on to the next
        // field.
        EXPECT_EQ(offset, out.size());
    }
}

// Each value has one accepted encoding. 8000 would spell 0 in two bytes, and ffff04 would be 127 +
// 127 * 128 + 4 * 16384 = 81919, above the 16-bit range. A third byte with its high bit set asks
// for a fourth, which is refused as well.
TEST(SolanaCompactU16, RefusesTruncatedOverlongAndAliasEncodings)
{
    for (const char* hex : {"", "80", "ff", "8080", "8000", "808000", "ffff04", "ffff7f", "808080", "ffffff"}) {
        const auto data = bytes(hex);
        std::uint16_t value = 9;
        std::size_t offset = 0;
        EXPECT_FALSE(readCompactU16(value, data, offset)) << hex;
        // A refusal leaves the offset where it was, so the caller never resumes in the middle of a
        // bad number.
        EXPECT_EQ(offset, 0u) << hex;
    }
}

// Compares data bytes and account lists literally, because the on-chain programs find accounts by
// position and integers by fixed little-endian widths.
TEST(SolanaInstructions, EncodeAsTheProgramsReadThem)
{
    const PublicKey a = key(1), b = key(2), c = key(3), m = key(4);

    const auto transfer = systemTransfer(a, b, 1500000000ull);
    EXPECT_EQ(transfer.programId, programs::system);
    // A 4-byte instruction number 2 comes first, then the amount in eight bytes: 1500000000 is
    // 0x59682f00, written 00 2f 68 59 and four zeros.
    EXPECT_EQ(transfer.data, bytes("02000000002f685900000000"));
    // The flags after the key are signer, then writable. The sender needs both because it is
    // debited, while the recipient doesn't sign.
    EXPECT_EQ(transfer.accounts, (std::vector<AccountMeta>{{a, true, true}, {b, false, true}}));

    const auto token = tokenTransfer(a, b, c, 35);
    EXPECT_EQ(token.programId, programs::token);
    // Token instructions use one byte for the number, unlike the four of the system program. Then
    // comes 35 = 0x23 in eight bytes.
    EXPECT_EQ(token.data, bytes("032300000000000000"));
    // The last account is the authority: it signs but is read-only, since the balances live in the
    // two token accounts.
    EXPECT_EQ(token.accounts, (std::vector<AccountMeta>{{a, false, true}, {b, false, true}, {c, true, false}}));

    // The eight bytes of the amount all differ, so a swapped byte order would show. The mint
    // stands between source and destination, and the decimals follow the amount as one byte.
    const auto checked = tokenTransferChecked(programs::token2022, a, m, b, c, 0x0102030405060708ull, 6);
    EXPECT_EQ(checked.programId, programs::token2022);
    EXPECT_EQ(checked.data, bytes("0c080706050403020106"));
    EXPECT_EQ(checked.accounts,
              (std::vector<AccountMeta>{{a, false, true}, {m, false, false}, {b, false, true}, {c, true, false}}));

    const auto create = createAssociatedTokenAccount(a, b, c, m, programs::token);
    EXPECT_EQ(create.programId, programs::associatedToken);
    // The associated token program reads empty data as its plain create instruction, so the seven
    // accounts below carry all the input and their order matters.
    EXPECT_TRUE(create.data.empty());
    EXPECT_EQ(create.accounts,
              (std::vector<AccountMeta>{{a, true, true},
                                        {b, false, true},
                                        {c, false, false},
                                        {m, false, false},
                                        {programs::system, false, false},
                                        {programs::token, false, false},
                                        {programs::rentSysvar, false, false}}));

    // The price is a 64-bit number and the limit below a 32-bit one. 10000 = 0x2710 gives 10 27
    // and six zeros; 200000 = 0x030d40 gives 40 0d 03 00.
    EXPECT_EQ(setComputeUnitPrice(10000).data, bytes("031027000000000000"));
    EXPECT_EQ(setComputeUnitLimit(200000).data, bytes("02400d0300"));
    EXPECT_TRUE(setComputeUnitLimit(1).accounts.empty());
    EXPECT_EQ(setComputeUnitLimit(1).programId, programs::computeBudget);
}

// Comparing the base58 text ties each constant to its public address. In the other direction a key
// must decode to exactly 32 bytes: every leading '1' is one zero byte, so 31 ones fall one byte
// short. Blanks around the text are refused, not trimmed.
TEST(SolanaTypes, ProgramIdsAreThePublishedOnes)
{
    EXPECT_EQ(toBase58(programs::system), "11111111111111111111111111111111");
    EXPECT_EQ(toBase58(programs::token), "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA");
    EXPECT_EQ(toBase58(programs::token2022), "TokenzQdBNbLqP5VEhdkAS6EPFLC1PHnBqCXEpPxuEb");
    EXPECT_EQ(toBase58(programs::associatedToken), "ATokenGPvbdGVxr1b2hvZbsiqW5xWH25efTNsLJA8knL");
    EXPECT_EQ(toBase58(programs::computeBudget), "ComputeBudget111111111111111111111111111111");
    EXPECT_EQ(toBase58(programs::rentSysvar), "SysvarRent111111111111111111111111111111111");
    // 31 bytes, 33 bytes, a character outside the alphabet, surrounding blanks.
    for (const char* text : {"1111111111111111111111111111111", "2QrNgEgVzF1KNJK4m7NuGU5wDjaXkXFZ9rHfBLBfWD8Tb",
                             "0OIl1111111111111111111111111111", " 11111111111111111111111111111111"})
        EXPECT_FALSE(publicKeyFromBase58(text).has_value()) << text;
}

// Follows accounts that appear several times with different flags through merging, sorting and
// index lookup, then through a write and read.
TEST(SolanaMessage, CompilesAccountsInTheRuntimeOrder)
{
    const PublicKey payer = key(0x50);
    const PublicKey blockhash = key(0x77, 0x77);
    const PublicKey low = key(0x01), mid = key(0x40), high = key(0xf0);
    const PublicKey programA = key(0x30, 0x22), programB = key(0x20, 0x22);
    const PublicKey cosigner = key(0x90), readonlySigner = key(0x60);

    // The payer is listed here without flags, yet it must still come out as a writable signer.
    // Merging may add rights to an account but never take them away.
    const std::vector<Instruction> instructions{
        // high is writable here, read-only later: it stays writable.
        {programA, {{high, false, true}, {payer, false, false}, {readonlySigner, true, false}}, {1}},
        {programB, {{high, false, false}, {low, false, true}, {mid, false, false}, {cosigner, true, true}}, {2, 3}},
        // A program id used as an account elsewhere keeps its strongest flags.
        {programA, {{programB, false, false}}, {}},
    };
    const Message message = compileLegacyMessage(payer, instructions, blockhash);

    // payer | writable signers | read-only signers | writable | read-only (ascending bytes)
    const std::vector<PublicKey> expected{payer, cosigner, readonlySigner, low, high, programB, programA, mid};
    // The payer stays first although 0x01 and 0x40 sort before its 0x50. Bytes decide the order
    // just within a group: 0x01 before 0xf0 among the writable ones, then 0x20, 0x30 and 0x40
    // among the read-only ones.
    EXPECT_EQ(message.accountKeys, expected);
    // Three signers, one of them read-only, and three read-only accounts that don't sign. The
    // writable ones aren't stored but follow: 8 - 3 - 3 = 2, which are low and high.
    EXPECT_EQ(message.header, (MessageHeader{3, 1, 3}));
    EXPECT_EQ(message.recentBlockhash, blockhash);
    ASSERT_EQ(message.instructions.size(), 3u);
    // Program and accounts become positions in the key list: programA is 6, high is 4, the payer 0
    // and readonlySigner 2. The order within the instruction is kept, since programs read accounts
    // by position.
    EXPECT_EQ(message.instructions[0], (CompiledInstruction{6, {4, 0, 2}, {1}}));
    EXPECT_EQ(message.instructions[1], (CompiledInstruction{5, {4, 3, 7, 1}, {2, 3}}));
    // programB has a single entry, 5, whether it is called as a program or passed as an account.
    EXPECT_EQ(message.instructions[2], (CompiledInstruction{6, {5}, {}}));

    const auto wire = serializeMessage(message);
    // A legacy message has no version byte, so it starts directly with the signer count.
    EXPECT_EQ(wire[0], 3);
    EXPECT_EQ(wire[3], 8); // compact-u16 key count
    const auto back = parseMessage(wire);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, message);
}

// The recipient's 0x08 sorts before the sender's 0x09, so the sender is first because it pays and
// not because of its bytes.
TEST(SolanaMessage, SimpleTransferHasTheClassicLayout)
{
    const PublicKey from = key(0x09), to = key(0x08);
    const auto message = compileLegacyMessage(from, std::vector{systemTransfer(from, to, 5)}, key(0xaa, 0xaa));
    EXPECT_EQ(message.accountKeys, (std::vector<PublicKey>{from, to, programs::system}));
    EXPECT_EQ(message.header, (MessageHeader{1, 0, 1}));
    EXPECT_EQ(message.instructions[0], (CompiledInstruction{2, {0, 1}, bytes("020000000500000000000000")}));
}

TEST(SolanaTransaction, ReadsLegacyAndVersionZeroAndWritesThemBack)
{
    const PublicKey payer = key(0x05), to = key(0x06);
    Transaction legacy;
    legacy.message = compileLegacyMessage(payer, std::vector{systemTransfer(payer, to, 7)}, key(0xbb));
    legacy.signatures.resize(1);
    // This filler is no valid signature, yet it reads back: parsing checks the structure and
    // leaves verification to others.
    legacy.signatures[0].fill(0x5a);
    const auto legacyWire = serializeTransaction(legacy);
    const auto legacyBack = parseTransaction(legacyWire);
    ASSERT_TRUE(legacyBack.has_value());
    EXPECT_EQ(*legacyBack, legacy);
    // An empty version means legacy and is not the same as version 0, which has its own prefix
    // byte and lookup tables.
    EXPECT_FALSE(legacyBack->message.version.has_value());

    // Version 0 with two lookups; instruction 0 reaches a looked-up account (index 4).
    Transaction v0;
    v0.message.version = 0;
    v0.message.header = {2, 0, 1};
    v0.message.accountKeys = {payer, to, programs::system};
    v0.message.recentBlockhash = key(0xcc);
    // Keys 0 to 2 are in the message. Looked-up accounts follow, all writable ones before the
    // read-only ones: 3 is entry 3 of the first table, then 4 and 5 are entries 0 and 250 of the
    // second.
    v0.message.instructions = {{2, {0, 1, 3, 4}, {9, 9}}};
    v0.message.addressTableLookups = {{key(0xd1), {3}, {}}, {key(0xd2), {}, {0, 250}}};
    v0.signatures.resize(2);
    const auto v0Wire = serializeTransaction(v0);
    // One count byte and two 64-byte signatures come first, so the message starts at 129. The high
    // bit marks a versioned message and the low seven bits hold the version, 0.
    EXPECT_EQ(v0Wire[1 + 128], 0x80);
    const auto v0Back = parseTransaction(v0Wire);
    ASSERT_TRUE(v0Back.has_value());
    EXPECT_EQ(*v0Back, v0);
    EXPECT_EQ(serializeTransaction(*v0Back), v0Wire);

    // Every truncation of either is refused, never read past the end.
    for (const auto* wire : {&legacyWire, &v0Wire}) {
        // Every cut is tried, from empty input to one byte short, so each field's length check is
        // reached, and each refusal must give a reason.
        for (std::size_t length = 0; length < wire->size(); ++length) {
            std::string why;
            EXPECT_FALSE(parseTransaction(std::span(wire->data(), length), &why).has_value()) << length;
            EXPECT_FALSE(why.empty());
        }
        auto longer = *wire;
        // A surplus byte is refused too: the reader has to use up its whole input.
        longer.push_back(0);
        EXPECT_FALSE(parseTransaction(longer).has_value());
    }
}

// Starts from one valid transfer and breaks one rule per case, first in the bytes given to the
// reader and then in the structure given to the writer.
TEST(SolanaTransaction, RefusesMalformedMessages)
{
    const PublicKey payer = key(0x05), to = key(0x06);
    Transaction base;
    base.message = compileLegacyMessage(payer, std::vector{systemTransfer(payer, to, 7)}, key(0xbb));
    base.signatures.resize(1);

    // Wire offsets of the base: signature count 0, header 65-67, key count 68, three keys, the
    // blockhash, instruction count 197, program index 198, account count 199, accounts 200-201.
    const struct {
        const char* name;
        // The base has three keys and one signer, so 3 is the first index out of range. One
        // read-only signer would make the payer itself read-only, and three read-only accounts
        // plus one signer would need four keys.
        std::function<void(std::vector<std::uint8_t>&)> patch;
    } wireCases[] = {
        {"version 1", [](auto& w) { w[65] = 0x81; }},
        {"version 127", [](auto& w) { w[65] = 0xff; }},
        {"no signer", [](auto& w) { w[65] = 0; }},
        {"read-only payer", [](auto& w) { w[66] = 1; }},
        {"header beyond keys", [](auto& w) { w[67] = 3; }},
        {"account index out of range", [](auto& w) { w[201] = 3; }},
        {"account index far out of range", [](auto& w) { w[200] = 255; }},
        {"program index out of range", [](auto& w) { w[198] = 3; }},
        {"payer as program", [](auto& w) { w[198] = 0; }},
        {"more signatures claimed than present", [](auto& w) { w[0] = 3; }},
        {"signature count alias",
         [](auto& w) {
             // 81 00 decodes to 1 just like the single byte 01, and the rest merely moves along by
             // one. The overlong count is thus the sole thing to refuse.
             w.insert(w.begin() + 1, 0);
             w[0] = 0x81;
         }},
    };
    const auto baseWire = serializeTransaction(base);
    // Confirms the offset map before the patches rely on it. If the layout moved, they would hit
    // other bytes and might be refused for the wrong reason.
    ASSERT_EQ(baseWire[198], 2);
    ASSERT_EQ(baseWire[201], 1);
    for (const auto& c : wireCases) {
        auto wire = baseWire;
        c.patch(wire);
        std::string why;
        EXPECT_FALSE(parseTransaction(wire, &why).has_value()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }

    // What the reader refuses, the writer refuses to write.
    const struct {
        const char* name;
        std::function<void(Transaction&)> change;
    } messageCases[] = {
        {"version 1", [](Transaction& t) { t.message.version = 1; }},
        {"no signer", [](Transaction& t) { t.message.header.numRequiredSignatures = 0; }},
        {"read-only payer", [](Transaction& t) { t.message.header.numReadonlySignedAccounts = 1; }},
        {"header beyond keys", [](Transaction& t) { t.message.header.numReadonlyUnsignedAccounts = 3; }},
        {"account index out of range", [](Transaction& t) { t.message.instructions[0].accountIndexes[1] = 3; }},
        {"program index out of range", [](Transaction& t) { t.message.instructions[0].programIdIndex = 3; }},
        {"payer as program", [](Transaction& t) { t.message.instructions[0].programIdIndex = 0; }},
        {"lookups in a legacy message",
         [](Transaction& t) {
             t.message.addressTableLookups = {{key(0xd1), {0}, {}}};
             // Index 3 would be valid if the lookup counted. The legacy format has no place for
             // lookups, so writing it without them would leave this index pointing at nothing.
             t.message.instructions[0].accountIndexes[1] = 3;
         }},
        {"empty lookup",
         [](Transaction& t) {
             t.message.version = 0;
             // A lookup that names no entries loads no account, so it is refused even though its
             // table key is present.
             t.message.addressTableLookups = {{key(0xd1), {}, {}}};
         }},
        {"v0 program from a lookup",
         [](Transaction& t) {
             t.message.version = 0;
             t.message.addressTableLookups = {{key(0xd1), {0}, {}}};
             // Index 3 does exist here, as the looked-up account after the three static keys.
             // Programs must be among the static keys, so it is still refused.
             t.message.instructions[0].programIdIndex = 3;
         }},
    };
    for (const auto& c : messageCases) {
        Transaction t = base;
        c.change(t);
        // Both entry points must throw: the message can be serialized alone for signing, and a bad
        // one must not get that far either.
        EXPECT_THROW((void)serializeTransaction(t), std::invalid_argument) << c.name;
        EXPECT_THROW((void)serializeMessage(t.message), std::invalid_argument) << c.name;
    }

    // A signature list that does not match the header's required count is refused when read.
    for (std::size_t count : {0u, 2u}) {
        Transaction t = base;
        t.signatures.resize(count);
        std::string why;
        EXPECT_FALSE(parseTransaction(serializeTransaction(t), &why).has_value()) << count;
        EXPECT_FALSE(why.empty());
    }
    // The untouched base still parses, so the refusals above come from the changes made to it.
    EXPECT_TRUE(parseTransaction(baseWire).has_value());
}

// Signs a transfer whose payer is the key's own public half, then checks the signature
// independently against the serialized message.
TEST(SolanaTransaction, SignsWithTheSixtyFourByteSecretKey)
{
    const auto secret = rfcSecretKey();
    PublicKey signer{};
    std::copy(rfcPublic.begin(), rfcPublic.end(), signer.begin());

    Transaction transaction;
    transaction.message = compileLegacyMessage(signer, std::vector{systemTransfer(signer, key(2), 1)}, key(0xbb));
    // Signing must replace the whole list, whatever its size: three placeholders go in and one
    // real signature comes out.
    transaction.signatures.assign(3, Signature{}); // whatever a requester put there
    transaction.signatures[1].fill(0x42);
    ASSERT_EQ(signAsOnlySigner(transaction, secret), SignStatus::ok);
    ASSERT_EQ(transaction.signatures.size(), 1u);
    // The signature covers the message bytes alone, not the count or the signature list before
    // them.
    const auto message = serializeMessage(transaction.message);
    EXPECT_TRUE(crypto::ed25519Verify(transaction.signatures[0], signer, message));

    // Deterministic: the same message gives the same signature.
    Signature again{};
    ASSERT_EQ(signMessage(again, secret, message), SignStatus::ok);
    EXPECT_EQ(again, transaction.signatures[0]);
}

TEST(SolanaTransaction, RefusesSecretKeysThatAreNotAKeyPair)
{
    auto mismatched = rfcSecretKey();
    // Byte 40 is in the public half, bytes 32 to 63. The seed is still usable, but the public key
    // derived from it no longer matches the stored one.
    mismatched[40] ^= 1;
    const struct {
        std::vector<std::uint8_t> secret;
        SignStatus expected;
    } cases[] = {{{}, SignStatus::badKeyLength},
                 {rfcSeed, SignStatus::badKeyLength},
                 {std::vector<std::uint8_t>(63, 1), SignStatus::badKeyLength},
                 {std::vector<std::uint8_t>(65, 1), SignStatus::badKeyLength},
                 {mismatched, SignStatus::keyMismatch}};
    for (const auto& c : cases) {
        Transaction transaction;
        // The payer isn't the key's account either, yet the mismatch case expects keyMismatch. The
        // key is therefore checked before the payer.
        transaction.message = compileLegacyMessage(key(1), std::vector{systemTransfer(key(1), key(2), 1)}, key(3));
        transaction.signatures.assign(1, Signature{});
        transaction.signatures[0].fill(7);
        // The snapshot includes the filler signature, so a refusal that cleared or resized the
        // list would be noticed.
        const Transaction before = transaction;
        EXPECT_EQ(signAsOnlySigner(transaction, c.secret), c.expected) << c.secret.size();
        EXPECT_EQ(transaction, before);
        EXPECT_STRNE(signStatusText(c.expected), "");
    }
}

// A signature is given just when the key is the one required signer and also the account that
// pays. Any other transaction is refused and left as it was.
TEST(SolanaTransaction, SignsOnlyWhenItIsTheSoleSignerAndFeePayer)
{
    const auto secret = rfcSecretKey();
    PublicKey signer{};
    std::copy(rfcPublic.begin(), rfcPublic.end(), signer.begin());
    const PublicKey other = key(0x21);

    // Another account pays the fee: its signature would be missing, and ours would pay nothing.
    Transaction paidByOther;
    paidByOther.message = compileLegacyMessage(other, std::vector{systemTransfer(signer, key(2), 1)}, key(0xbb));
    // The payer always signs, and the sender of the transfer must sign too. With two different
    // accounts that makes two signatures.
    ASSERT_EQ(paidByOther.message.header.numRequiredSignatures, 2);
    // Two signatures needed, ours first.
    Transaction coSigned;
    coSigned.message = compileLegacyMessage(signer, std::vector{systemTransfer(other, key(2), 1)}, key(0xbb));
    ASSERT_EQ(coSigned.message.header.numRequiredSignatures, 2);
    // One signature needed, but the payer is not us.
    Transaction notOurs;
    notOurs.message = compileLegacyMessage(other, std::vector{systemTransfer(other, key(2), 1)}, key(0xbb));

    const struct {
        const char* name;
        Transaction transaction;
        SignStatus expected;
    } cases[] = {
        {"other fee payer, two signers", paidByOther, SignStatus::notOnlySigner},
        {"co-signed", coSigned, SignStatus::notOnlySigner},
        {"other fee payer", notOurs, SignStatus::notFeePayer},
    };
    for (const auto& c : cases) {
        Transaction transaction = c.transaction;
        // The list gets the size the header asks for, so the transaction is well formed and the
        // refusal comes from who has to sign.
        transaction.signatures.assign(transaction.message.header.numRequiredSignatures, Signature{});
        const Transaction before = transaction;
        EXPECT_EQ(signAsOnlySigner(transaction, secret), c.expected) << c.name;
        EXPECT_EQ(transaction, before) << c.name;
        EXPECT_STRNE(signStatusText(c.expected), "") << c.name;
    }
}

// A program-derived address must lie off the curve, so that no private key can exist for it. This
// test has to match the runtime even for odd encodings: a stricter decoder, which refuses y at or
// above p or a sign bit on x = 0, would call such bytes off the curve and derive different
// addresses.
TEST(SolanaPda, CurveTestAgreesWithTheRuntime)
{
    const struct {
        const char* hex;
        bool onCurve;
    } cases[] = {
        // Hash outputs on either side (web3.js agrees on these).
        {"62455b70bc065bfef4e5d861265c2d91c5885a0719a6230493b61f67e10065a9", true},
        {"dc29e1e12215af2c843a49544eb086d6d2d20cc709105910998634c52db6dbd8", true},
        {"03e34e2f853d055dc5dce5d8774066459fe0d692cbf8a5d190fd0bb58e8d2b1d", true},
        {"b8dbca7f0f80f509d1f8eb36eb2b5f243468dd255b15a8dd80438139e90dd203", false},
        {"aba3f8d89b8fe014a65b695b9bc26fa2137cac63d5ebdc3654f81694578ccf0e", false},
        {"9bacdb75889ab7797d5ef784ff51b8bab44e36ce5d6a5d6d68c5dbc8fb695fb7", false},
        // An RFC 8032 public key, and y = 0 (x² = −1 has a root).
        {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", true},
        {"0000000000000000000000000000000000000000000000000000000000000000", true},
        // y = 1 is the neutral point; with the sign bit set the runtime still decompresses it.
        {"0100000000000000000000000000000000000000000000000000000000000000", true},
        {"0100000000000000000000000000000000000000000000000000000000000080", true},
        // y = p and y = p + 1 are read modulo p (as 0 and 1) by the runtime.
        {"edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
        {"eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
        // y = 2: (4 − 1)/(4d + 1) is not a square.
        {"0200000000000000000000000000000000000000000000000000000000000000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOnCurve(quorvel::test::array<32>(c.hex)), c.onCurve) << c.hex;
}

TEST(SolanaPda, DerivesProgramAndAssociatedAddresses)
{
    const auto quorvelSeed = std::vector<std::uint8_t>{'q', 'u', 'o', 'r', 'v', 'e', 'l'};
    // The search appends a one-byte bump to the seeds, starts at 255 and counts down until the
    // hash falls off the curve. Here the first try succeeds.
    const auto first = findProgramAddress({quorvelSeed}, programs::token);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(toBase58(first->address), "H3zseb6pPJyomtK9MefgvnAjM2adSjh5SJcZunpbRr61");
    EXPECT_EQ(first->bump, 255);

    // A seed whose first bumps land on the curve.
    const auto lower = findProgramAddress({{'s', 'e', 'e', 'd', '0'}}, programs::token);
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(toBase58(lower->address), "6Xichf7e3g1Qe7DUh5bV6SNgnz3GHj4vqqrVBSq2phoy");
    // Bumps 255, 254 and 253 gave points on the curve, so 252 is the first usable one. The two
    // calls below confirm it by passing the bump as an ordinary last seed.
    EXPECT_EQ(lower->bump, 252);
    EXPECT_FALSE(createProgramAddress({{'s', 'e', 'e', 'd', '0'}, {255}}, programs::token).has_value());
    EXPECT_EQ(createProgramAddress({{'s', 'e', 'e', 'd', '0'}, {252}}, programs::token), lower->address);

    const PublicKey owner = fromText("9xQeWvG816bUx9EPjHmaT23yvVM2ZWbrrpZb9PusVFin");
    const PublicKey mint = fromText("EPjFWdd5AufqSSqeM2qN1xzybapC8G4wEGGkZwyTDt1v");
    // The token program is itself one of the seeds, so the same owner and mint have a different
    // account under each of the two programs.
    EXPECT_EQ(associatedTokenAddress(owner, mint, programs::token), fromText("F4YA4H7HeXLCvjLRKdh56FgE4cyHpPqLP1VCM6fEqEmX"));
    EXPECT_EQ(associatedTokenAddress(owner, mint, programs::token2022), fromText("D8jEyFGKCYMSSieSQykhVgbZRZunSditY2PQa7oJt1tu"));

    // Seed limits: 16 seeds at most (15 before the bump), 32 bytes each.
    EXPECT_FALSE(findProgramAddress({std::vector<std::uint8_t>(33, 1)}, programs::token).has_value());
    // Sixteen seeds and the bump would make 17, one over the limit, whereas 15 and the bump make
    // exactly 16.
    EXPECT_FALSE(findProgramAddress(std::vector<std::vector<std::uint8_t>>(16, {1}), programs::token).has_value());
    EXPECT_TRUE(findProgramAddress(std::vector<std::vector<std::uint8_t>>(15, {1}), programs::token).has_value());
    // Here the caller supplies any bump as part of the list, so the full 16 seeds are available
    // and 17 is the first count refused.
    EXPECT_FALSE(createProgramAddress(std::vector<std::vector<std::uint8_t>>(17, {1}), programs::token).has_value());
}
