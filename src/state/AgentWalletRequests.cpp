/*
 * Turns the wallet requests in an agent's chat cards into data for the user to confirm, and sends
 * the outcome back as a chat reply. handleRequest() checks sender, method, wallet and parameters
 * and returns a connect, signing or transaction request, or an empty one. The matching complete
 * method later takes that request, and the two that sign first compare the wallet's identity with
 * the one noted in it. Messages are signed on a worker thread right away, whereas transactions
 * wait in one queue per account, which enqueue(), runNext() and finished() move along one job at a
 * time.
 */
#include "state/AgentWalletRequests.h"

#include "model/Errors.h"
#include "model/Helpers.h"
#include "model/OffMainThread.h"
#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "wallet/Wallet.h"
#include "wallet/WalletManager.h"
#include "wallet/core/Hex.h"
#include "wallet/core/SolanaMessage.h"
#include "wallet/core/SolanaTransaction.h"

#include <algorithm>
#include <span>

namespace quorvel {

namespace {

// A JSON array whose every element is a text, as texts; nothing otherwise.
std::optional<QStringList> stringArray(const JsonValue* value)
{
    if (!value || !value->isArray())
        return std::nullopt;
    QStringList texts;
    for (const JsonValue& element : value->array()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    // An empty array gives an empty list and not nullopt, so callers check the size themselves.
    return texts;
}

// The agent's explanation of a transaction request: the card's title, else its description, else
// the message's text; a present but empty title counts.
QString transactionPrompt(const ChatMessageContent& content)
{
    if (content.interactive && content.interactive->title)
        return *content.interactive->title;
    if (content.interactive && content.interactive->desc)
        return *content.interactive->desc;
    return content.text.value_or(QString());
}

QList<Blockchain> chainsOfType(const QList<Blockchain>& blockchains, WalletChainType chainType)
{
    QList<Blockchain> chains;
    for (const Blockchain& chain : blockchains)
        if (walletChainTypeFromRawValue(WalletManager::chainTypeOf(chain.chainId)) == chainType)
            chains.append(chain);
    return chains;
}

// A transaction request of the agent's card `message` with what every chain family fills alike;
// the caller adds what the wallet read of the transaction.
WalletSignTx transactionRequest(const AppState& state, const AgentPtr& agent, const ChatMessagePointer& message,
                                WalletChainType chainType, const JsonObject& txParams, const QList<Blockchain>& chains,
                                const QString& account)
{
    WalletSignTx request;
    request.agent = agent;
    request.messageId = message->id();
    request.chainType = chainType;
    request.txParams = txParams;
    // Noted when the request is made, because completeSignTx() compares it with the wallet present
    // when the user confirms.
    request.walletIdentity = state.wallet() ? state.wallet()->identity() : QString();
    request.agentName = agent->name();
    request.chains = chains;
    request.account = account;
    request.prompt = transactionPrompt(message->content());
    request.assets = state.walletAssets();
    request.answered = state.isAnswered(message->id());
    return request;
}

// Gives back a task that fails with the error. The co_return is never reached, but it makes this
// function a coroutine, so the rethrown exception ends up in the task and is not thrown at the
// caller.
QCoro::Task<QString> failed(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return QString();
}

// Names the queue of an account. Lower case lets the mixed-case and the plain spelling of an
// Ethereum address share one queue, so transactions of the same account cannot run side by side.
QString queueKey(WalletChainType chainType, const QString& account)
{
    return rawValue(chainType) + QLatin1Char(':') + account.toLower();
}

} // namespace

AgentWalletRequests::AgentWalletRequests(AppState& state) : QObject(&state), m_state(state)
{
}

void AgentWalletRequests::reportError(const QString& text)
{
    m_state.showError(AgentError::executionError(text));
}

// Builds the request in stages, and each stage relies on the one before: sender, method name,
// wallet, then the parameters of that method. A refusal shows an error and returns an empty
// request; a null agent or message returns one silently. As the sender is checked before the
// payload is looked at, a foreign card gets no reply either, not even the empty one for unknown
// methods.
AgentWalletRequests::Request AgentWalletRequests::handleRequest(WalletChainType chainType, const AgentPtr& agent,
                                                                const ChatMessagePointer& message,
                                                                const std::optional<JsonValue>& payload)
{
    if (!agent || !message)
        return {};
    const bool evm = chainType == WalletChainType::eip155;
    // Only the agent of this chat may ask for its wallet: a card that another sender put into the
    // conversation (a user message, a forwarded text) never reaches a signing sheet.
    const ChatMessageSender& sender = message->sender();
    if (sender.kind() != ChatMessageSender::Kind::agent || sender.value() != QString::number(agent->id())) {
        reportError(qtTrId("Chat_Wallet_Foreign_Request"));
        return {};
    }
    const JsonValue* method = (payload && payload->isObject()) ? payload->object().find(u"method") : nullptr;
    if (!method || !method->isString()) {
        reportError(evm ? QStringLiteral("Invalid Parameters") : QStringLiteral("Invalid Message"));
        return {};
    }
    const WalletPtr wallet = m_state.wallet();
    if (!wallet) {
        reportError(QStringLiteral("No Wallet"));
        return {};
    }
    const QString name = method->toString();
    const JsonValue* params = payload->object().find(u"params");
    // May be absent. Each branch below decides what that means: connecting and signing refuse,
    // while an EVM transaction passes the missing address on to its preview.
    const std::optional<QString> address = wallet->address(chainType, agent->id());

    if ((evm && name == QLatin1String("eth_requestAccounts")) || (!evm && name == QLatin1String("connect"))) {
        // A connection answers with the agent's real address only.
        if (!address || address->isEmpty()) {
            reportError(QStringLiteral("No Wallet"));
            return {};
        }
        WalletConnect request;
        request.agent = agent;
        request.messageId = message->id();
        request.chainType = chainType;
        request.address = *address;
        return request;
    }

    // These fields are the same for both signing branches. Of the content set further down,
    // messageHash is the part that completeSignMessage() hands to the signer, so it has to match
    // what message shows.
    WalletSignMessage sign;
    sign.agent = agent;
    sign.messageId = message->id();
    sign.chainType = chainType;
    sign.walletIdentity = wallet->identity();

    if (evm && (name == QLatin1String("personal_sign") || name == QLatin1String("eth_signTypedData_v4"))) {
        if (!address) {
            reportError(QStringLiteral("No Wallet"));
            return {};
        }
        const std::optional<QStringList> texts = stringArray(params);
        if (!texts || texts->size() < 2) {
            reportError(QStringLiteral("Invalid message"));
            return {};
        }
        // The address may stand in either place, since personal_sign puts it second and
        // eth_signTypedData_v4 first; the other text is what gets signed. For the address "0xAB",
        // the parameters ["hello", "0xab"] choose "hello". If neither text is the agent's address,
        // the request is for some other account and is refused.
        const QString lowered = address->toLower();
        std::optional<QString> chosen;
        if (texts->at(0).toLower() == lowered)
            chosen = texts->at(1);
        else if (texts->at(1).toLower() == lowered)
            chosen = texts->at(0);
        if (!chosen) {
            reportError(QStringLiteral("Invalid message"));
            return {};
        }
        sign.address = *address;
        if (name == QLatin1String("personal_sign")) {
            // Hash and display text are both made from chosen, so what the user reads and what is
            // signed have one source.
            const QByteArray hash = personalMessageHash(walletMessageBytes(*chosen));
            if (hash.size() != 32) {
                reportError(QStringLiteral("Invalid message"));
                return {};
            }
            sign.message = walletMessageDisplay(*chosen);
            sign.messageHash = hash;
        } else {
            // Hashing already here means that typed data which cannot be hashed is refused before
            // the user is asked for anything.
            const std::optional<QByteArray> hash = typedDataHash(*chosen);
            if (!hash || hash->size() != 32) {
                reportError(QStringLiteral("Invalid message"));
                return {};
            }
            sign.message.text = *chosen;
            sign.message.byteCount = chosen->toUtf8().size();
            sign.typedData = TypedDataPreview::read(*chosen);
            sign.messageHash = *hash;
        }
        return sign;
    }

    if (!evm && name == QLatin1String("signMessage")) {
        const std::optional<QStringList> texts = stringArray(params);
        if (!texts || texts->isEmpty()) {
            reportError(QStringLiteral("Invalid message"));
            return {};
        }
        if (!address) {
            reportError(QStringLiteral("No Wallet"));
            return {};
        }
        // Only the first text is signed; further elements of the array are ignored.
        const QByteArray bytes = walletMessageBytes(texts->at(0));
        // Signing bytes that read as a Solana transaction or message would authorise it on chain
        // without the transaction sheet: such a "message" is refused.
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const std::span<const std::uint8_t> span(data, std::size_t(bytes.size()));
        if (!bytes.isEmpty() && (solana::parseTransaction(span) || solana::parseMessage(span))) {
            reportError(QStringLiteral("Invalid message"));
            return {};
        }
        sign.address = *address;
        sign.message = walletMessageDisplay(texts->at(0));
        // Solana signs the message itself and not a digest of it, so here the field carries the
        // full bytes, of any length, and the 32 byte check of the EVM branch does not apply.
        sign.messageHash = bytes;
        return sign;
    }

    if (evm && name == QLatin1String("eth_sendTransaction"))
        return evmTransaction(agent, message, params, address);
    if (!evm && name == QLatin1String("signAndSendTransaction"))
        return solanaTransaction(agent, message, params, address);

    // No method matched: the agent gets an empty array as its answer and the caller an empty
    // request, with no error shown.
    replyToAgent(agent, message->id(), JsonArray{});
    return {};
}

// Narrows the EVM chains to the one the transaction names. "0x89" loses its prefix, reads as 137
// and keeps only the chain "eip155:137". Going through a number also drops leading zeros, so
// "0x01" finds "eip155:1". Without a chainId text that can be read as a number, the whole EVM list
// is returned.
QList<Blockchain> AgentWalletRequests::transactionChains(const QList<Blockchain>& blockchains, const JsonObject& transaction)
{
    QList<Blockchain> chains = chainsOfType(blockchains, WalletChainType::eip155);
    const JsonValue* chainId = transaction.find(u"chainId");
    if (!chainId || !chainId->isString())
        return chains;
    QString digits = chainId->toString();
    if (digits.startsWith(QLatin1String("0x")))
        digits = digits.mid(2);
    // The test for ASCII has to come before the cast: narrowing to char keeps only the low byte,
    // so U+0131 would otherwise pass as the digit 1.
    const bool hex = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c.unicode() < 128 && crypto::hexDigitValue(char(c.unicode())) >= 0;
    });
    const std::optional<BigUInt> number = hex ? bigUIntFromHex(digits.toStdString()) : std::nullopt;
    if (!number)
        return chains;
    const QString wanted = QStringLiteral("eip155:") + QString::fromStdString(bigUIntToDecimal(*number));
    QList<Blockchain> kept;
    for (const Blockchain& chain : std::as_const(chains))
        if (chain.chainId == wanted)
            kept.append(chain);
    // Empty when the number was readable but no chain in the list has it. evmTransaction() refuses
    // on that, so a request for an unlisted chain is not offered on a different one.
    return kept;
}

