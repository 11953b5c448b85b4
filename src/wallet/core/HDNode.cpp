/*
 * Turns a seed into private keys along a path of child indexes, for secp256k1 and for Ed25519.
 * Each step runs one HMAC-SHA512 whose 64-byte result gives the key material in its left half and
 * the chain code in its right half, and that chain code keys the HMAC of the next step. A path
 * written as text goes through parseDerivationPath first; the two path functions then walk the
 * indexes with a single node that is parent and child at once. A failed step leaves that node
 * zeroed.
 */
#include "wallet/core/HDNode.h"

#include "wallet/core/Hashes.h"
#include "wallet/core/Secp256k1.h"

#include <algorithm>
#include <cstring>

namespace quorvel::crypto {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void split(HDNode& node, const SecureArray<64>& mac)
{
    std::memcpy(node.key.data(), mac.data(), 32);
    std::memcpy(node.chainCode.data(), mac.data() + 32, 32);
}

void clear(HDNode& node)
{
    node.key.wipe();
    node.chainCode.wipe();
}

// Big-endian, as both derivation schemes hash it: 0x8000002C becomes the bytes 80 00 00 2C.
void putIndex(std::uint8_t* out, std::uint32_t index)
{
    out[0] = static_cast<std::uint8_t>(index >> 24);
    out[1] = static_cast<std::uint8_t>(index >> 16);
    out[2] = static_cast<std::uint8_t>(index >> 8);
    out[3] = static_cast<std::uint8_t>(index);
}

} // namespace

bool parseDerivationPath(std::vector<std::uint32_t>& path, std::string_view text)
{
    path.clear();
    if (text.empty() || text[0] != 'm')
        return false;
    text.remove_prefix(1);
    // Components are collected here and moved into path only at the end, so a failure halfway
    // leaves path empty. "m" alone skips the loop and succeeds with no indexes.
    std::vector<std::uint32_t> result;
    while (!text.empty()) {
        if (text[0] != '/')
            return false;
        text.remove_prefix(1);
        std::size_t end = 0;
        while (end < text.size() && text[end] != '/')
            ++end;
        std::string_view part = text.substr(0, end);
        text.remove_prefix(end);
        bool hardened = false;
        if (!part.empty() && (part.back() == '\'' || part.back() == 'h' || part.back() == 'H')) {
            hardened = true;
            part.remove_suffix(1);
        }
        // A trailing slash, as in "m/44/", arrives here as an empty component. Ten digits are
        // enough for 2147483647, and the limit keeps value below 10^10, so the 64-bit sum cannot
        // overflow.
        if (part.empty() || part.size() > 10)
            return false;
        std::uint64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (value >= kHardenedOffset)
            return false;
        // The range test leaves the top bit free for the mark: 44' becomes 44 | 0x80000000 =
        // 0x8000002C.
        result.push_back(static_cast<std::uint32_t>(value) | (hardened ? kHardenedOffset : 0));
    }
    path = std::move(result);
    return true;
}

bool bip32MasterNode(HDNode& node, std::span<const std::uint8_t> seed)
{
    const SecureArray<64> mac = hmacSha512(bytesOf("Bitcoin seed"), seed);
    split(node, mac);
    if (!secp256k1SecretKeyIsValid(node.key)) {
        clear(node);
        return false;
    }
    return true;
}

bool bip32ChildNode(HDNode& child, const HDNode& parent, std::uint32_t index)
{
    // 33 bytes of key and 4 of index. A hardened child hashes a zero byte and the secret key, an
    // ordinary one the compressed public key.
    SecureArray<37> data;
    if (index >= kHardenedOffset) {
        data[0] = 0;
        std::memcpy(data.data() + 1, parent.key.data(), 32);
    } else {
        std::array<std::uint8_t, 33> pub{};
        if (!secp256k1PublicKeyCompressed(pub, parent.key)) {
            clear(child);
            return false;
        }
        std::memcpy(data.data(), pub.data(), 33);
    }
    putIndex(data.data() + 33, index);
    const SecureArray<64> mac = hmacSha512(parent.chainCode, data);
    // The sum is built in a copy because child may be parent: nothing is written to child until
    // parent has been read for the last time.
    SecureArray<32> key = parent.key;
    const std::span<const std::uint8_t, 32> tweak(mac.data(), 32);
    if (!secp256k1SecretKeyTweakAdd(key, tweak)) {
        clear(child);
        return false;
    }
    child.key = key;
    std::memcpy(child.chainCode.data(), mac.data() + 32, 32);
    return true;
}

bool bip32DerivePath(HDNode& node, std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path)
{
    if (!bip32MasterNode(node, seed))
        return false;
    for (std::uint32_t index : path) {
        if (!bip32ChildNode(node, node, index))
            return false;
    }
    return true;
}

void slip10Ed25519MasterNode(HDNode& node, std::span<const std::uint8_t> seed)
{
    split(node, hmacSha512(bytesOf("ed25519 seed"), seed));
}

bool slip10Ed25519ChildNode(HDNode& child, const HDNode& parent, std::uint32_t index)
{
    if (index < kHardenedOffset) {
        clear(child);
        return false;
    }
    SecureArray<37> data;
    data[0] = 0;
    std::memcpy(data.data() + 1, parent.key.data(), 32);
    putIndex(data.data() + 33, index);
    // The HMAC is complete before split writes, so child may be parent here too. The left half is
    // the new key itself, with no addition as in BIP32.
    split(child, hmacSha512(parent.chainCode, data));
    return true;
}

bool slip10Ed25519DerivePath(HDNode& node, std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path)
{
    slip10Ed25519MasterNode(node, seed);
    for (std::uint32_t index : path) {
        if (!slip10Ed25519ChildNode(node, node, index))
            return false;
    }
    return true;
}

} // namespace quorvel::crypto
