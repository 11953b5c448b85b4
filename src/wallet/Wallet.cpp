/*
 * Creates, stores, reloads and uses a wallet whose EVM and Solana accounts both come from one
 * encrypted entropy. create turns the words into entropy and the entropy into a keystore,
 * deriveInMemory records addresses for an index, save writes the keystore as text, and load reads
 * it back through fromKeychainText. Private keys are not taken from those records:
 * privateKeyOfKeystore decrypts the entropy and derives the key anew for each request. The
 * background methods do this on a worker thread with a copy of the keystore.
 */
#include "wallet/Wallet.h"

#include "model/OffMainThread.h"
#include "platform/SecretStore.h"
#include "wallet/core/Accounts.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/SolanaAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>

#include <exception>
#include <functional>

namespace quorvel {

using crypto::SecureArray;
using crypto::SecureBytes;

namespace {

using Kind = KeystoreError::Kind;

// UTF-8 of a password, wiped when it goes out of scope.
class Utf8Secret {
public:
    explicit Utf8Secret(const QString& text) : m_bytes(text.toUtf8()) {}
    // The wipe reaches the real bytes only while m_bytes shares them with no other QByteArray,
    // since data() detaches a shared one and the wipe would hit the fresh copy. That is why
    // copying is deleted.
    ~Utf8Secret() { crypto::secureWipe(m_bytes.data(), static_cast<std::size_t>(m_bytes.size())); }
    Utf8Secret(const Utf8Secret&) = delete;
    Utf8Secret& operator=(const Utf8Secret&) = delete;

