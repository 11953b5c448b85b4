/*
 * Runs one program and turns its two output pipes into log lines sent to a subject while it works.
 * runStreamingProcess() sets up the process, connects its signals, starts it, then waits on two
 * latches: one for the start or its failure, one for the exit. The signals feed OutputStreams,
 * which reads a pipe, splits the bytes and sends the lines. The record and the subject may go away
 * meanwhile, so both are held through QPointer.
 */
#include "runtime/ProcessStreaming.h"

#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/Latch.h"
#include "runtime/OutputLineSplitter.h"
#include "runtime/ProcessError.h"

#include <QPointer>
#include <QProcessEnvironment>

#include <memory>

namespace quorvel {

namespace {

// Reads both pipes of a running process as they fill and hands complete lines to the subject.
class OutputStreams {
public:
    OutputStreams(AgentProcess* record, AgentProcessLogSubject* subject) : m_record(record), m_subject(subject) {}

    void readOutput() { drain(QProcess::StandardOutput); }
    void readError() { drain(QProcess::StandardError); }

    void readFailed(const QString& description)
    {
        // Only the first read failure is sent as a line; further ones for the same process are
        // dropped.
        if (m_readFailureSent)
            return;
        m_readFailureSent = true;
        send(AgentProcessLog::Kind::StandardError, description);
    }

    // Both streams have ended: what is left of each is its last line.
    void finish()
    {
        // Reading comes first because bytes not yet read may complete lines. After "ab\ncd",
        // drain() sends "ab" and the splitter's finish() sends "cd".
        drain(QProcess::StandardOutput);
        drain(QProcess::StandardError);
        m_output.finish([this](QString line) { send(AgentProcessLog::Kind::StandardOutput, std::move(line)); });
        m_error.finish([this](QString line) { send(AgentProcessLog::Kind::StandardError, std::move(line)); });
    }

private:
    void drain(QProcess::ProcessChannel channel)
    {
        if (!m_record)
            return;
        QProcess& process = m_record->process();
        const QByteArray bytes
            = channel == QProcess::StandardOutput ? process.readAllStandardOutput() : process.readAllStandardError();
        if (bytes.isEmpty())
            return;
        const auto kind
            = channel == QProcess::StandardOutput ? AgentProcessLog::Kind::StandardOutput : AgentProcessLog::Kind::StandardError;
        OutputLineSplitter& splitter = channel == QProcess::StandardOutput ? m_output : m_error;
        splitter.append(bytes, [this, kind](QString line) { send(kind, std::move(line)); });
    }

    void send(AgentProcessLog::Kind kind, QString line)
    {
        if (m_subject)
            m_subject->send(AgentProcessLog{kind, std::move(line), m_record.data()});
    }

    QPointer<AgentProcess> m_record;
    QPointer<AgentProcessLogSubject> m_subject;
    // One splitter for each stream, so an unfinished line of one never joins bytes of the other.
    OutputLineSplitter m_output;
    OutputLineSplitter m_error;
    bool m_readFailureSent = false;
};

} // namespace

QCoro::Task<void> runStreamingProcess(AgentProcess* record, QString program, QStringList arguments,
                                      QMap<QString, QString> environment, QString workingDirectory,
                                      AgentProcessLogSubject* subject)
{
    QPointer<AgentProcess> guard(record);
    QProcess& process = record->process();

    QProcessEnvironment processEnvironment; // empty: nothing is inherited
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    process.setProcessEnvironment(processEnvironment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);

    auto streams = std::make_shared<OutputStreams>(record, subject);
    Latch started;
    Latch exited;
    QString startFailure;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, record, [streams] { streams->readOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, record, [streams] { streams->readError(); });
    QObject::connect(&process, &QProcess::started, record, [&started] { started.release(); });
    QObject::connect(&process, &QProcess::errorOccurred, record,
                     [&started, &startFailure, &process, streams](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             startFailure = process.errorString();
                             // A program that failed to start emits neither started nor finished,
                             // so the first wait has to be ended here.
                             started.release();
                         } else if (error == QProcess::ReadError) {
                             streams->readFailed(process.errorString());
                         }
                     });
    QObject::connect(&process, &QProcess::finished, record, [streams, &exited] {
        // The last lines go out before the exit is announced, so they are sent by the time the
        // coroutine resumes.
        streams->finish();
        exited.release();
    });
    // The record may be destroyed while we wait; let the waits end then as well.
    struct ConnectionGuard {
        // Declared after the latches and so destroyed before them: the handler is cut off before
        // the latches it refers to go.
        QMetaObject::Connection connection;
        ~ConnectionGuard() { QObject::disconnect(connection); }
    } destroyedGuard{QObject::connect(record, &QObject::destroyed, [&started, &exited] {
        started.release();
        exited.release();
    })};

    // The handlers are connected before this, so no signal is missed. A failure reported inside
    // start() releases the latch early, and the wait then returns at once.
    process.start(QIODevice::ReadOnly);
    co_await started.wait();
    // The process was obtained from the record, so once that is gone the reference must not be
    // used.
    if (!guard) {
        co_return;
    }
    if (!startFailure.isEmpty() || process.state() == QProcess::NotRunning) {
        // The handlers refer to locals of this coroutine, so they are disconnected before the
        // exception ends it.
        QObject::disconnect(&process, nullptr, record, nullptr);
        throw ProcessError(startFailure.isEmpty() ? process.errorString() : startFailure);
    }
    co_await exited.wait();
    if (guard)
        QObject::disconnect(&process, nullptr, record, nullptr);
}

} // namespace quorvel
