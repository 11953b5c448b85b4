#pragma once
// The calls the wallet makes of a Solana node, over the wallet's one JSON-RPC client.
//
// Integers are read without loss; results that do not have the form their method promises are a
// JsonRpcError (BadReply) of the Solana family, like every failure of the client underneath (see
// JsonRpcClient).

#include "model/JsonValue.h"
#include "wallet/JsonRpcClient.h"
#include "wallet/SolanaAccountInfo.h"
#include "wallet/SolanaTokenAccount.h"
#include "wallet/core/SolanaTypes.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

class SolanaRpcClient {
public:
    // A client of the node at `endpoint` (http or https; requests time out as JsonRpcClient's do).
    // Throws a JsonRpcError (Network) when the endpoint is not an http(s) URL with a host.
    SolanaRpcClient(QNetworkAccessManager& network, QUrl endpoint,
                    std::chrono::milliseconds transferTimeout = JsonRpcClient::defaultTransferTimeout);

    const QUrl& endpoint() const { return m_rpc.endpoint(); }
    // The JSON-RPC client underneath (its reply cap can be changed there).
    JsonRpcClient& rpc() { return m_rpc; }

    // Sends one request and returns its "result" member (any JSON value, null included).
    QCoro::Task<JsonValue> request(QString method, JsonArray params) const;

    // getBalance of `account`, in lamports.
    QCoro::Task<std::uint64_t> getBalance(solana::PublicKey account) const;
    // getTokenAccountsByOwner of `owner` with the filter "mint" and the jsonParsed encoding, in
    // the order the node lists them.
    QCoro::Task<std::vector<SolanaTokenAccount>> getTokenAccountsByOwner(solana::PublicKey owner, solana::PublicKey mint) const;
    // getAccountInfo of `account` with the base64 encoding; nothing when the account does not exist.
    QCoro::Task<std::optional<SolanaAccountInfo>> getAccountInfo(solana::PublicKey account) const;
    // getLatestBlockhash: the blockhash.
    QCoro::Task<solana::PublicKey> getLatestBlockhash() const;
    // getFeeForMessage of the serialized message, in lamports; nothing when the node answers null.
    QCoro::Task<std::optional<std::uint64_t>> getFeeForMessage(std::vector<std::uint8_t> message) const;
    // getMinimumBalanceForRentExemption for an account of `dataLength` bytes, in lamports.
    QCoro::Task<std::uint64_t> getMinimumBalanceForRentExemption(std::uint64_t dataLength) const;
    // sendTransaction of the serialized signed transaction, passed as Base58 text without options;
    // the signature text the node returns.
    QCoro::Task<QString> sendTransaction(std::vector<std::uint8_t> transaction) const;

    // Readers of the results of the calls above, for replies already in hand. They throw a
    // JsonRpcError (BadReply) for a result without the promised form.
    static std::vector<SolanaTokenAccount> parseTokenAccounts(const JsonValue& result);
    static std::optional<SolanaAccountInfo> parseAccountInfo(const JsonValue& result);

private:
    QCoro::Task<JsonValue> requestValue(QString method, JsonArray params) const;

    JsonRpcClient m_rpc;
};

} // namespace quorvel
