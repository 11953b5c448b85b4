/*
 * Builds, signs, reads back and attributes legacy EVM transactions. Signing checks the field
 * ranges, hashes the RLP list of the fields with the chain id, and stores the signature as v, r
 * and s beside the transaction. Decoding reverses the raw form and derives the chain id from v;
 * finding the sender rebuilds the same signing hash and recovers the public key from it. Both
 * directions share one field encoder, so the hash and the raw form agree on the first six items.
 */
#include "wallet/core/EvmTransaction.h"

#include "wallet/core/Secp256k1.h"

#include <algorithm>

namespace quorvel::evm {

namespace {

// Zero is tested apart because msb() is undefined for it. msb counts from 0: 255 has msb 7 and is
// below 2^8.
bool below(const BigInt& value, unsigned bits)
{
    return value >= 0 && (value == 0 || boost::multiprecision::msb(value) < bits);
}

// RLP items of the fields shared by the signing payload and the raw form (all range-checked).
void appendCommonFields(Bytes& payload, const LegacyTransaction& tx)
{
    (void)rlpAppendUInt(payload, tx.nonce);
    (void)rlpAppendUInt(payload, tx.gasPrice);
    (void)rlpAppendUInt(payload, tx.gasLimit);
    // A contract creation has an empty item here, so the list keeps its length and the later
    // fields their positions.
    if (tx.to)
        rlpAppendBytes(payload, *tx.to);
    else
        rlpAppendBytes(payload, {});
    (void)rlpAppendUInt(payload, tx.value);
    rlpAppendBytes(payload, tx.data);
}

// An all-zero word becomes an empty item, the RLP form of the integer 0.
void appendWord(Bytes& payload, const std::array<std::uint8_t, 32>& word)
{
    // r and s are integers: leading zero bytes are dropped.
    const auto first = std::find_if(word.begin(), word.end(), [](std::uint8_t b) { return b != 0; });
    rlpAppendBytes(payload, std::span<const std::uint8_t>(first, word.end()));
}

// Reverse of appendWord: shorter items are right-aligned in the word. A leading zero byte is
// refused, so a number has one accepted encoding.
bool wordFromItem(std::array<std::uint8_t, 32>& word, const RlpItem& item)
{
    if (item.isList || item.bytes.size() > 32 || (!item.bytes.empty() && item.bytes[0] == 0))
        return false;
    word.fill(0);
    std::copy(item.bytes.begin(), item.bytes.end(), word.end() - std::ptrdiff_t(item.bytes.size()));
    return true;
}

} // namespace

bool legacyTransactionIsValid(const LegacyTransaction& tx)
{
    return below(tx.nonce, 64) && below(tx.gasPrice, 256) && below(tx.gasLimit, 256) && below(tx.value, 256)
        && below(tx.chainId, 64);
}

std::optional<crypto::Hash256> legacySigningHash(const LegacyTransaction& tx)
{
    if (!legacyTransactionIsValid(tx))
        return std::nullopt;
    Bytes payload;
    payload.reserve(tx.data.size() + 128);
    appendCommonFields(payload, tx);
    (void)rlpAppendUInt(payload, tx.chainId);
    // Two empty items stand for the zeros in the places that r and s take in the raw form.
    rlpAppendBytes(payload, {});
    rlpAppendBytes(payload, {});
    return crypto::keccak256(rlpEncodeList(payload));
}

bool signLegacyTransaction(SignedLegacyTransaction& out, const LegacyTransaction& tx, std::span<const std::uint8_t, 32> seckey32)
{
    const auto hash = legacySigningHash(tx);
    if (!hash)
        return false;
    std::array<std::uint8_t, 64> signature{};
    int recid = -1;
    if (!crypto::secp256k1SignRecoverable(signature, recid, *hash, seckey32))
        return false;
    SignedLegacyTransaction result;
    result.transaction = tx;
    // Chain id 1 gives v = 37 for recovery id 0 and 38 for 1.
    result.v = tx.chainId * 2 + 35 + recid;
    std::copy(signature.begin(), signature.begin() + 32, result.r.begin());
    std::copy(signature.begin() + 32, signature.end(), result.s.begin());
    // Assigned last, so a failure above leaves `out` as it was.
    out = std::move(result);
    return true;
}

Bytes SignedLegacyTransaction::raw() const
{
    Bytes payload;
    payload.reserve(transaction.data.size() + 192);
    appendCommonFields(payload, transaction);
    (void)rlpAppendUInt(payload, v);
    appendWord(payload, r);
    appendWord(payload, s);
    return rlpEncodeList(payload);
}

crypto::Hash256 SignedLegacyTransaction::hash() const
{
    return crypto::keccak256(raw());
}

std::optional<SignedLegacyTransaction> decodeLegacyTransaction(std::span<const std::uint8_t> raw)
{
    const auto item = rlpDecode(raw);
    // The count is checked before the fixed indexes 0 to 8 are used.
    if (!item || !item->isList || item->items.size() != 9)
        return std::nullopt;
    const auto& f = item->items;
    SignedLegacyTransaction out;
    LegacyTransaction& tx = out.transaction;
    const auto nonce = rlpItemToUInt(f[0]);
    const auto gasPrice = rlpItemToUInt(f[1]);
    const auto gasLimit = rlpItemToUInt(f[2]);
    const auto value = rlpItemToUInt(f[4]);
    const auto v = rlpItemToUInt(f[6]);
    if (!nonce || !gasPrice || !gasLimit || !value || !v || f[3].isList || f[5].isList)
        return std::nullopt;
    if (f[3].bytes.size() == 20) {
        tx.to = Address{};
        std::copy(f[3].bytes.begin(), f[3].bytes.end(), tx.to->begin());
    } else if (!f[3].bytes.empty()) {
        return std::nullopt;
    }
    tx.nonce = *nonce;
    tx.gasPrice = *gasPrice;
    tx.gasLimit = *gasLimit;
    tx.value = *value;
    tx.data = f[5].bytes;
    out.v = *v;
    // Division drops the recovery id: 37 and 38 both give chain id 1. Values under 37 other than
    // 27 and 28 are refused.
    if (*v == 27 || *v == 28)
        tx.chainId = 0;
    else if (*v >= 37)
        tx.chainId = (*v - 35) / 2;
    else
        return std::nullopt;
    // The range check comes last because it needs the chain id derived from v.
    if (!wordFromItem(out.r, f[7]) || !wordFromItem(out.s, f[8]) || !legacyTransactionIsValid(tx))
        return std::nullopt;
    return out;
}

std::optional<Address> legacyTransactionSender(const SignedLegacyTransaction& signedTx)
{
    const LegacyTransaction& tx = signedTx.transaction;
    std::optional<crypto::Hash256> hash;
    BigInt recid;
    if (tx.chainId == 0 && (signedTx.v == 27 || signedTx.v == 28)) {
        // Without replay protection the signing payload has six fields.
        if (!legacyTransactionIsValid(tx))
            return std::nullopt;
        Bytes payload;
        appendCommonFields(payload, tx);
        hash = crypto::keccak256(rlpEncodeList(payload));
        recid = signedTx.v - 27;
    } else {
        hash = legacySigningHash(tx);
        // Undoes the formula for v: 38 with chain id 1 leaves 1. A v that does not match the chain
        // id falls outside 0 and 1 and is refused below, before the conversion to int.
        recid = signedTx.v - 35 - tx.chainId * 2;
    }
    if (!hash || recid < 0 || recid > 1)
        return std::nullopt;
    // Recovery takes r and s joined in the order in which signing split them.
    std::array<std::uint8_t, 64> signature{};
    std::copy(signedTx.r.begin(), signedTx.r.end(), signature.begin());
    std::copy(signedTx.s.begin(), signedTx.s.end(), signature.begin() + 32);
    std::array<std::uint8_t, 65> pubkey{};
    Address address{};
    if (!crypto::secp256k1Recover(pubkey, signature, int(recid), *hash) || !crypto::evmAddressFromPublicKey(address, pubkey))
        return std::nullopt;
    return address;
}

} // namespace quorvel::evm
