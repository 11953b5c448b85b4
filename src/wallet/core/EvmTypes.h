#pragma once
// The value types of the EVM code: byte strings, unsigned integers of any width, and addresses.

#include "wallet/core/EvmAddress.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::evm {

using Bytes = std::vector<std::uint8_t>;
// Used for non-negative values only; encoders refuse negative ones.
using BigInt = boost::multiprecision::cpp_int;
using Address = std::array<std::uint8_t, 20>;

// The address written in `text` when the text is a valid address ("0x" and 40 hexadecimal digits,
// all lower case, all upper case or exactly the EIP-55 form); nothing otherwise.
[[nodiscard]] inline std::optional<Address> parseAddress(std::string_view text)
{
    Address address{};
    if (!crypto::isValidEvmAddress(text) || !crypto::parseEvmAddress(address, text))
        return std::nullopt;
    return address;
}

// "0x" and the EIP-55 mixed-case digits of `address`.
[[nodiscard]] inline std::string checksumAddress(const Address& address)
{
    return crypto::evmChecksumAddress(address);
}

} // namespace quorvel::evm
