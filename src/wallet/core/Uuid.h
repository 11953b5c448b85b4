#pragma once
// 128-bit identifiers with the canonical text form 8-4-4-4-12 in upper-case hexadecimal.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class Uuid {
public:
    Uuid() = default;
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : m_bytes(bytes) {}

    // A new random (version 4) identifier from the secure generator. Throws std::runtime_error
    // when the generator fails.
    [[nodiscard]] static Uuid random();

    // Reads 36 characters: hexadecimal digits of either case in groups of 8-4-4-4-12 joined by
    // "-". Nothing for any other text (braces, missing dashes, whitespace).
    [[nodiscard]] static std::optional<Uuid> fromString(std::string_view text);

    // Canonical text: upper-case digits, 8-4-4-4-12.
    [[nodiscard]] std::string toString() const;

    const std::array<std::uint8_t, 16>& bytes() const noexcept { return m_bytes; }

    bool operator==(const Uuid& other) const noexcept = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace quorvel