// Reads the first element of params as the transaction and ignores the rest. Both the chains and
// the preview must be there before the request is built, so a failure at either point leaves
// nothing half filled.
AgentWalletRequests::Request AgentWalletRequests::evmTransaction(const AgentPtr& agent, const ChatMessagePointer& message,
                                                                 const JsonValue* params, const std::optional<QString>& address)
{
    if (!params || !params->isArray() || params->array().empty() || !params->array().front().isObject()) {
        reportError(QStringLiteral("Invalid transaction"));
        return {};
    }
    const JsonObject transaction = params->array().front().object();
    const QList<Blockchain> chains = transactionChains(m_state.blockchains(), transaction);
    if (chains.isEmpty()) {
        reportError(QStringLiteral("Invalid transaction"));
        return {};
    }
    // Read as the wallet will sign it: what it would refuse never reaches a sheet.
    std::optional<EvmRequestPreview> preview;
    try {
        preview = EvmRequestPreview::read(transaction, address);
    } catch (...) {
        m_state.showError(std::current_exception());
        return {};
    }
    // A missing address becomes an empty account. The account matters beyond display, as
    // completeSignTx() derives the queue's key from it.
    WalletSignTx request
        = transactionRequest(m_state, agent, message, WalletChainType::eip155, transaction, chains, address.value_or(QString()));
    request.evm = std::move(preview);
    // Kept exactly as the agent wrote it, next to the chains that were already narrowed by its
    // value.
    if (const JsonValue* chainId = transaction.find(u"chainId"); chainId && chainId->isString())
        request.requestedChainId = chainId->toString();
    return request;
}

