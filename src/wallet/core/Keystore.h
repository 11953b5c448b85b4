#pragma once
// The installation's wallet document: BIP39 entropy encrypted under the wallet password (scrypt,
// AES-128-CTR, Keccak-256 MAC, in the manner of Web3 Secret Storage v3), plus the per-agent
// derivations (addresses of each account index and, optionally, that index's private keys
// encrypted under a key made from the wallet id and the index).

#include "wallet/core/SecureBytes.h"
#include "wallet/core/Uuid.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The keystore's error kinds, in their fixed order.
class KeystoreError : public std::exception {
public:
    enum class Kind {
        noEntropy,
        keyDerivation,
        aes,
        alreadyExists,
        invalidPrivateKey,
        invalidMnemonics,
        invalidPassword,
        invalidJSON,
    };

    explicit KeystoreError(Kind kind) noexcept : m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }
    // The generic description of an error that carries no message of its own, naming the kind
    // by its position: "The operation couldn’t be completed. (Keystore.Error error 6.)".
    const char* what() const noexcept override;

    bool operator==(const KeystoreError& other) const noexcept { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

struct KeystoreDerivation {
    std::int64_t index = 0;
    std::vector<std::string> addresses;
    std::optional<std::vector<std::vector<std::uint8_t>>> ciphertexts;

    bool operator==(const KeystoreDerivation&) const = default;
};

struct KeystoreCryptoCipherParams {
    std::vector<std::uint8_t> iv;

    bool operator==(const KeystoreCryptoCipherParams&) const = default;
};

struct KeystoreCryptoKDFParams {
    std::vector<std::uint8_t> salt;
    std::int64_t dklen = 32;
    std::int64_t n = 2048;
    std::int64_t p = 1;
    std::int64_t r = 6;

    bool operator==(const KeystoreCryptoKDFParams&) const = default;
};

struct KeystoreCrypto {
    std::vector<std::uint8_t> ciphertext;
    KeystoreCryptoCipherParams cipherparams;
    std::string kdf;
    KeystoreCryptoKDFParams kdfparams;
    std::vector<std::uint8_t> mac;
    std::string cipher;

    bool operator==(const KeystoreCrypto&) const = default;
};

class Keystore {
public:
    using Error = KeystoreError;

    // Limits on stored scrypt numbers: documents asking for more are refused (as a wrong
    // password) instead of exhausting memory or time. The system writes n 2048, r 6, p 1.
    static constexpr std::uint64_t kMaxScryptMemory = 256ull << 20;
    static constexpr std::uint64_t kMaxScryptWork = 1ull << 22; // n·r·p
    static constexpr std::int64_t kMaxDklen = 1024;

    Keystore(Uuid id, std::int64_t timestamp, KeystoreCrypto crypto, std::optional<std::vector<KeystoreDerivation>> derivations);

    const Uuid& id() const noexcept { return m_id; }
    std::int64_t timestamp() const noexcept { return m_timestamp; }
    const std::optional<std::vector<KeystoreDerivation>>& derivations() const noexcept { return m_derivations; }
    const KeystoreCrypto& crypto() const noexcept { return m_crypto; }

    // New keystore for `entropy` under `password`: fresh 32-byte salt, scrypt n 2048 r 6 p 1
    // dklen 32, empty derivation list. Throws noEntropy, keyDerivation or aes.
    [[nodiscard]] static Keystore create(const Uuid& id, std::int64_t creationTime, std::string_view password,
                                         std::span<const std::uint8_t> entropy);

    // New keystore for `entropy` with the given key-derivation numbers and a fresh IV. Throws
    // keyDerivation (no derived key), noEntropy (no IV) or aes.
    [[nodiscard]] static Keystore encrypt(std::string_view password, const Uuid& id, std::int64_t timestamp,
                                          std::span<const std::uint8_t> entropy, const KeystoreCryptoKDFParams& kdfparams);

    // scrypt(password, salt, n, r, p, dklen); nothing when the numbers are refused or scrypt fails.
    [[nodiscard]] static std::optional<crypto::SecureBytes> scryptKey(std::string_view password,
                                                                      const KeystoreCryptoKDFParams& kdfparams);

    // The entropy, after checking the MAC. Throws invalidPassword for a wrong password, a wrong
    // MAC, refused scrypt numbers, or a derived key shorter than 16 bytes.
    [[nodiscard]] crypto::SecureBytes decryptEntropy(std::string_view password) const;

    // Records the addresses of `index` and, when `privateKeys` is given and not empty, each key
    // encrypted under the index's derivation key. Replaces the first derivation of that index in
    // place, else appends. Throws keyDerivation when the counts differ; changes nothing then.
    void setDerivation(std::int64_t index, const std::vector<std::string>& addresses,
                       const std::optional<std::vector<crypto::SecureBytes>>& privateKeys);

    // The stored private key of `address` (exact text, e.g. "eip155:0x…") at `index`. Throws
    // keyDerivation when there is no such derivation, no keys, a count mismatch or no such address.
    [[nodiscard]] crypto::SecureBytes derivationPrivateKey(std::int64_t index, std::string_view address) const;

    // Reads a keystore document. Throws invalidJSON for malformed JSON, a missing required member,
    // a wrong type or an id that is not a UUID.
    [[nodiscard]] static Keystore fromJSON(std::string_view json);

    // The compact JSON document, members in their fixed order.
    [[nodiscard]] std::string jsonData() const;
    // The JSON text, or empty text when it cannot be encoded.
    [[nodiscard]] std::string description() const;

    // Key and IV that encrypt the stored private keys of `index`: Keccak-256 of the upper-case id,
    // "-" and the index in decimal; bytes 0-15 are the key, 16-31 the IV.
    [[nodiscard]] static crypto::SecureArray<32> derivationKey(const Uuid& id, std::int64_t index);

    // Lenient reader of stored hex: either case, an optional "0x"; any other character gives no
    // bytes; an odd final digit becomes a byte of its own.
    [[nodiscard]] static std::vector<std::uint8_t> readHex(std::string_view text);

private:
    Uuid m_id;
    std::int64_t m_timestamp = 0;
    std::optional<std::vector<KeystoreDerivation>> m_derivations;
    KeystoreCrypto m_crypto;
};

} // namespace quorvel
