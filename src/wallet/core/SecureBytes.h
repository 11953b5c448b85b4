#pragma once
// Buffers for secret bytes (entropy, seeds, private keys, derived keys) that wipe their memory
// with OPENSSL_cleanse before it is given back, so secrets do not linger in freed memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quorvel::crypto {

// Overwrites `size` bytes at `data` with zeros in a way the compiler may not optimise away.
void secureWipe(void* data, std::size_t size) noexcept;

// Allocator that wipes every block before releasing it (also on vector growth).
template <typename T>
struct SecureAllocator {
    using value_type = T;

    SecureAllocator() noexcept = default;
    template <typename U>
    SecureAllocator(const SecureAllocator<U>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count) { return std::allocator<T>{}.allocate(count); }
    void deallocate(T* pointer, std::size_t count) noexcept
    {
        secureWipe(pointer, count * sizeof(T));
        std::allocator<T>{}.deallocate(pointer, count);
    }

    template <typename U>
    bool operator==(const SecureAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Variable-length secret bytes. The heap block is wiped when it is freed or reallocated.
using SecureBytes = std::vector<std::uint8_t, SecureAllocator<std::uint8_t>>;

// Fixed-size secret bytes held inline; wiped on destruction. Converts to fixed-extent spans so it
// can be passed wherever a `std::span<const std::uint8_t, N>` is expected.
template <std::size_t N>
class SecureArray {
public:
    SecureArray() noexcept { m_bytes.fill(0); }
    SecureArray(const SecureArray& other) noexcept = default;
    SecureArray& operator=(const SecureArray& other) noexcept = default;
    ~SecureArray() { wipe(); }

    static constexpr std::size_t size() noexcept { return N; }
    std::uint8_t* data() noexcept { return m_bytes.data(); }
    const std::uint8_t* data() const noexcept { return m_bytes.data(); }
    std::uint8_t& operator[](std::size_t i) noexcept { return m_bytes[i]; }
    const std::uint8_t& operator[](std::size_t i) const noexcept { return m_bytes[i]; }
    std::uint8_t* begin() noexcept { return m_bytes.data(); }
    std::uint8_t* end() noexcept { return m_bytes.data() + N; }
    const std::uint8_t* begin() const noexcept { return m_bytes.data(); }
    const std::uint8_t* end() const noexcept { return m_bytes.data() + N; }

    std::span<std::uint8_t, N> span() noexcept { return std::span<std::uint8_t, N>(m_bytes); }
    std::span<const std::uint8_t, N> span() const noexcept { return std::span<const std::uint8_t, N>(m_bytes); }
    operator std::span<std::uint8_t, N>() noexcept { return span(); }
    operator std::span<const std::uint8_t, N>() const noexcept { return span(); }
    operator std::span<const std::uint8_t>() const noexcept { return span(); }

    // Sets every byte to zero.
    void wipe() noexcept { secureWipe(m_bytes.data(), N); }

    bool operator==(const SecureArray& other) const noexcept { return m_bytes == other.m_bytes; }

private:
    std::array<std::uint8_t, N> m_bytes;
};

// Constant-time comparison of two byte strings of equal length; false when the lengths differ.
[[nodiscard]] bool constantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) noexcept;

} // namespace quorvel::crypto