// Here params is the transaction object itself and not an array around it. The address has to
// decode to a public key first, because the preview is read with that key.
AgentWalletRequests::Request AgentWalletRequests::solanaTransaction(const AgentPtr& agent, const ChatMessagePointer& message,
                                                                    const JsonValue* params,
                                                                    const std::optional<QString>& address)
{
    if (!params || !isObjectOfStrings(*params)) {
        reportError(QStringLiteral("Invalid transaction"));
        return {};
    }
    const auto key = address ? solana::publicKeyFromBase58(address->toStdString()) : std::nullopt;
    if (!key) {
        reportError(QStringLiteral("No Wallet"));
        return {};
    }
    std::optional<SolanaRequestPreview> preview;
    try {
        preview = SolanaRequestPreview::read(params->object(), *key);
    } catch (...) {
        m_state.showError(std::current_exception());
        return {};
    }
    // Reading *address is fine at this point: without an address there would be no key, and the
    // method would have returned above.
    WalletSignTx request = transactionRequest(m_state, agent, message, WalletChainType::solana, params->object(),
                                              chainsOfType(m_state.blockchains(), WalletChainType::solana), *address);
    request.solana = std::move(preview);
    return request;
}

// For answers whose failure only needs to be shown. The callback holds the state through a
// QPointer, so a failure reported after the state is gone does nothing.
void AgentWalletRequests::replyToAgent(const AgentPtr& agent, const QString& messageId, const JsonValue& data)
{
    sendReply(messageId, agent, data, [state = QPointer<AppState>(&m_state)](std::exception_ptr error) {
        if (state)
            state->showError(error);
    });
}

