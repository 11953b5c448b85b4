#pragma once
// BIP39 mnemonics with the English word list (embedded in the library).

#include "wallet/core/SecureBytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::crypto {

// Text whose heap storage is wiped when freed (for mnemonics). Very short texts live inside the
// object itself and are not wiped; a mnemonic is always longer than that.
using SecureString = std::basic_string<char, std::char_traits<char>, SecureAllocator<char>>;

// The 2048 words of the English list, in list order (which is also sorted order).
[[nodiscard]] std::span<const std::string_view> bip39EnglishWords();
// The word list file exactly as embedded (one word per line, each ending in a line feed).
[[nodiscard]] std::string_view bip39EnglishWordListText();

// Mnemonic of `entropy` (16, 20, 24, 28 or 32 bytes): words joined by single spaces. False for any
// other length; `mnemonic` is then empty.
[[nodiscard]] bool bip39MnemonicFromEntropy(SecureString& mnemonic, std::span<const std::uint8_t> entropy);

// Entropy of a mnemonic in canonical form (lower-case English words joined by single spaces, 12,
// 15, 18, 21 or 24 of them, with a correct checksum). False for anything else (unknown word,
// wrong word count, bad checksum, other separators); `entropy` is then empty.
[[nodiscard]] bool bip39EntropyFromMnemonic(SecureBytes& entropy, std::string_view mnemonic);

// Canonical form of typed or pasted text: surrounding whitespace removed, runs of whitespace
// turned into one space, ASCII letters lower-cased. Does not check the words.
[[nodiscard]] SecureString bip39NormalizeMnemonic(std::string_view text);

// The 64-byte seed: PBKDF2-HMAC-SHA512(mnemonic, "mnemonic" + passphrase, 2048 rounds). Both texts
// are used as the UTF-8 bytes given (the English list and an empty or ASCII passphrase need no
// further normalisation). False on an OpenSSL failure; `seed64` is then zeros.
[[nodiscard]] bool bip39Seed(SecureArray<64>& seed64, std::string_view mnemonic, std::string_view passphrase);

} // namespace quorvel::crypto
