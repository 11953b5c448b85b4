#pragma once
// The calls the wallet makes of an EVM node, over the wallet's one JSON-RPC client.
//
// Quantities are read as unsigned integers without loss; results that do not have the form their
// method promises are a JsonRpcError (BadReply) of the EVM family, like every failure of the
// client underneath (see JsonRpcClient).

#include "model/BigUInt.h"
#include "model/JsonValue.h"
#include "wallet/EvmCall.h"
#include "wallet/JsonRpcClient.h"
#include "wallet/core/EvmTypes.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <span>

namespace quorvel {

class EvmRpcClient {
public:
    // A client of the node at `endpoint` (http or https) for the chain `chainId` (requests time out
    // as JsonRpcClient's do). Throws a JsonRpcError (Network) when the endpoint is not an http(s)
    // URL with a host.
    EvmRpcClient(QNetworkAccessManager& network, QUrl endpoint, BigUInt chainId,
                 std::chrono::milliseconds transferTimeout = JsonRpcClient::defaultTransferTimeout);

    const QUrl& endpoint() const { return m_rpc.endpoint(); }
    const BigUInt& chainId() const { return m_chainId; }
    // The JSON-RPC client underneath (its reply cap can be changed there).
    JsonRpcClient& rpc() { return m_rpc; }

    // Sends one request and returns its "result" member (any JSON value, null included). Request
    // ids count from 1 for each client.
    QCoro::Task<JsonValue> request(QString method, JsonArray params) const;

    // eth_getBalance of `address` at the block "latest", in wei.
    QCoro::Task<BigUInt> getBalance(evm::Address address) const;
    // eth_getTransactionCount of `address` at the block "latest".
    QCoro::Task<BigUInt> getTransactionCount(evm::Address address) const;
    // eth_gasPrice, in wei.
    QCoro::Task<BigUInt> gasPrice() const;
    // eth_estimateGas of `call` at the block "latest".
    QCoro::Task<BigUInt> estimateGas(EvmCall call) const;
    // eth_call of `call` at the block "latest": the returned bytes.
    QCoro::Task<evm::Bytes> call(EvmCall call) const;
    // eth_sendRawTransaction: the transaction hash text the node returns ("0x" and 64 digits).
    QCoro::Task<QString> sendRawTransaction(evm::Bytes raw) const;

    // JSON forms of the parameters ("0x"-prefixed lower-case hex).
    static QString quantityText(const BigUInt& value);
    static QString dataText(std::span<const std::uint8_t> bytes);
    static QString addressText(const evm::Address& address);
    static JsonValue callObject(const EvmCall& call);

    // Strict readers of results: a quantity is "0x" and 1 to 64 hexadecimal digits; data is "0x"
    // and an even number of digits. Nothing for anything else.
    static std::optional<BigUInt> parseQuantity(const JsonValue& value);
    static std::optional<evm::Bytes> parseData(const JsonValue& value);

private:
    QCoro::Task<BigUInt> requestQuantity(QString method, JsonArray params) const;

    JsonRpcClient m_rpc;
    BigUInt m_chainId;
};

} // namespace quorvel
