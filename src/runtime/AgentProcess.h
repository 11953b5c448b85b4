#pragma once
// One run of a desktop agent: the agent and the operating-system process that runs its program.
// The record is made with a new process that has not been started; AgentsManager::runAgent
// configures and starts that very process. There is no restart: a new run needs a new record.

#include "model/Agent.h"

#include <QObject>
#include <QProcess>

namespace quorvel {

class AgentProcess : public QObject {
    Q_OBJECT
public:
    explicit AgentProcess(AgentPtr agent, QObject* parent = nullptr);
    ~AgentProcess() override;

    // The agent that runs.
    const AgentPtr& agent() const { return m_agent; }
    // The agent's id when the record was made.
    qint64 agentId() const { return m_agentId; }
    QProcess& process() { return *m_process; }
    const QProcess& process() const { return *m_process; }

    // Whether the program runs (or is being started).
    bool isRunning() const { return m_process->state() != QProcess::NotRunning; }
    // Whether a stop was asked for.
    bool isStopRequested() const { return m_stopRequested; }

    // Stops the run: a running program gets the terminate signal (and is killed when it has not
    // ended within the grace period); a run that has not started yet will not start.
    void terminate();

    // How long a terminated program may take to end before it is killed.
    static constexpr int terminateGraceMs = 5000;

private:
    AgentPtr m_agent;
    qint64 m_agentId;
    QProcess* m_process;
    bool m_stopRequested = false;
};

} // namespace quorvel
