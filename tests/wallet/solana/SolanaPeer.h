#pragma once
// The Solana runtime for tests: starts tests/wallet/solana/node/rpc-server.js (litesvm behind a
// JSON-RPC server on 127.0.0.1) as a child process, waits until it listens, and stops it again.
// call() reaches the server through the project's own client, test helpers included.

#include "model/JsonValue.h"
#include "wallet/SolanaRpcClient.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/Hashes.h"
#include "wallet/core/SecureBytes.h"
#include "wallet/core/SolanaTypes.h"

#include "support/RunTask.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace quorvel::test {

class SolanaPeer {
public:
    SolanaPeer()
    {
        const QString source = qEnvironmentVariable("QUORVEL_SOURCE_DIR");
        const QString script = source + QStringLiteral("/tests/wallet/solana/node/rpc-server.js");
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (source.isEmpty() || node.isEmpty())
            throw std::runtime_error("QUORVEL_SOURCE_DIR or node is missing");
        m_process.setProgram(node);
        m_process.setArguments({script});
        // The server's complaints show up in the test output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            throw std::runtime_error("the Solana test peer did not start");

        // Loading the runtime takes a moment; wait for its one line, with a bound.
        QDeadlineTimer deadline(30000);
        QByteArray line;
        while (!line.endsWith('\n') && !deadline.hasExpired()) {
            if (m_process.state() != QProcess::Running)
                break;
            QSignalSpy ready(&m_process, &QProcess::readyReadStandardOutput);
            if (!m_process.canReadLine())
                ready.wait(int(std::max<qint64>(1, deadline.remainingTime())));
            if (m_process.canReadLine())
                line = m_process.readLine();
        }
        if (!line.startsWith("LISTENING ")) {
            stop();
            throw std::runtime_error("the Solana test peer is not listening (its errors are above)");
        }
        const int port = line.mid(10).trimmed().toInt();
        m_endpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        m_client = std::make_unique<SolanaRpcClient>(m_network, m_endpoint);
    }

    ~SolanaPeer() { stop(); }

    SolanaPeer(const SolanaPeer&) = delete;
    SolanaPeer& operator=(const SolanaPeer&) = delete;

    const QUrl& endpoint() const { return m_endpoint; }
    QNetworkAccessManager& network() { return m_network; }
    const SolanaRpcClient& client() const { return *m_client; }

    // One JSON-RPC call, run to completion; throws what the client throws.
    JsonValue call(const QString& method, JsonArray params = {}) { return runTask(m_client->request(method, std::move(params))); }
    // A test helper taking one object argument.
    JsonValue helper(const QString& method, JsonObject argument)
    {
        return call(method, JsonArray{JsonValue(std::move(argument))});
    }

    static QString text(const solana::PublicKey& key) { return QString::fromStdString(solana::toBase58(key)); }
    static solana::PublicKey key(const JsonValue& value)
    {
        const auto parsed = solana::publicKeyFromBase58(value.toString().toStdString());
        if (!parsed)
            throw std::runtime_error("not a key: " + value.toJson().toStdString());
        return *parsed;
    }

    void airdrop(const solana::PublicKey& account, std::uint64_t lamports)
    {
        call(QStringLiteral("requestAirdrop"),
             JsonArray{JsonValue(text(account)), JsonValue(static_cast<unsigned long long>(lamports))});
    }
    std::uint64_t lamports(const solana::PublicKey& account) { return runTask(m_client->getBalance(account)); }

