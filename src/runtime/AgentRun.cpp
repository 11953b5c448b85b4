// The launch of desktop agents under the sandbox and the bookkeeping of running agents.
#include "runtime/AgentsManager.h"

#include "model/Errors.h"
#include "platform/SandboxLauncher.h"
#include "platform/SandboxProgramEnvironment.h"
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/ProcessStreaming.h"

#include <QDebug>
#include <QFileInfo>

namespace quorvel {

namespace {

// The launcher's exit status for its own failures (the sandbox could not be set up).
constexpr int kSandboxFailureStatus = 125;
// runPreparedAgent asks for both this prefix on a standard error line and the exit status above
// before it reports a sandbox failure.
const QString kSandboxFailurePrefix = QStringLiteral("quorvel-sandbox: ");

} // namespace

// Records destroyed in the meantime are passed over here; their null entries stay in m_running
// until the next unregisterProcess.
QList<AgentProcess*> AgentsManager::runningProcesses() const
{
    QList<AgentProcess*> result;
    for (const QPointer<AgentProcess>& record : m_running) {
        if (record)
            result.append(record.data());
    }
    return result;
}

// True from the start of the preparation on, as runPreparedAgent registers the record before the
// program starts.
bool AgentsManager::isAgentRunning(qint64 agentId) const
{
    for (AgentProcess* record : runningProcesses()) {
        if (record->agentId() == agentId)
            return true;
    }
    return false;
}

void AgentsManager::stopAgent(qint64 agentId)
{
    for (AgentProcess* record : runningProcesses()) {
        if (record->agentId() == agentId)
            record->terminate();
    }
}

// Meant for the moment after a co_await, before a member is touched: the manager may have gone
// while the coroutine was suspended.
void AgentsManager::requireAlive(const QPointer<AgentsManager>& self)
{
    if (!self)
        throw AgentError::executionError(QStringLiteral("The agents manager was closed before the work was done."));
}

// The entry has to go first. The signal's receivers then see the new list, and the idle check
// finds no running agent when this was the last one.
void AgentsManager::unregisterProcess(AgentProcess* record)
{
    m_running.removeIf([record](const QPointer<AgentProcess>& entry) { return !entry || entry.data() == record; });
    emit runningProcessesChanged();
    removeRetiredComponentsWhenIdle();
}

// Registers the run, awaits the preparation, then starts the launcher and waits for its end.
// Problems come out as exceptions, whereas a stop during the preparation ends the run quietly.
QCoro::Task<void> AgentsManager::runPreparedAgent(AgentProcess* record, std::function<QCoro::Task<PreparedAgent>()> prepare,
                                                  AgentProcessLogSubject* subject)
{
    const qint64 agentId = record->agentId();
    qDebug().noquote() << QStringLiteral("Running(%1)").arg(agentId);
    for (AgentProcess* other : runningProcesses()) {
        if (other != record && other->agentId() == agentId) {
            const QString line = QStringLiteral("Agent_%1 is already running").arg(agentId);
            qDebug().noquote() << line;
            throw AgentError::executionError(line);
        }
    }
    if (!m_directory)
        throw AgentError::invalidZentrovaDirectory();

    // No suspension lies between the check above and this line, so two runs of the same agent on
    // this thread cannot both pass it.
    m_running.append(record);
    emit runningProcessesChanged();
    // The manager may be released while the run is suspended: it is reached only through `self`.
    const QPointer<AgentsManager> self(this);
    struct Registration {
        QPointer<AgentsManager> manager;
        AgentProcess* record;
        ~Registration()
        {
            if (manager)
                manager->unregisterProcess(record);
        }
    } registration{self, record};
    // Tells whether the record still exists after a wait; `record` itself would dangle.
    QPointer<AgentProcess> guard(record);

    const PreparedAgent prepared = co_await prepare();
    requireAlive(self);
    // The order counts: the record may be asked only once the guard has shown that it exists.
    if (!guard || record->isStopRequested())
        co_return;

    const QString launcher = SandboxLauncher::executablePath();
    const QString profile = SandboxLauncher::profilePath();
    // Without the launcher or its profile the run ends in an error; the program is not started
    // unsandboxed instead.
    if (!QFileInfo(launcher).isExecutable())
        throw AgentError::executionError(
            QStringLiteral("The sandbox launcher is missing (%1); the agent was not started.").arg(launcher));
    if (!QFileInfo(profile).isFile())
        throw AgentError::executionError(
            QStringLiteral("The sandbox profile is missing (%1); the agent was not started.").arg(profile));
    const QStringList arguments = SandboxLauncher::arguments(*m_directory, profile, pythonInterpreterPath(),
                                                             prepared.folder + QStringLiteral("/agent.py"));
    // Only the command line is logged. The environment, which may hold wallet keys, stays out.
    qDebug().noquote() << QFileInfo(launcher).fileName() + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));

    // The launcher reports a sandbox it could not set up in one line of its own.
    QString sandboxFailure;
    // Connected before the start, so that an early line is not missed. The subject carries the
    // lines of all runs, hence the test for this record.
    const QMetaObject::Connection watch
        = connect(subject, &AgentProcessLogSubject::received, this, [record, &sandboxFailure](const AgentProcessLog& log) {
              if (log.process == record && log.kind == AgentProcessLog::Kind::StandardError
                  && log.line.startsWith(kSandboxFailurePrefix))
                  sandboxFailure = log.line.mid(kSandboxFailurePrefix.size());
          });
    // Declared after sandboxFailure and so destroyed before it: the lambda, which holds a
    // reference to that string, is disconnected while the string still exists.
    struct Disconnect {
        QMetaObject::Connection connection;
        ~Disconnect() { QObject::disconnect(connection); }
    } disconnectWatch{watch};

    // The prepared environment is the agent's alone: the launcher gets it apart from its own, and
    // runs from the root folder rather than from the agent's.
    const SandboxProgramEnvironment environment(prepared.environment);
    if (!environment.isValid())
        throw AgentError::executionError(
            QStringLiteral("The agent's environment could not be handed to the sandbox (%1); the agent was not started.")
                .arg(environment.errorString()));
    environment.handTo(record->process());
    co_await runStreamingProcess(record, launcher, arguments, environment.launcherEnvironment(), QStringLiteral("/"), subject);

    // A line "quorvel-sandbox: no profile" followed by a normal exit with status 125 is reported
    // with the text "no profile". Any other ending counts here as the agent's own and raises no
    // error.
    if (guard && !sandboxFailure.isEmpty() && record->process().exitStatus() == QProcess::NormalExit
        && record->process().exitCode() == kSandboxFailureStatus)
        throw AgentError::executionError(QStringLiteral("The agent's sandbox could not be set up: %1").arg(sandboxFailure));
}

} // namespace quorvel
