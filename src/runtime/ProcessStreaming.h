#pragma once
// Starts an agent run's process and streams its output line by line to the log subject.

#include <QMap>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace quorvel {

class AgentProcess;
class AgentProcessLogSubject;

// Configures the record's process (exactly this environment, nothing inherited; the program and
// its arguments, one element each; the working folder; standard output and standard error on two
// separate pipes), starts it and sends every line of either stream to the subject on the main
// thread, in the order each stream delivered them. Both pipes are drained as data arrives, so a
// program that writes much to one stream is never held up by the other. Returns when both streams
// have ended and the program has exited, whatever its exit status; never blocks the main thread.
// Throws ProcessError when the program cannot be started.
QCoro::Task<void> runStreamingProcess(AgentProcess* record, QString program, QStringList arguments,
                                      QMap<QString, QString> environment, QString workingDirectory,
                                      AgentProcessLogSubject* subject);

} // namespace quorvel
