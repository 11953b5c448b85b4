/*
 * Runs a node child process and talks to it over its standard streams, one JSON line out and one
 * JSON line back. The ready line has to arrive before an object is handed out, because it carries
 * the RPC URL. After that the shorthands build an argument object for command(), which writes the
 * request and blocks in readLine() until the answer is there. Requests carry no id, so answers are
 * matched to them by order alone.
 */
#include "wallet/evm/EvmTestNode.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvel::test {

namespace {

constexpr int startTimeoutMs = 60000;
// Applied to the write and to the answer separately, so one command can block for about 60 s in
// total.
constexpr int commandTimeoutMs = 30000;

} // namespace

std::unique_ptr<EvmTestNode> EvmTestNode::start()
{
    const QString source = qEnvironmentVariable("QUORVEL_SOURCE_DIR");
    const QString folder = QDir(source).filePath(QStringLiteral("tests/wallet/evm/node"));
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("node_modules/ganache"))))
        throw Error("the local EVM node is not installed: run tests/support/setup-node-peers.sh (looked in "
                    + folder.toStdString() + ")");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        throw Error("node is not on PATH");

    // The constructor is private, so std::make_unique cannot be used. Once the object is owned
    // here, a throw further down runs the destructor, which stops a process that is already
    // running.
    std::unique_ptr<EvmTestNode> harness(new EvmTestNode);
    harness->m_process.setWorkingDirectory(folder);
    // Standard error goes straight to the test output, which leaves standard output to the
    // protocol lines that readLine() expects.
    harness->m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    harness->m_process.start(node, {QStringLiteral("harness.js")});
    if (!harness->m_process.waitForStarted(startTimeoutMs))
        throw Error("node did not start: " + harness->m_process.errorString().toStdString());

    const JsonValue ready = JsonValue::parse(harness->readLine(startTimeoutMs));
    if (!ready[u"ready"].toBool() || !ready[u"rpcUrl"].isString())
        throw Error("the EVM node harness did not report ready");
    harness->m_rpcUrl = ready[u"rpcUrl"].toString();
    return harness;
}

EvmTestNode::~EvmTestNode()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        // Waiting again after kill() lets the child end before m_process is destroyed. The two
        // waits limit the destructor to about 15 s.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QByteArray EvmTestNode::readLine(int timeoutMs)
{
    // One deadline covers the whole line: data may arrive in fragments, and each further wait gets
    // only the time that is left.
    QDeadlineTimer deadline(timeoutMs);
    // The buffer is checked before the process state, so a complete line written just before the
    // process exited is still returned.
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning)
            throw Error("the EVM node harness exited");
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            throw Error("the EVM node harness did not answer in time");
    }
    return m_process.readLine();
}

JsonValue EvmTestNode::command(const QString& op, JsonObject args)
{
    args.insert(QStringLiteral("op"), JsonValue(op));
    QByteArray line = JsonValue(std::move(args)).toJson();
    line.append('\n');
    m_process.write(line);
    // write() only queues the bytes; this wait pushes them out without needing a running event
    // loop.
    if (!m_process.waitForBytesWritten(commandTimeoutMs))
        throw Error("could not write to the EVM node harness");
    JsonValue answer = JsonValue::parse(readLine(commandTimeoutMs));
    if (!answer[u"ok"].toBool())
        throw Error("harness command " + op.toStdString() + " failed: " + answer[u"error"].toString().toStdString());
    return answer;
}

// Amounts travel as strings because token and wei values outgrow number types: 10 ether is 10^19
// wei, more than a signed 64-bit integer holds.
QString EvmTestNode::deployToken(int decimals, const QString& supply)
{
    return command(QStringLiteral("deployToken"),
                   {{QStringLiteral("decimals"), JsonValue(decimals)}, {QStringLiteral("supply"), JsonValue(supply)}})[u"address"]
        .toString();
}

QString EvmTestNode::deployAccount(const QString& owner, const QString& collection, const QString& tokenId, bool ownerReverts,
                                   bool tokenReverts)
{
    return command(QStringLiteral("deployAccount"),
                   {{QStringLiteral("owner"), JsonValue(owner)},
                    {QStringLiteral("collection"), JsonValue(collection)},
                    {QStringLiteral("tokenId"), JsonValue(tokenId)},
                    {QStringLiteral("ownerReverts"), JsonValue(ownerReverts)},
                    {QStringLiteral("tokenReverts"), JsonValue(tokenReverts)}})[u"address"]
        .toString();
}

// The answer is dropped, but a failure still surfaces as the Error thrown by command().
void EvmTestNode::fund(const QString& address, const QString& wei)
{
    command(QStringLiteral("fund"), {{QStringLiteral("to"), JsonValue(address)}, {QStringLiteral("wei"), JsonValue(wei)}});
}

void EvmTestNode::tokenTransfer(const QString& token, const QString& to, const QString& amount)
{
    command(QStringLiteral("tokenTransfer"),
            {{QStringLiteral("token"), JsonValue(token)},
             {QStringLiteral("to"), JsonValue(to)},
             {QStringLiteral("amount"), JsonValue(amount)}});
}

QString EvmTestNode::balance(const QString& address)
{
    return command(QStringLiteral("balance"), {{QStringLiteral("address"), JsonValue(address)}})[u"wei"].toString();
}

QString EvmTestNode::tokenBalance(const QString& token, const QString& address)
{
    return command(QStringLiteral("tokenBalance"),
                   {{QStringLiteral("token"), JsonValue(token)}, {QStringLiteral("address"), JsonValue(address)}})[u"amount"]
        .toString();
}

QString EvmTestNode::gasPrice()
{
    return command(QStringLiteral("gasPrice"))[u"wei"].toString();
}

// Returns the whole answer object, not a single field as the other queries do.
JsonValue EvmTestNode::receipt(const QString& hash)
{
    return command(QStringLiteral("receipt"), {{QStringLiteral("hash"), JsonValue(hash)}});
}

} // namespace quorvel::test
