#pragma once
// The installation's loaded wallet: the keystore and what it gives per agent account index (the
// agent id): the EVM account at m/44'/60'/0'/0/<index> and the Solana account at
// m/44'/501'/<index>'/0'. The keystore lives in one secret item (the WalletSecretItem the wallet
// was made or loaded with) as the Base64 text of its compact JSON document.
//
// Main thread only. Operations that change the stored item are tasks: they finish when the item
// is written and throw SecretStoreError when it could not be; the wallet in memory then stays as
// it was before the call. Keystore failures throw KeystoreError.

#include "wallet/WalletChainType.h"
#include "wallet/WalletSecretItem.h"
#include "wallet/core/Keystore.h"
#include "wallet/core/SecureBytes.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quorvel {

class Wallet;
using WalletPtr = std::shared_ptr<Wallet>;

class Wallet {
public:
    // A wallet over `keystore` whose item is `item`; nothing is written.
    Wallet(Keystore keystore, WalletSecretItem item);

    const Keystore& keystore() const { return m_keystore; }
    // The secret item the wallet writes to.
    const WalletSecretItem& secretItem() const { return m_item; }
    // The keystore id in canonical text; two wallets are equal when their ids are.
    QString identity() const;
    bool operator==(const Wallet& other) const { return m_keystore.id() == other.m_keystore.id(); }

    // A new wallet from a mnemonic (whitespace and letter case of typed text are normalised; the
    // words, their count and the checksum are checked: invalidMnemonics). Unless skipDerivation is
    // set, the accounts of `index` are derived and recorded without keys. `item` is written
    // before the wallet is returned; a write failure throws SecretStoreError and gives no wallet.
    static QCoro::Task<WalletPtr> create(QString password, QString mnemonics, std::optional<std::int64_t> index,
                                         bool skipDerivation, WalletSecretItem item);

    // Derives both accounts of `index` from `entropy` and records their addresses (and with
    // storeKeys their private keys, encrypted) in the keystore, replacing an earlier record of
    // the index, then writes the item. invalidPrivateKey for a failed derivation or an index
    // outside 0 ... 2^31-1.
    QCoro::Task<void> deriveAccounts(std::int64_t index, const crypto::SecureBytes& entropy, bool storeKeys);

    // The private key of `index` on a chain: 32 bytes for EVM, 64 (seed || public key) for
    // Solana. invalidPassword for a wrong password, invalidPrivateKey for a failed derivation or
    // an index out of range.
    crypto::SecureBytes privateKey(WalletChainType chainType, std::int64_t index, const QString& password) const;
    // privateKey() worked out on a worker thread, so that the password's scrypt (slow on purpose)
    // never stalls the main thread; the result comes back on the main thread.
    QCoro::Task<crypto::SecureBytes> privateKeyInBackground(WalletChainType chainType, std::int64_t index,
                                                            QString password) const;
    // The keystore's entropy, decrypted with the password on a worker thread. Throws KeystoreError.
    QCoro::Task<crypto::SecureBytes> decryptEntropyInBackground(QString password) const;

    // The recorded address of `index` without its "eip155:"/"solana:" prefix; nothing when the
    // index has no record or no address of that chain.
    std::optional<QString> address(WalletChainType chainType, std::int64_t index) const;
    // The recorded address text with its prefix, as stored.
    std::optional<QString> chainAddress(WalletChainType chainType, std::int64_t index) const;
    // True when the index's record holds a key for each address (or holds neither).
    bool hasDerivation(std::int64_t index) const;

    static QString derivationPath(WalletChainType chainType, std::int64_t index);
    // True when `address` is valid for the chain family of `chainId` (tested exactly as given).
    static bool isValidAddress(const QString& address, const QString& chainId);

    // The value of the secret item: standard Base64 (no line breaks) of the compact JSON.
    QString keychainText() const;
    // A wallet (kept in `item`) from the item's text; nothing when it is not Base64 of a readable
    // keystore.
    static WalletPtr fromKeychainText(const QString& text, WalletSecretItem item);

    // Writes the wallet's item. Throws SecretStoreError.
    QCoro::Task<void> save() const;
    // Reads `item`: nothing when there is none or its content is unreadable. Throws
    // SecretStoreError when the store itself cannot be read, so that a locked or missing Secret
    // Service is not mistaken for "no wallet" (and a stored wallet never overwritten by a new one).
    static QCoro::Task<WalletPtr> load(WalletSecretItem item);
    // Removes `item`. Throws SecretStoreError when it could not be removed.
    static QCoro::Task<void> remove(WalletSecretItem item);

private:
    void deriveInMemory(std::int64_t index, const crypto::SecureBytes& entropy, bool storeKeys);

    // Tells an operation suspended on the secret store whether its wallet still exists; each
    // wallet (a copy too) has its own.
    struct Lifetime {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        Lifetime() = default;
        Lifetime(const Lifetime&) : Lifetime() {}
        Lifetime& operator=(const Lifetime&) { return *this; }
        ~Lifetime() { *alive = false; }
    };

    Keystore m_keystore;
    WalletSecretItem m_item;
    Lifetime m_lifetime;
};

size_t qHash(const Wallet& wallet, size_t seed = 0);

} // namespace quorvel
