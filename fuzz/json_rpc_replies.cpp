// Replies of EVM and Solana nodes: the JSON-RPC 2.0 answer read by the wallet's one client, then
// its result read as each call of the chain clients reads it.
//
// Property: a body gives a result or fails with JsonRpcError (of the client's family), never
// anything else; a quantity read from a result fits in 256 bits.

#include "FuzzSupport.h"

#include "model/Errors.h"
#include "wallet/EvmRpcClient.h"
#include "wallet/JsonRpcClient.h"
#include "wallet/JsonRpcError.h"
#include "wallet/SolanaRpcClient.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const WalletChainType family : allWalletChainTypes) {
        JsonValue result;
        try {
            result = JsonRpcClient::readReply(family, QStringLiteral("m"), 1, 200, body);
        } catch (const JsonRpcError& error) {
            FUZZ_CHECK(error.family() == family, "an error of another chain family");
            (void)error.description();
            continue;
        }
        if (family == WalletChainType::eip155) {
            if (const auto quantity = EvmRpcClient::parseQuantity(result))
                FUZZ_CHECK(*quantity >> 256 == 0, "a quantity wider than 256 bits");
            (void)EvmRpcClient::parseData(result);
        } else {
            try {
                (void)SolanaRpcClient::parseTokenAccounts(result);
            } catch (const JsonRpcError&) {
            }
            try {
                (void)SolanaRpcClient::parseAccountInfo(result);
            } catch (const JsonRpcError&) {
            }
        }
    }
    return 0;
}
