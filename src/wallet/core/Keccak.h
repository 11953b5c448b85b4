#pragma once
// Keccak-256 as used by Ethereum: the original Keccak padding (0x01), not SHA3-256 (0x06).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace quorvel::crypto {

using Hash256 = std::array<std::uint8_t, 32>;

// Keccak-256 of `data`. Never fails.
[[nodiscard]] Hash256 keccak256(std::span<const std::uint8_t> data);
// Keccak-256 of the bytes of `text` (taken as they are; UTF-8 for text).
[[nodiscard]] Hash256 keccak256(std::string_view text);

// Incremental Keccak-256 for input that arrives in pieces.
class Keccak256Hasher {
public:
    Keccak256Hasher();
    ~Keccak256Hasher();
    Keccak256Hasher(const Keccak256Hasher&) = delete;
    Keccak256Hasher& operator=(const Keccak256Hasher&) = delete;

    void update(std::span<const std::uint8_t> data);
    void update(std::string_view text);
    // Returns the digest and starts over with empty input.
    [[nodiscard]] Hash256 finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace quorvel::crypto
