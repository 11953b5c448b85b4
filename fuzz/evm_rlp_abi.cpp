// EVM byte formats: RLP items, raw legacy transactions and ABI-encoded call results.
//
// Properties: the strict RLP reader accepts only canonical encodings, so an item it reads is
// written back to exactly the input; the same holds for a raw transaction; ABI values that decode
// encode back to the words they came from.

#include "FuzzSupport.h"

#include "wallet/core/Abi.h"
#include "wallet/core/EvmTransaction.h"
#include "wallet/core/Rlp.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::evm;

namespace {

Bytes encodeItem(const RlpItem& item)
{
    Bytes out;
    if (!item.isList) {
        rlpAppendBytes(out, item.bytes);
        return out;
    }
    Bytes payload;
    for (const RlpItem& child : item.items) {
        const Bytes encoded = encodeItem(child);
        payload.insert(payload.end(), encoded.begin(), encoded.end());
    }
    return rlpEncodeList(payload);
}

void checkRlp(std::span<const std::uint8_t> input)
{
    const std::optional<RlpItem> item = rlpDecode(input);
    if (!item)
        return;
    FUZZ_CHECK(encodeItem(*item) == Bytes(input.begin(), input.end()), "an RLP item does not encode back to its input");
    if (!item->isList) {
        if (const std::optional<BigInt> number = rlpItemToUInt(*item)) {
            Bytes again;
            FUZZ_CHECK(rlpAppendUInt(again, *number), "a decoded integer does not encode");
            FUZZ_CHECK(again == Bytes(input.begin(), input.end()), "an RLP integer does not encode back to its input");
        }
    }
}

void checkTransaction(std::span<const std::uint8_t> input)
{
    const std::optional<SignedLegacyTransaction> tx = decodeLegacyTransaction(input);
    if (!tx)
        return;
    FUZZ_CHECK(tx->raw() == Bytes(input.begin(), input.end()), "a raw transaction does not write back to its input");
    (void)tx->hash();
    (void)legacySigningHash(tx->transaction);
    (void)legacyTransactionSender(*tx);
}

void checkAbi(std::span<const std::uint8_t> input)
{
    if (input.empty())
        return;
    // The first byte chooses up to four types (two bits each); the rest is the return data.
    const std::uint8_t selector = input[0];
    const std::span<const std::uint8_t> returned = input.subspan(1);
    std::vector<AbiType> types;
    for (int i = 0; i < 4; ++i) {
        const int code = (selector >> (2 * i)) & 3;
        if (code == 3)
            break;
        types.push_back(code == 0 ? AbiType::Address : code == 1 ? AbiType::Uint256 : AbiType::Bool);
    }
    const std::optional<std::vector<AbiValue>> values = abiDecode(returned, types);
    if (!values)
        return;
    FUZZ_CHECK(values->size() == types.size(), "ABI decoding gave another number of values");
    const std::optional<Bytes> call = abiEncodeCall("f()", *values);
    FUZZ_CHECK(call.has_value(), "decoded ABI values do not encode");
    FUZZ_CHECK(call->size() == 4 + 32 * types.size(), "encoded ABI values have the wrong size");
    FUZZ_CHECK(std::equal(call->begin() + 4, call->end(), returned.begin()), "ABI values do not encode back to their words");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    checkRlp(input);
    checkTransaction(input);
    checkAbi(input);
    return 0;
}
