#pragma once
// secp256k1 keys and recoverable ECDSA signatures (libsecp256k1 with its recovery module).
//
// Every function writes its outputs only through the spans it is given, outputs first. On failure
// the outputs hold zeros (a recovery id of -1). Signatures are deterministic (RFC 6979, no added
// randomness) and always low-S.

#include <cstdint>
#include <span>

namespace quorvel::crypto {

// True when `seckey32` is a valid secret key (not zero, below the group order).
[[nodiscard]] bool secp256k1SecretKeyIsValid(std::span<const std::uint8_t, 32> seckey32) noexcept;

// Uncompressed public key 0x04 || X || Y of `seckey32`. False for an invalid secret key.
[[nodiscard]] bool secp256k1PublicKey(std::span<std::uint8_t, 65> pubkey65, std::span<const std::uint8_t, 32> seckey32) noexcept;

// Compressed public key (0x02/0x03 || X) of `seckey32`. False for an invalid secret key.
[[nodiscard]] bool secp256k1PublicKeyCompressed(std::span<std::uint8_t, 33> pubkey33,
                                                std::span<const std::uint8_t, 32> seckey32) noexcept;

// Compressed form of a serialized public key (33 or 65 bytes). False when it does not parse.
[[nodiscard]] bool secp256k1CompressPublicKey(std::span<std::uint8_t, 33> pubkey33,
                                              std::span<const std::uint8_t> pubkey) noexcept;

// seckey32 := (seckey32 + tweak32) mod n, as BIP32 child derivation needs. False (and seckey32
// zeroed) when tweak32 is not below the group order or the sum is zero.
[[nodiscard]] bool secp256k1SecretKeyTweakAdd(std::span<std::uint8_t, 32> seckey32,
                                              std::span<const std::uint8_t, 32> tweak32) noexcept;

// Recoverable signature of `msghash32` with `seckey32`: r || s (big-endian, 32 bytes each) and
// the recovery id 0..3. False for an invalid secret key.
[[nodiscard]] bool secp256k1SignRecoverable(std::span<std::uint8_t, 64> signature64, int& recid,
                                            std::span<const std::uint8_t, 32> msghash32,
                                            std::span<const std::uint8_t, 32> seckey32) noexcept;

// Uncompressed public key that produced `signature64` (r || s) with `recid` over `msghash32`.
// False when the signature or recovery id is invalid.
[[nodiscard]] bool secp256k1Recover(std::span<std::uint8_t, 65> pubkey65, std::span<const std::uint8_t, 64> signature64,
                                    int recid, std::span<const std::uint8_t, 32> msghash32) noexcept;

} // namespace quorvel::crypto
