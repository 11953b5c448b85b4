#pragma once
// One output line of a desktop agent, from its standard output or standard error, with the run
// that wrote it.

#include <QPointer>
#include <QString>

namespace quorvel {

class AgentProcess;

struct AgentProcessLog {
    enum class Kind { StandardOutput, StandardError };

    Kind kind = Kind::StandardOutput;
    // The line's text, without its line break.
    QString line;
    // The run that wrote it; null once that record has been destroyed.
    QPointer<AgentProcess> process;

    static AgentProcessLog standardOutput(QString line, AgentProcess* process)
    {
        return {Kind::StandardOutput, std::move(line), process};
    }
    static AgentProcessLog standardError(QString line, AgentProcess* process)
    {
        return {Kind::StandardError, std::move(line), process};
    }
};

} // namespace quorvel