// The one place where this class sends a reply. The answer is wrapped in a "data" field, so an EVM
// connect goes out as {"data": ["0x..."]}. The callback can also come with a null error, and
// onFailure is then left alone.
void AgentWalletRequests::sendReply(const QString& messageId, const AgentPtr& agent, const JsonValue& data,
                                    std::function<void(std::exception_ptr)> onFailure)
{
    m_state.sendChatMessage(JsonObject{{QStringLiteral("data"), data}}, messageId, agent,
                            [onFailure = std::move(onFailure)](std::exception_ptr error) {
                                if (error && onFailure)
                                    onFailure(error);
                            });
}

// The two answers differ in shape: eth_requestAccounts yields a list of accounts, while a Solana
// connect yields an object with the key under publicKey.
void AgentWalletRequests::completeConnect(const WalletConnect& request)
{
    if (request.chainType == WalletChainType::solana)
        replyToAgent(request.agent, request.messageId, JsonObject{{QStringLiteral("publicKey"), request.address}});
    else
        replyToAgent(request.agent, request.messageId, JsonArray{JsonValue(request.address)});
}

// A result of true means only that signing was started. The signature, or an error from the work,
// arrives later through the callbacks, so a caller must not take true as success.
bool AgentWalletRequests::completeSignMessage(const WalletSignMessage& request, const QString& password)
{
    // The wallet is read again now: one removed or replaced while the sheet was open signs nothing.
    const WalletPtr wallet = m_state.wallet();
    if (!wallet || wallet->identity() != request.walletIdentity) {
        reportError(QStringLiteral("No wallet"));
        return false;
    }

    // The password's key derivation is slow on purpose, so the key is had and the message signed
    // on a worker thread, from a copy of the wallet (the one in the state may change meanwhile).
    const auto snapshot = std::make_shared<const Wallet>(*wallet);
    const WalletChainType chainType = request.chainType;
    // Read out here so that the worker gets plain values and never touches the agent object.
    const std::int64_t index = request.agent->id();
    const QByteArray messageHash = request.messageHash;
    auto work = [snapshot, chainType, index, password, messageHash] {
        return signWalletMessage(*snapshot, chainType, index, password, messageHash);
    };
    // Serves two separate failures: the signing work itself, and a reply that cannot be sent after
    // the signing succeeded.
    const auto toast = [this](std::exception_ptr error) { m_state.showError(error); };
    auto onDone = [this, messageId = request.messageId, agent = request.agent, toast](QString signature) {
        sendReply(messageId, agent, JsonValue(std::move(signature)), toast);
    };
    startTask(this, runOffMainThread(std::move(work)), std::move(onDone), toast);
    return true;
}

