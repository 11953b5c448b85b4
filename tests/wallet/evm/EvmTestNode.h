#pragma once
// A real local EVM node (ganache, from tests/wallet/evm/node) for one test suite.
//
// start() launches tests/wallet/evm/node/harness.js with node as a child process and waits, with
// a deadline, for its ready line. command() sends one setup or check command to the harness and
// waits for its answer; the harness reads the chain itself, so checks do not go through the code
// under test. The node stops when the object is destroyed (standard input is closed, then the
// process is killed if it has not exited).

#include "model/JsonValue.h"

#include <QProcess>
#include <QString>

#include <memory>
#include <stdexcept>

namespace quorvel::test {

class EvmTestNode {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Starts the node; throws Error with the reason when it does not come up in time.
    static std::unique_ptr<EvmTestNode> start();
    ~EvmTestNode();

    const QString& rpcUrl() const { return m_rpcUrl; }
    // "eip155:1337"
    QString chainId() const { return QStringLiteral("eip155:1337"); }

    // Sends {"op": op, ...args} and returns the answer; throws Error when the harness reports a
    // failure or does not answer in time.
    JsonValue command(const QString& op, JsonObject args = {});

    // Shorthands over command().
    QString deployToken(int decimals, const QString& supply);
    QString deployAccount(const QString& owner, const QString& collection, const QString& tokenId, bool ownerReverts,
                          bool tokenReverts);
    void fund(const QString& address, const QString& wei);
    void tokenTransfer(const QString& token, const QString& to, const QString& amount);
    QString balance(const QString& address);
    QString tokenBalance(const QString& token, const QString& address);
    QString gasPrice();
    JsonValue receipt(const QString& hash);

private:
    EvmTestNode() = default;
    QByteArray readLine(int timeoutMs);

    QProcess m_process;
    QString m_rpcUrl;
};

} // namespace quorvel::test
