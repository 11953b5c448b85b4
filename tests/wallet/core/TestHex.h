/*
 * Converts between hex text, byte vectors, fixed-size arrays and spans; bad hex is recorded as a
 * non-fatal gtest failure, so the calling test keeps running.
 */
#pragma once
// Small helpers for writing byte vectors in tests.

#include "wallet/core/Hex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::test {

inline std::vector<std::uint8_t> bytes(std::string_view hex)
{
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(crypto::fromHex(out, hex)) << hex;
    return out;
}

template <std::size_t N>
inline std::array<std::uint8_t, N> array(std::string_view hex)
{
    std::array<std::uint8_t, N> out{};
    const auto v = bytes(hex);
    EXPECT_EQ(v.size(), N) << hex;
    // Both bounds are needed because the check above does not stop: short input leaves trailing
    // zeros, long input is cut at N.
    for (std::size_t i = 0; i < N && i < v.size(); ++i)
        out[i] = v[i];
    return out;
}

inline std::span<const std::uint8_t> text(std::string_view s)
{
    // The span borrows the characters, so the string behind s must outlive it.
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string hex(std::span<const std::uint8_t> b)
{
    return crypto::toHex(b);
}

} // namespace quorvel::test