    // The view points into m_bytes and must not outlive this object.
    std::string_view view() const { return {m_bytes.constData(), static_cast<std::size_t>(m_bytes.size())}; }

private:
    QByteArray m_bytes;
};

// BIP-39 computes the seed from the words, not from the entropy, so the words are rebuilt first.
SecureArray<64> seedFromEntropy(const SecureBytes& entropy)
{
    crypto::SecureString mnemonic;
    SecureArray<64> seed;
    if (!crypto::bip39MnemonicFromEntropy(mnemonic, entropy) || !crypto::bip39Seed(seed, mnemonic, ""))
        throw KeystoreError(Kind::invalidPrivateKey);
    return seed;
}

// Declared here because the Wallet methods call it before its definition, which stands in the
// second unnamed namespace below; both are the same namespace.
SecureBytes privateKeyOfKeystore(const Keystore& keystore, WalletChainType chainType, std::int64_t index,
                                 const QString& password);

// The colon belongs to the prefix, so that a search for one chain type cannot match a longer name
// that starts alike.
std::string prefixOf(WalletChainType type)
{
    return rawValue(type).toStdString() + ":";
}

} // namespace

Wallet::Wallet(Keystore keystore, WalletSecretItem item) : m_keystore(std::move(keystore)), m_item(std::move(item))
{
}

QString Wallet::identity() const
{
    return QString::fromStdString(m_keystore.id().toString());
}

size_t qHash(const Wallet& wallet, size_t seed)
{
    // Hashes the id that operator== compares, so equal wallets get equal hashes.
    return qHash(wallet.identity(), seed);
}

QCoro::Task<WalletPtr> Wallet::create(QString password, QString mnemonics, std::optional<std::int64_t> index, bool skipDerivation,
                                      WalletSecretItem item)
{
    SecureBytes entropy;
    {
        // The inner block wipes these words before the coroutine first suspends; otherwise they
        // would stay in its frame throughout the scrypt. simplified() trims the ends and joins
        // runs of whitespace into one space.
        const Utf8Secret words(mnemonics.simplified().toLower());
        const auto canonical = crypto::bip39NormalizeMnemonic(words.view());
        if (!crypto::bip39EntropyFromMnemonic(entropy, {canonical.data(), canonical.size()}))
            throw KeystoreError(Kind::invalidMnemonics);
    }
    // The password's scrypt runs on a worker thread.
    std::function<Keystore()> build = [password, entropy, created = QDateTime::currentSecsSinceEpoch()] {
        const Utf8Secret secret(password);
        return Keystore::create(Uuid::random(), created, secret.view(), entropy);
    };
    WalletPtr wallet = std::make_shared<Wallet>(co_await runOffMainThread(std::move(build)), std::move(item));
    // Only addresses are recorded here, so hasDerivation stays false for this index until
    // deriveAccounts stores the keys too.
    if (!skipDerivation && index)
        wallet->deriveInMemory(*index, entropy, false);
    co_await wallet->save();
    co_return wallet;
}

void Wallet::deriveInMemory(std::int64_t index, const SecureBytes& entropy, bool storeKeys)
{
    const auto seed = seedFromEntropy(entropy);
    crypto::EvmAccount evm;
    crypto::SolanaAccount solana;
    // Both accounts are derived before the keystore is touched, so a failure on either chain
    // leaves no half-filled record.
    if (!crypto::deriveEvmAccount(evm, seed, index) || !crypto::deriveSolanaAccount(solana, seed, index))
        throw KeystoreError(Kind::invalidPrivateKey);
    const std::vector<std::string> addresses = {
        prefixOf(WalletChainType::eip155) + evm.checksumAddress,
        prefixOf(WalletChainType::solana) + solana.address,
    };
    // Without storeKeys this stays nullopt, not an empty list. When filled, the keys follow the
    // order of the addresses: EVM first, then Solana.
    std::optional<std::vector<SecureBytes>> keys;
    if (storeKeys) {
        keys.emplace();
        keys->emplace_back(evm.privateKey.begin(), evm.privateKey.end());
        keys->emplace_back(solana.secretKey.begin(), solana.secretKey.end());
    }
    m_keystore.setDerivation(index, addresses, keys);
}

QCoro::Task<void> Wallet::deriveAccounts(std::int64_t index, const SecureBytes& entropy, bool storeKeys)
{
    // The wallet may be released while the write is pending; it is touched afterwards only when
    // it still exists.
    const std::shared_ptr<bool> alive = m_lifetime.alive;
    // Taken before deriveInMemory changes the keystore. Like the alive flag, this copy lives in
    // the coroutine frame and remains valid if the wallet goes away.
    const Keystore previous = m_keystore;
    // Reads entropy before the first suspension, so the caller's reference is not needed while the
    // write is pending.
    deriveInMemory(index, entropy, storeKeys);
    try {
        co_await save();
    } catch (...) {
        // Not stored: keep memory and the stored item alike.
        if (*alive)
            m_keystore = previous;
        // Rethrown even when the wallet is gone, so the caller still learns that the write failed.
        throw;
    }
}

SecureBytes Wallet::privateKey(WalletChainType chainType, std::int64_t index, const QString& password) const
{
    return privateKeyOfKeystore(m_keystore, chainType, index, password);
}

QCoro::Task<SecureBytes> Wallet::privateKeyInBackground(WalletChainType chainType, std::int64_t index, QString password) const
{
    // The worker gets its own copy: the wallet may change or go while it runs.
    std::function<SecureBytes()> work = [keystore = m_keystore, chainType, index, password] {
        return privateKeyOfKeystore(keystore, chainType, index, password);
    };
    co_return co_await runOffMainThread(std::move(work));
}

// Gives the entropy that deriveAccounts takes, for recording accounts after creation.
QCoro::Task<SecureBytes> Wallet::decryptEntropyInBackground(QString password) const
{
    std::function<SecureBytes()> work = [keystore = m_keystore, password] {
        const Utf8Secret secret(password);
        return keystore.decryptEntropy(secret.view());
    };
    co_return co_await runOffMainThread(std::move(work));
}

namespace {

SecureBytes privateKeyOfKeystore(const Keystore& keystore, WalletChainType chainType, std::int64_t index, const QString& password)
{
    SecureBytes entropy;
    {
        // The block limits the password's UTF-8 copy to the decryption; it is wiped before the
        // seed is worked out.
        const Utf8Secret secret(password);
        entropy = keystore.decryptEntropy(secret.view());
    }
    const auto seed = seedFromEntropy(entropy);
    switch (chainType) {
    case WalletChainType::eip155: {
        crypto::EvmAccount account;
        if (!crypto::deriveEvmAccount(account, seed, index))
            throw KeystoreError(Kind::invalidPrivateKey);
        return SecureBytes(account.privateKey.begin(), account.privateKey.end());
    }
    case WalletChainType::solana: {
        crypto::SolanaAccount account;
        if (!crypto::deriveSolanaAccount(account, seed, index))
            throw KeystoreError(Kind::invalidPrivateKey);
        return SecureBytes(account.secretKey.begin(), account.secretKey.end());
    }
    }
    // Reached only for a value outside the cases above. Having no default lets the compiler warn
    // when a new chain type lacks a case.
    throw KeystoreError(Kind::invalidPrivateKey);
}

} // namespace

std::optional<QString> Wallet::chainAddress(WalletChainType chainType, std::int64_t index) const
{
    const auto& derivations = m_keystore.derivations();
    if (!derivations)
        return std::nullopt;
    const std::string prefix = prefixOf(chainType);
    for (const auto& derivation : *derivations) {
        if (derivation.index != index)
            continue;
        for (const auto& address : derivation.addresses) {
            // rfind with position 0 tests only the start of the text, so this is a "starts with"
            // check.
            if (address.rfind(prefix, 0) == 0)
                return QString::fromStdString(address);
        }
        // The first record of the index decides; later records are not searched when it lacks this
        // chain.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> Wallet::address(WalletChainType chainType, std::int64_t index) const
{
    const auto full = chainAddress(chainType, index);
    if (!full)
        return std::nullopt;
    // chainAddress matched a prefix ending in a colon, so one is present: in "solana:ABC" it is at
    // 6, and the text from 7 on is "ABC".
    return full->mid(full->lastIndexOf(u':') + 1);
}

bool Wallet::hasDerivation(std::int64_t index) const
{
    const auto& derivations = m_keystore.derivations();
    if (!derivations)
        return false;
    for (const auto& derivation : *derivations) {
        if (derivation.index != index)
            continue;
        // Two addresses with two ciphertexts give true, two with one give false. With no
        // ciphertexts at all, only a record without addresses counts as complete.
        if (derivation.ciphertexts)
            return derivation.ciphertexts->size() == derivation.addresses.size();
        return derivation.addresses.empty();
    }
    return false;
}

QString Wallet::derivationPath(WalletChainType chainType, std::int64_t index)
{
    switch (chainType) {
    case WalletChainType::eip155: return QString::fromStdString(crypto::evmDerivationPath(index));
    case WalletChainType::solana: return QString::fromStdString(crypto::solanaDerivationPath(index));
    }
    return {};
}

bool Wallet::isValidAddress(const QString& address, const QString& chainId)
{
    // An unknown chain id makes the address invalid instead of raising an error.
    const auto type = walletChainTypeFromRawValue(chainId);
    if (!type)
        return false;
    const QByteArray text = address.toUtf8();
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    switch (*type) {
    case WalletChainType::eip155: return crypto::isValidEvmAddress(view);
    case WalletChainType::solana: return crypto::isValidSolanaAddress(view);
    }
    return false;
}

QString Wallet::keychainText() const
{
    return QString::fromLatin1(QByteArray::fromStdString(m_keystore.jsonData()).toBase64());
}

WalletPtr Wallet::fromKeychainText(const QString& text, WalletSecretItem item)
{
    // Strict decoding refuses damaged text, where the default would skip illegal characters and
    // decode the rest. A character outside Latin-1 becomes "?" in toLatin1(), which is not Base64
    // either.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return nullptr;
    try {
        const QByteArray& json = decoded.decoded;
        return std::make_shared<Wallet>(
            Keystore::fromJSON(std::string_view(json.constData(), static_cast<std::size_t>(json.size()))), std::move(item));
    } catch (const KeystoreError&) {
        // Only keystore errors mean "unreadable"; other exceptions pass on to the caller.
        return nullptr;
    }
}

QCoro::Task<void> Wallet::save() const
{
    // The write works on copies, so it does not depend on the wallet outliving it.
    const WalletSecretItem item = m_item;
    // The text is made when save() is called, so a keystore change during the write needs another
    // save.
    co_await item.store.write(item.name, keychainText());
}

QCoro::Task<WalletPtr> Wallet::load(WalletSecretItem item)
{
    const auto text = co_await item.store.read(item.name);
    if (!text)
        co_return WalletPtr();
    co_return fromKeychainText(*text, std::move(item));
}

QCoro::Task<void> Wallet::remove(WalletSecretItem item)
{
    // Acts on the stored item alone: a Wallet still in memory keeps its keystore, and its next
    // save() would write the item again.
    co_await item.store.remove(item.name);
}

} // namespace quorvel
