// Wallet tasks of the application state: create or import, reveal, delete, derive, export,
// refresh balances and prices, estimate and send transfers.
#include "state/AppState.h"

#include "model/Errors.h"
#include "model/Helpers.h"
#include "platform/SecretStoreError.h"
#include "wallet/WalletManager.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/Hex.h"

#include <QPointer>

namespace quorvel {

namespace {

// A wrong password becomes "Incorrect password"; other failures pass unchanged.
[[noreturn]] void rethrowWithPasswordError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const KeystoreError& error) {
        if (error.kind() == KeystoreError::Kind::invalidPassword)
            throw AgentError::incorrectPassword();
        throw;
    }
}

// The keystore's entropy, decrypted on a worker thread; any failure is "Incorrect password".
QCoro::Task<crypto::SecureBytes> decryptOrIncorrectPassword(WalletPtr wallet, QString password)
{
    crypto::SecureBytes entropy;
    bool failed = false;
    try {
        entropy = co_await wallet->decryptEntropyInBackground(std::move(password));
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw AgentError::incorrectPassword();
    co_return entropy;
}

QString sendingKey(qint64 agentId, const QString& chainId)
{
    return QString::number(agentId) + QLatin1Char('|') + chainId;
}

// Runs `release` when the task ends, however it ends, while the state exists.
struct TurnRelease {
    QPointer<AppState> state;
    std::function<void()> release;
    ~TurnRelease()
    {
        if (state)
            release();
    }
};

} // namespace

bool AppState::WalletTurn::await_ready() const noexcept
{
    if (state->m_walletTaskRunning)
        return false;
    state->m_walletTaskRunning = true;
    return true;
}

void AppState::WalletTurn::await_suspend(std::coroutine_handle<> waiter)
{
    state->m_walletWaiters.push_back(waiter);
}

void AppState::releaseWalletTurn()
{
    if (m_walletWaiters.empty()) {
        m_walletTaskRunning = false;
        return;
    }
    // The turn passes straight to the next waiter, resumed from the event loop.
    const std::coroutine_handle<> next = m_walletWaiters.front();
    m_walletWaiters.pop_front();
    QMetaObject::invokeMethod(
        this, [next] { next.resume(); }, Qt::QueuedConnection);
}

void AppState::forgetWalletBalances()
{
    for (const WalletAssetPtr& asset : m_walletAssets) {
        if (asset)
            asset->setAmount(std::nullopt);
    }
    setWalletAssetsAgentId(std::nullopt);
}

QCoro::Task<void> AppState::createWallet(std::optional<QString> mnemonic, QString password, AgentPtr agent)
{
    QPointer<AppState> self(this);
    co_await walletTurn();
    TurnRelease release{self, [this] { releaseWalletTurn(); }};
    if (m_wallet)
        throw KeystoreError(KeystoreError::Kind::alreadyExists);
    // What the secret store holds now decides, not what start-up managed to read: an unreadable
    // store (SecretStoreError) or a stored keystore refuses the creation.
    const WalletSecretItem item = walletSecretItem();
    if (const WalletPtr stored = co_await Wallet::load(item))
        throw KeystoreError(KeystoreError::Kind::alreadyExists);
    if (!self)
        co_return;
    if (m_wallet)
        throw KeystoreError(KeystoreError::Kind::alreadyExists);

    QString words;
    if (mnemonic) {
        words = *mnemonic;
    } else {
        const std::optional<QByteArray> entropy = secureRandomData(16);
        crypto::SecureString generated;
        if (!entropy
            || !crypto::bip39MnemonicFromEntropy(
                generated, std::span(reinterpret_cast<const std::uint8_t*>(entropy->constData()), std::size_t(entropy->size())))
            || generated.empty())
            throw KeystoreError(KeystoreError::Kind::noEntropy);
        words = QString::fromUtf8(generated.data(), qsizetype(generated.size()));
    }
    std::optional<std::int64_t> index;
    if (agent)
        index = agent->id();
    const WalletPtr wallet = co_await Wallet::create(password, words, index, !agent, item);
    if (!self)
        co_return;
    setWallet(wallet);
    forgetWalletBalances();
}

QCoro::Task<QString> AppState::revealMnemonic(QString password)
{
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    const crypto::SecureBytes entropy = co_await decryptOrIncorrectPassword(wallet, password);
    crypto::SecureString words;
    if (!crypto::bip39MnemonicFromEntropy(words, entropy) || words.empty())
        throw AgentError::incorrectPassword();
    co_return QString::fromUtf8(words.data(), qsizetype(words.size()));
}

QCoro::Task<void> AppState::deleteWallet(QString password)
{
    QPointer<AppState> self(this);
    co_await walletTurn();
    TurnRelease release{self, [this] { releaseWalletTurn(); }};
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    // Only proves the password; the entropy is wiped as it goes.
    (void)co_await decryptOrIncorrectPassword(wallet, password);
    if (!self)
        co_return;
    // A removal the secret store refuses throws here, and the wallet stays.
    co_await Wallet::remove(wallet->secretItem());
    if (!self)
        co_return;
    if (m_wallet == wallet)
        setWallet(nullptr);
    forgetWalletBalances();
}

