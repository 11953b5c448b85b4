#pragma once
// The agents' wallet requests: what an agent asks for through a button of one of its chat cards
// ("ethereum" for EVM wallet methods, "phantom" for Solana ones), checked, read as the wallet will
// sign it and turned into a request for the user to approve; and what an approval does: answer
// with the agent's address, sign a message with the agent's key, or sign and send a transaction,
// each answered to the agent in reply to the card. The chat row only shows the request in a sheet
// and hands the user's answer back here.
//
// Approved transactions run one at a time per account. Two transactions of one account sent side
// by side would both read the same nonce before either reached the node, and the second would
// replace or collide with the first; queued, each reads its nonce after the previous one was handed
// to the node. Transactions of different accounts still run side by side. The work of an approved
// request belongs to this object, not to the row or sheet that started it, so it goes on when they
// are gone.

#include "chat/ChatMessage.h"
#include "model/Agent.h"
#include "model/Blockchain.h"
#include "model/JsonValue.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/SolanaRequestPreview.h"
#include "wallet/TypedDataPreview.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletChainType.h"
#include "wallet/WalletSigning.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <variant>

namespace quorvel {

class AppState;

// A request to connect: confirmed, the agent gets its address of the chain type.
struct WalletConnect {
    QUuid id = QUuid::createUuid();
    AgentPtr agent;
    QString messageId; // the card that asked
    WalletChainType chainType = WalletChainType::eip155;
    QString address; // the agent's address of that chain type
};

// A request to sign a message: confirmed with the password, the agent gets the signature.
struct WalletSignMessage {
    QUuid id = QUuid::createUuid();
    AgentPtr agent;
    QString messageId;
    WalletChainType chainType = WalletChainType::eip155;
    QString address;
    WalletMessageDisplay message; // what the user approves: exactly what is signed
    std::optional<TypedDataPreview> typedData; // typed data (EVM) read for the user
    QByteArray messageHash; // the bytes signed: a 32-byte hash on EVM, the raw message on Solana
    QString walletIdentity; // the wallet the request was read against
};

// A request to sign and send a transaction: confirmed with the password and a chain, the agent
// gets the transaction's hash (EVM) or signature (Solana). The fields from agentName on are what
// the transaction sheet shows; exactly one of evm and solana is set.
struct WalletSignTx {
    QUuid id = QUuid::createUuid();
    AgentPtr agent;
    QString messageId;
    WalletChainType chainType = WalletChainType::eip155;
    JsonObject txParams; // the transaction as the agent sent it
    QString walletIdentity;

    QString agentName;
    QList<Blockchain> chains; // one chain family, in the order offered
    QString account; // the agent's address of that family ("" when the wallet holds none)
    QString prompt; // the agent's explanation (may be empty)
    std::optional<EvmRequestPreview> evm;
    std::optional<SolanaRequestPreview> solana;
    WalletAssetList assets; // the listed tokens, for coin symbols and token amounts
    std::optional<QString> requestedChainId; // the request's own "chainId", when it gives one
    bool answered = false; // the chat already holds the user's answer to it
};

class AgentWalletRequests : public QObject {
    Q_OBJECT
public:
    // What a press of a wallet button leads to: a request for the user to approve, or nothing more
    // (answered at once, or refused with an error shown).
    using Request = std::variant<std::monostate, WalletConnect, WalletSignMessage, WalletSignTx>;
    // Shows a sent transaction whose reply did not reach the agent, so its hash is not lost.
    using UnsentReply = std::function<void(const QString& hash, const QString& reason)>;

    // Belongs to the state (a child object of it).
    explicit AgentWalletRequests(AppState& state);

    // A wallet request of the agent's card `message`, from a button with `payload`. Refusals are
    // shown as errors; a method the wallet does not know is answered with an empty list.
    Request handleRequest(WalletChainType chainType, const AgentPtr& agent, const ChatMessagePointer& message,
                          const std::optional<JsonValue>& payload);

    // Answers the agent with {"data": data} in reply to its message `messageId`; a failed write is shown.
    void replyToAgent(const AgentPtr& agent, const QString& messageId, const JsonValue& data);

    // The user confirmed the connection: the agent gets its address.
    void completeConnect(const WalletConnect& request);
    // The user confirmed the signature with the password: the message is signed off the main thread
    // and the signature sent, or the failure shown. False, with "No wallet" shown, when the wallet
    // was removed or replaced since the request was read: nothing is signed and the request stays.
    bool completeSignMessage(const WalletSignMessage& request, const QString& password);
    // The user confirmed the transaction on `chain` with the password: it is signed and sent in its
    // account's turn and the agent gets its hash; a reply that cannot be sent goes to onUnsentReply.
    // False, with "No Wallet" shown, when the wallet was removed or replaced since the request was read.
    bool completeSignTx(const WalletSignTx& request, const Blockchain& chain, const QString& password, UnsentReply onUnsentReply);

    // Approved transactions of the chain type's account that are running or waiting.
    int pendingTransactions(WalletChainType chainType, const QString& account) const;

    // The candidate chains of an EVM transaction: the listed EVM chains, narrowed to the one its
    // "chainId" names when that is hexadecimal text ("0x38" keeps only eip155:56).
    static QList<Blockchain> transactionChains(const QList<Blockchain>& blockchains, const JsonObject& transaction);

private:
    using Job = std::function<QCoro::Task<QString>()>;
    using OnDone = std::function<void(const QString& result)>;
    using OnError = std::function<void(std::exception_ptr error)>;
    struct Entry {
        Job job;
        OnDone onDone;
        OnError onError;
    };

    void reportError(const QString& text);
    Request evmTransaction(const AgentPtr& agent, const ChatMessagePointer& message, const JsonValue* params,
                           const std::optional<QString>& address);
    Request solanaTransaction(const AgentPtr& agent, const ChatMessagePointer& message, const JsonValue* params,
                              const std::optional<QString>& address);
    // Sends {"data": data} in reply to the message; a write that fails goes to onFailure.
    void sendReply(const QString& messageId, const AgentPtr& agent, const JsonValue& data,
                   std::function<void(std::exception_ptr)> onFailure);

    // Runs job once every earlier job of `account` has finished, then hands its outcome to onDone
    // or onError on the main thread.
    void enqueue(const QString& account, Job job, OnDone onDone, OnError onError);
    void runNext(const QString& account);
    void finished(const QString& account);

    AppState& m_state;
    QHash<QString, std::deque<Entry>> m_queues; // the front entry of a queue is the running one
};

} // namespace quorvel
