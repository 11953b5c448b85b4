/*
 * Converts between entropy and mnemonic words, and derives the seed from a mnemonic. Entropy
 * followed by the first bits of its SHA-256 is read as one bit string, highest bit first, and cut
 * into 11-bit groups that index the 2048 words; the way back rebuilds the bits and compares the
 * checksum. Both directions share one word list, parsed from the embedded text on first use. The
 * seed comes from the mnemonic's text, not from the entropy, so typed text should be normalised
 * before it is checked or turned into a seed.
 */
#include "wallet/core/Bip39.h"

#include "wallet/core/Hashes.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace quorvel::crypto {

namespace embedded {
extern const unsigned char bip39English[];
extern const std::size_t bip39EnglishSize;
} // namespace embedded

namespace {

// The views point into the embedded text, so no word is copied. The binary search in
// bip39EntropyFromMnemonic relies on the sort check. If the check throws, the static stays unset
// and the next call tries again.
const std::vector<std::string_view>& wordList()
{
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> list;
        const std::string_view text = bip39EnglishWordListText();
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                break;
            list.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // The embedded file is part of the build; a broken one is a packaging fault.
        if (list.size() != 2048 || !std::is_sorted(list.begin(), list.end()))
            throw std::logic_error("embedded BIP39 word list is damaged");
        return list;
    }();
    return words;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string_view bip39EnglishWordListText()
{
    return {reinterpret_cast<const char*>(embedded::bip39English), embedded::bip39EnglishSize};
}

std::span<const std::string_view> bip39EnglishWords()
{
    return wordList();
}

bool bip39MnemonicFromEntropy(SecureString& mnemonic, std::span<const std::uint8_t> entropy)
{
    mnemonic.clear();
    const std::size_t size = entropy.size();
    if (size < 16 || size > 32 || size % 4 != 0)
        return false;
    const auto checksum = sha256(entropy);
    // One checksum bit per 4 bytes: 16 bytes give 128 + 4 = 132 bits or 12 words, 32 bytes give
    // 256 + 8 = 264 bits or 24 words. The checksum thus fits in the one extra byte of `bits`.
    const std::size_t checksumBits = size / 4;
    const std::size_t totalBits = size * 8 + checksumBits;
    SecureBytes bits(size + 1);
    std::copy(entropy.begin(), entropy.end(), bits.begin());
    bits[size] = checksum[0];
    const auto& words = wordList();
    SecureString out;
    out.reserve(totalBits / 11 * 9);
    for (std::size_t w = 0; w < totalBits / 11; ++w) {
        unsigned index = 0;
        for (std::size_t b = 0; b < 11; ++b) {
            const std::size_t bit = w * 11 + b;
            // Bit 11, for example, is in byte 1 and is shifted right by 7 - 3 = 4.
            index = (index << 1) | ((bits[bit / 8] >> (7 - bit % 8)) & 1u);
        }
        if (w > 0)
            out.push_back(' ');
        out.append(words[index].data(), words[index].size());
        index = 0;
    }
    mnemonic = std::move(out);
    return true;
}

bool bip39EntropyFromMnemonic(SecureBytes& entropy, std::string_view mnemonic)
{
    entropy.clear();
    const auto& words = wordList();
    std::vector<std::uint16_t> indexes;
    indexes.reserve(24);
    std::size_t start = 0;
    while (true) {
        // With no further space the word runs to the end. A leading, trailing or double space
        // yields an empty word, which is refused below.
        const std::size_t end = std::min(mnemonic.find(' ', start), mnemonic.size());
        const std::string_view word = mnemonic.substr(start, end - start);
        const auto it = std::lower_bound(words.begin(), words.end(), word);
        if (word.empty() || it == words.end() || *it != word || indexes.size() == 24) {
            std::fill(indexes.begin(), indexes.end(), 0);
            return false;
        }
        indexes.push_back(static_cast<std::uint16_t>(it - words.begin()));
        if (end == mnemonic.size())
            break;
        start = end + 1;
    }
    const std::size_t count = indexes.size();
    if (count < 12 || count % 3 != 0) {
        std::fill(indexes.begin(), indexes.end(), 0);
        return false;
    }
    const std::size_t totalBits = count * 11;
    // For 12 words, 132 / 33 = 4 bits are checksum, leaving 128 bits or 16 bytes of entropy.
    const std::size_t checksumBits = totalBits / 33;
    const std::size_t entropyBytes = (totalBits - checksumBits) / 8;
    SecureBytes bits(entropyBytes + 1, 0);
    for (std::size_t w = 0; w < count; ++w) {
        for (std::size_t b = 0; b < 11; ++b) {
            const std::size_t bit = w * 11 + b;
            if ((indexes[w] >> (10 - b)) & 1u)
                bits[bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
        }
    }
    std::fill(indexes.begin(), indexes.end(), 0);
    const auto checksum = sha256(std::span<const std::uint8_t>(bits.data(), entropyBytes));
    // Selects the top checksumBits bits: for 4, 0xff00 >> 4 is 0x0ff0, whose low byte is 0xf0.
    const std::uint8_t mask = static_cast<std::uint8_t>(0xff00u >> checksumBits);
    if ((checksum[0] & mask) != (bits[entropyBytes] & mask))
        return false;
    // Drops the checksum byte, so that the result holds entropy alone.
    bits.resize(entropyBytes);
    entropy = std::move(bits);
    return true;
}

SecureString bip39NormalizeMnemonic(std::string_view text)
{
    SecureString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (isSpace(c)) {
            // A space is noted here and written when another character follows, so leading and
            // trailing whitespace vanish.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out.push_back(' ');
        pendingSpace = false;
        out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// The mnemonic is not checked here: any text gives a seed, and a single extra space or capital
// gives a different one.
bool bip39Seed(SecureArray<64>& seed64, std::string_view mnemonic, std::string_view passphrase)
{
    SecureString salt("mnemonic");
    salt.append(passphrase.data(), passphrase.size());
    return pbkdf2HmacSha512(
        seed64.span(), std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(mnemonic.data()), mnemonic.size()),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()), 2048);
}

} // namespace quorvel::crypto
