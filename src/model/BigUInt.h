#pragma once
// Arbitrary-precision integers for amounts in a token's smallest unit.
//
// BigUInt is a signed arbitrary-precision integer type used only for non-negative values; the
// helpers below refuse to produce negative ones.

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

using BigUInt = boost::multiprecision::cpp_int;

// Reads decimal digits only (no sign, no blanks). Nothing for any other text.
std::optional<BigUInt> bigUIntFromDecimal(std::string_view digits);
// Reads hexadecimal digits with an optional "0x" prefix ("0x" alone reads as 0). Nothing for any
// other text, or for a value of more decimal digits than a Decimal holds (Decimal::maxDigits).
std::optional<BigUInt> bigUIntFromHex(std::string_view text);
std::string bigUIntToDecimal(const BigUInt& value);
// Lower-case hexadecimal with "0x" and no leading zeros ("0x0" for zero).
std::string bigUIntToHex(const BigUInt& value);

} // namespace quorvel
