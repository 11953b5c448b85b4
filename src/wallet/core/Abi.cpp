/*
 * Packs contract calls into byte strings and unpacks their results, working in 32-byte big-endian
 * words. A call starts with the four selector bytes and then takes one right-aligned word per
 * argument, laid out by the type the variant holds. Decoding walks the requested types in step
 * with the words and gives up at the first malformed one, so the caller gets a full list or
 * nothing.
 */
#include "wallet/core/Abi.h"

#include "wallet/core/Keccak.h"

#include <algorithm>

namespace quorvel::evm {

namespace {

using Word = std::array<std::uint8_t, 32>;

bool encodeUInt(Word& word, const BigInt& value)
{
    word.fill(0);
    // msb counts from zero and is not defined for the value 0, hence the test before it. 2^256 - 1
    // has msb 255 and passes; 2^256 has msb 256 and is refused.
    if (value < 0 || (value > 0 && boost::multiprecision::msb(value) >= 256))
        return false;
    Bytes digits;
    if (value > 0)
        boost::multiprecision::export_bits(value, std::back_inserter(digits), 8);
    // export_bits yields the highest byte first, so the digits go at the end of the word: 258 puts
    // 1 and 2 in bytes 30 and 31.
    std::copy(digits.begin(), digits.end(), word.end() - std::ptrdiff_t(digits.size()));
    return true;
}

} // namespace

Selector abiSelector(std::string_view signature)
{
    const crypto::Hash256 hash = crypto::keccak256(signature);
    return {hash[0], hash[1], hash[2], hash[3]};
}

std::optional<Bytes> abiEncodeCall(std::string_view signature, std::span<const AbiValue> args)
{
    const Selector selector = abiSelector(signature);
    Bytes out(selector.begin(), selector.end());
    out.reserve(4 + 32 * args.size());
    for (const AbiValue& arg : args) {
        Word word{};
        if (const auto* address = std::get_if<Address>(&arg)) {
            std::copy(address->begin(), address->end(), word.begin() + 12);
        } else if (const auto* number = std::get_if<BigInt>(&arg)) {
            if (!encodeUInt(word, *number))
                return std::nullopt;
        } else {
            word[31] = std::get<bool>(arg) ? 1 : 0;
        }
        out.insert(out.end(), word.begin(), word.end());
    }
    return out;
}

std::optional<std::vector<AbiValue>> abiDecode(std::span<const std::uint8_t> data, std::span<const AbiType> types)
{
    // Dividing the size avoids the overflow that 32 * types.size() could have; 63 bytes count as
    // one word.
    if (data.size() / 32 < types.size())
        return std::nullopt;
    std::vector<AbiValue> values;
    values.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto word = data.subspan(32 * i, 32);
        switch (types[i]) {
        case AbiType::Address: {
            if (std::any_of(word.begin(), word.begin() + 12, [](std::uint8_t b) { return b != 0; }))
                return std::nullopt;
            Address address{};
            std::copy(word.begin() + 12, word.end(), address.begin());
            values.emplace_back(address);
            break;
        }
        case AbiType::Uint256: {
            BigInt value = 0;
            boost::multiprecision::import_bits(value, word.begin(), word.end(), 8);
            values.emplace_back(std::move(value));
            break;
        }
        case AbiType::Bool: {
            if (std::any_of(word.begin(), word.begin() + 31, [](std::uint8_t b) { return b != 0; }) || word[31] > 1)
                return std::nullopt;
            values.emplace_back(word[31] == 1);
            break;
        }
        }
    }
    return values;
}

} // namespace quorvel::evm