// Returns once the job is in its account's queue, so true says nothing about whether the
// transaction was signed or sent. The identity check happens now and not when the job starts; a
// job that has to wait uses the wallet pointer taken here.
bool AgentWalletRequests::completeSignTx(const WalletSignTx& request, const Blockchain& chain, const QString& password,
                                         UnsentReply onUnsentReply)
{
    // The wallet is read again now: one removed or replaced while the sheet was open signs nothing.
    const WalletPtr wallet = m_state.wallet();
    if (!wallet || wallet->identity() != request.walletIdentity) {
        reportError(QStringLiteral("No Wallet"));
        return false;
    }

    // The work runs in its account's turn, after the account's earlier transactions were handed
    // to the node.
    WalletManager* manager = &m_state.services().walletManager;
    // The request's data, the chain and the password are captured by value, because the job may
    // start long after the caller's references have ended.
    Job job = [manager, txParams = request.txParams, chain, wallet, agent = request.agent, password]() {
        return manager->signAgentTransaction(txParams, chain, wallet, agent, password);
    };
    OnDone onDone = [this, messageId = request.messageId, agent = request.agent,
                     onUnsentReply = std::move(onUnsentReply)](const QString& hash) {
        // The transaction is on its way whatever happens to the reply: a reply that cannot be sent
        // (signed out, chat down) shows the hash to the user instead of losing it.
        sendReply(messageId, agent, JsonValue(hash), [onUnsentReply, hash](std::exception_ptr error) {
            if (onUnsentReply)
                onUnsentReply(hash, AppState::errorText(error));
        });
    };
    OnError onError = [this](std::exception_ptr error) { m_state.showError(error); };
    // The key uses the same chain type and account as pendingTransactions(), which is how a caller
    // can find out how many jobs are ahead.
    enqueue(queueKey(request.chainType, request.account), std::move(job), std::move(onDone), std::move(onError));
    return true;
}

// The running job is counted too, since it stays in the queue until finished() removes it. An
// account with no queue counts as 0.
int AgentWalletRequests::pendingTransactions(WalletChainType chainType, const QString& account) const
{
    const auto found = m_queues.constFind(queueKey(chainType, account));
    return found == m_queues.cend() ? 0 : int(found->size());
}

// A size of 1 after the push means that the account was idle, so the job starts at once. A second
// job makes the size 2 and only waits; finished() starts it after the first has ended. Starting it
// here as well would run two transactions of one account at the same time.
void AgentWalletRequests::enqueue(const QString& account, Job job, OnDone onDone, OnError onError)
{
    std::deque<Entry>& queue = m_queues[account];
    queue.push_back(Entry{std::move(job), std::move(onDone), std::move(onError)});
    if (queue.size() == 1)
        runNext(account);
}

// Runs the front job but leaves its entry in place, which is what marks the account as busy for
// enqueue() and keeps the callbacks at hand until the outcome is known.
void AgentWalletRequests::runNext(const QString& account)
{
    const auto found = m_queues.find(account);
    if (found == m_queues.end() || found->empty())
        return;
    // A job can throw before it has returned a task. Turning that into a failed task sends both
    // kinds of failure through the error callback below, so the entry is removed either way and
    // the queue does not stall.
    QCoro::Task<QString> task = [&]() {
        try {
            return found->front().job();
        } catch (...) {
            return failed(std::current_exception());
        }
    }();
    startTask(
        this, std::move(task),
        [this, account](QString result) {
            // Copied out because finished() destroys the entry. The callback runs after that, so a
            // callback that asks for the pending count or queues another job no longer sees this
            // one.
            const OnDone onDone = m_queues[account].front().onDone;
            finished(account);
            if (onDone)
                onDone(result);
        },
        [this, account](std::exception_ptr error) {
            // A failed job gives up its turn just like a successful one, so the account's later
            // transactions still run.
            const OnError onError = m_queues[account].front().onError;
            finished(account);
            if (onError)
                onError(error);
        });
}

// Must be called once for each job that ended, whatever its outcome; otherwise the entry stays at
// the front and later jobs of the account never start.
void AgentWalletRequests::finished(const QString& account)
{
    std::deque<Entry>& queue = m_queues[account];
    queue.pop_front();
    // With the empty queue removed, the next enqueue() begins with a fresh one and starts its job
    // itself. If entries remain, a job added before the queued runNext() brings the size to at
    // least 2, so enqueue() does not start a second run beside it.
    if (queue.empty()) {
        m_queues.remove(account);
        return;
    }
    // The next job starts from the event loop, after this one's outcome was handled.
    QMetaObject::invokeMethod(
        this, [this, account] { runNext(account); }, Qt::QueuedConnection);
}

} // namespace quorvel