QCoro::Task<void> AppState::walletAddress(AgentPtr agent, QString password, bool keepPrivateKeys)
{
    QPointer<AppState> self(this);
    co_await walletTurn();
    TurnRelease release{self, [this] { releaseWalletTurn(); }};
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    const crypto::SecureBytes entropy = co_await decryptOrIncorrectPassword(wallet, password);
    if (!self)
        co_return;
    std::exception_ptr failure;
    try {
        co_await wallet->deriveAccounts(agent->id(), entropy, keepPrivateKeys);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        rethrowWithPasswordError(failure);
    // Whoever shows the agent's accounts follows, also once the sheet that asked is gone.
    if (self && m_wallet == wallet)
        emit walletAccountsChanged();
}

QCoro::Task<QString> AppState::exportPrivateKey(WalletChainType chainType, AgentPtr agent, QString password)
{
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    crypto::SecureBytes key;
    std::exception_ptr failure;
    try {
        key = co_await wallet->privateKeyInBackground(chainType, agent->id(), password);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        rethrowWithPasswordError(failure);
    const std::string text = chainType == WalletChainType::solana ? crypto::base58Encode(key) : crypto::toHex(key);
    co_return QString::fromStdString(text);
}

QCoro::Task<void> AppState::refreshWalletAssets(AgentPtr agent)
{
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    const qint64 agentId = agent->id();
    m_walletRefreshTarget = agentId;
    // Another agent's amounts are never shown for this one, not even for a moment.
    if (m_walletAssetsAgentId != agentId)
        forgetWalletBalances();
    if (m_walletRefreshesRunning.contains(agentId))
        co_return;
    m_walletRefreshesRunning.insert(agentId);
    QPointer<AppState> self(this);
    TurnRelease running{self, [this, agentId] { m_walletRefreshesRunning.remove(agentId); }};
    const WalletAssetList assets = m_walletAssets;
    // Both reads start now and run side by side.
    QCoro::Task<WalletAssetList> balancesRead = m_services.walletManager.refreshBalances(assets, wallet, agent);
    QCoro::Task<WalletAssetList> pricesRead = m_services.walletManager.fetchAssetPrices(assets);
    const WalletAssetList balances = co_await std::move(balancesRead);
    const WalletAssetList prices = co_await std::move(pricesRead);
    // Figures of a wallet that was removed or replaced meanwhile are not shown, nor those of an
    // agent that is no longer the one asked for.
    if (!self || m_wallet != wallet || m_walletRefreshTarget != agentId)
        co_return;
    if (m_walletAssetsAgentId != agentId)
        forgetWalletBalances();
    applyWalletAssetValues(balances, prices);
    setWalletAssetsAgentId(agentId);
}

void AppState::applyWalletAssetValues(const WalletAssetList& balances, const WalletAssetList& prices)
{
    for (const WalletAssetPtr& asset : m_walletAssets) {
        if (!asset)
            continue;
        const std::int64_t tokenId = asset->token().id;
        for (const WalletAssetPtr& balance : balances) {
            if (balance && balance->token().id == tokenId) {
                asset->setAmount(balance->amount());
                break;
            }
        }
        for (const WalletAssetPtr& price : prices) {
            if (price && price->token().id == tokenId) {
                asset->setMarket(price->market());
                break;
            }
        }
    }
}

QCoro::Task<QList<WalletFee>> AppState::estimateTransferFee(WalletAssetPtr asset, Decimal amount, QString receiver,
                                                            AgentPtr agent)
{
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    WalletAssetPtr feeAsset;
    for (const WalletAssetPtr& candidate : m_walletAssets) {
        if (candidate && candidate->token().chainId == asset->token().chainId && candidate->token().contractAddress.isEmpty()) {
            feeAsset = candidate;
            break;
        }
    }
    if (!feeAsset)
        throw AgentError::insufficientFee();
    const std::optional<BigUInt> units = amount.toBaseUnits(int(asset->token().decimal));
    if (!units)
        throw AgentError::insufficientBalance();
    co_return co_await m_services.walletManager.estimateTransfer(asset, feeAsset, receiver, *units, wallet, agent);
}

QCoro::Task<QString> AppState::sendTransfer(WalletAssetPtr asset, Decimal amount, QString receiver,
                                            std::vector<BigUInt> feeValues, QString password, AgentPtr agent)
{
    const WalletPtr wallet = m_wallet;
    if (!wallet)
        throw AgentError::noWallet();
    const std::optional<BigUInt> units = amount.toBaseUnits(int(asset->token().decimal));
    if (!units)
        throw AgentError::insufficientBalance();
    // One transfer per account and chain at a time: a second one (a second click, a review opened
    // again) would spend the same balance with the next nonce.
    const QString sending = sendingKey(agent->id(), asset->token().chainId);
    if (m_sendingTransfers.contains(sending))
        throw AgentError::executionError(qtTrId("Wallet_Send_In_Progress"));
    m_sendingTransfers.append(sending);
    emit sendingTransfersChanged();
    QPointer<AppState> self(this);
    TurnRelease done{self, [this, sending] {
                         m_sendingTransfers.removeAll(sending);
                         emit sendingTransfersChanged();
                     }};
    co_return co_await m_services.walletManager.sendTransfer(asset, receiver, *units, std::move(feeValues), wallet, password,
                                                             agent);
}

bool AppState::isSendingTransfer(qint64 agentId, const QString& chainId) const
{
    return m_sendingTransfers.contains(sendingKey(agentId, chainId));
}

} // namespace quorvel
