/*
 * Converts between bytes and Base58 text by treating the input as one large number and changing
 * its base. Both directions use the same long multiplication over a buffer filled from the back,
 * with a count of the positions in use to keep the inner loop short. Leading zeros have no weight
 * in a number, so they are counted first and put back at the end.
 */
#include "wallet/core/Base58.h"

#include <array>

namespace quorvel::crypto {

namespace {

constexpr char kAlphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

// -1 marks characters outside the alphabet. The loop stops at 58 so that the string's closing NUL
// gets no entry.
constexpr std::array<std::int8_t, 128> makeReverse()
{
    std::array<std::int8_t, 128> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 58; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kReverse = makeReverse();

} // namespace

std::string base58Encode(std::span<const std::uint8_t> bytes)
{
    std::size_t zeros = 0;
    while (zeros < bytes.size() && bytes[zeros] == 0)
        ++zeros;
    // log(256)/log(58) < 1.38: enough base-58 digits for the rest.
    std::vector<std::uint8_t> digits((bytes.size() - zeros) * 138 / 100 + 1, 0);
    std::size_t used = 0;
    for (std::size_t i = zeros; i < bytes.size(); ++i) {
        unsigned carry = bytes[i];
        std::size_t j = 0;
        // Multiplies the digits so far by 256 and adds the new byte, going on through the used
        // digits even when the carry is zero. For bytes 1, 0 the digit 1 becomes 256 = 4 * 58 +
        // 24, so digits 4 and 24, "5R".
        for (auto it = digits.rbegin(); (carry != 0 || j < used) && it != digits.rend(); ++it, ++j) {
            carry += 256u * *it;
            *it = static_cast<std::uint8_t>(carry % 58);
            carry /= 58;
        }
        used = j;
    }
    auto it = digits.begin() + static_cast<std::ptrdiff_t>(digits.size() - used);
    while (it != digits.end() && *it == 0)
        ++it;
    std::string text(zeros, '1');
    text.reserve(zeros + static_cast<std::size_t>(digits.end() - it));
    for (; it != digits.end(); ++it)
        text.push_back(kAlphabet[*it]);
    return text;
}

bool base58Decode(std::vector<std::uint8_t>& out, std::string_view text, std::size_t maxTextLength)
{
    out.clear();
    // The work grows with the square of the length, so this limit bounds it.
    if (text.size() > maxTextLength)
        return false;
    std::size_t ones = 0;
    while (ones < text.size() && text[ones] == '1')
        ++ones;
    // log(58)/log(256) < 0.733
    std::vector<std::uint8_t> bytes((text.size() - ones) * 733 / 1000 + 1, 0);
    std::size_t used = 0;
    for (std::size_t i = ones; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The test against 128 comes first because the table has 128 entries. `out` is still empty
        // here; it is filled after the whole text has passed.
        if (c >= 128 || kReverse[c] < 0)
            return false;
        unsigned carry = static_cast<unsigned>(kReverse[c]);
        std::size_t j = 0;
        for (auto it = bytes.rbegin(); (carry != 0 || j < used) && it != bytes.rend(); ++it, ++j) {
            carry += 58u * *it;
            *it = static_cast<std::uint8_t>(carry & 0xff);
            carry >>= 8;
        }
        used = j;
    }
    auto it = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - used);
    while (it != bytes.end() && *it == 0)
        ++it;
    std::vector<std::uint8_t> result(ones, 0);
    result.insert(result.end(), it, bytes.end());
    out = std::move(result);
    return true;
}

} // namespace quorvel::crypto