    // A mint of the SPL Token program ("token") or of Token-2022 ("token2022").
    solana::PublicKey createMint(int decimals, const QString& program)
    {
        return key(helper(QStringLiteral("test_createMint"),
                          {{QStringLiteral("decimals"), JsonValue(decimals)}, {QStringLiteral("program"), JsonValue(program)}}));
    }
    // A plain (not associated) token account of `owner`, holding `amount`.
    solana::PublicKey createTokenAccount(const solana::PublicKey& mint, const solana::PublicKey& owner, const QString& program,
                                         std::uint64_t amount)
    {
        const auto account = key(helper(QStringLiteral("test_createTokenAccount"),
                                        {{QStringLiteral("mint"), JsonValue(text(mint))},
                                         {QStringLiteral("owner"), JsonValue(text(owner))},
                                         {QStringLiteral("program"), JsonValue(program)}}));
        mintTo(mint, account, program, amount);
        return account;
    }
    solana::PublicKey createAssociatedAccount(const solana::PublicKey& mint, const solana::PublicKey& owner,
                                              const QString& program, std::uint64_t amount)
    {
        const auto account = key(helper(QStringLiteral("test_createAssociatedAccount"),
                                        {{QStringLiteral("mint"), JsonValue(text(mint))},
                                         {QStringLiteral("owner"), JsonValue(text(owner))},
                                         {QStringLiteral("program"), JsonValue(program)}}));
        mintTo(mint, account, program, amount);
        return account;
    }
    void mintTo(const solana::PublicKey& mint, const solana::PublicKey& account, const QString& program, std::uint64_t amount)
    {
        if (amount == 0)
            return;
        helper(QStringLiteral("test_mintTo"),
               {{QStringLiteral("mint"), JsonValue(text(mint))},
                {QStringLiteral("account"), JsonValue(text(account))},
                {QStringLiteral("program"), JsonValue(program)},
                {QStringLiteral("amount"), JsonValue(static_cast<unsigned long long>(amount))}});
    }
    // The token amount the runtime holds for `account`; -1 when it is no token account.
    long long tokenAmount(const solana::PublicKey& account)
    {
        const JsonValue amount
            = helper(QStringLiteral("test_tokenAmount"), {{QStringLiteral("account"), JsonValue(text(account))}});
        return amount.isNull() ? -1 : amount.toString().toLongLong();
    }
    // Makes `method` fail with a JSON-RPC error (or answer a null value) until cleared.
    void fault(const QString& method, int code, const QString& message)
    {
        helper(QStringLiteral("test_setFault"),
               {{QStringLiteral("method"), JsonValue(method)},
                {QStringLiteral("code"), JsonValue(code)},
                {QStringLiteral("message"), JsonValue(message)}});
    }
    void nullValue(const QString& method)
    {
        helper(QStringLiteral("test_setFault"),
               {{QStringLiteral("method"), JsonValue(method)}, {QStringLiteral("nullValue"), JsonValue(true)}});
    }
    void clearFault(const QString& method)
    {
        helper(QStringLiteral("test_setFault"), {{QStringLiteral("method"), JsonValue(method)}});
    }
    // How many transactions sendTransaction has received, and the last one as sent.
    long long sentCount() { return *helper(QStringLiteral("test_sent"), {})[u"count"].toInt64(); }
    JsonValue lastSent() { return helper(QStringLiteral("test_sent"), {})[u"last"]; }
    // How web3.js v1 reads a transaction sent as Base58 (or `encoding`).
    JsonValue decode(const QString& transaction, const QString& encoding = QStringLiteral("base58"))
    {
        return helper(
            QStringLiteral("test_decodeTransaction"),
            {{QStringLiteral("transaction"), JsonValue(transaction)}, {QStringLiteral("encoding"), JsonValue(encoding)}});
    }

private:
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // The server exits when its standard input closes; kill it if it does not.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess m_process;
    QNetworkAccessManager m_network;
    QUrl m_endpoint;
    std::unique_ptr<SolanaRpcClient> m_client;
};

// A fresh key pair: the 64-byte secret key (seed and public key) and the public key.
struct TestKeyPair {
    crypto::SecureBytes secret;
    solana::PublicKey publicKey{};

    static TestKeyPair generate()
    {
        TestKeyPair pair;
        crypto::SecureArray<32> seed;
        if (!crypto::randomBytes(seed.span()) || !crypto::ed25519PublicKey(pair.publicKey, seed))
            throw std::runtime_error("no key pair");
        pair.secret.assign(seed.begin(), seed.end());
        pair.secret.insert(pair.secret.end(), pair.publicKey.begin(), pair.publicKey.end());
        return pair;
    }
};

} // namespace quorvel::test
