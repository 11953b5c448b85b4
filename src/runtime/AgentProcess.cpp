/*
 * Gives each agent run an unstarted process of its own and ends it, with a grace period on request
 * or at once when the record is destroyed.
 */
#include "runtime/AgentProcess.h"

#include <QTimer>

namespace quorvel {

AgentProcess::AgentProcess(AgentPtr agent, QObject* parent)
    : QObject(parent), m_agent(std::move(agent)), m_agentId(m_agent ? m_agent->id() : 0), m_process(new QProcess(this))
{
}

AgentProcess::~AgentProcess()
{
    // Never leave a program behind, and never block long on it.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void AgentProcess::terminate()
{
    // Set before the state test, so that a run still in preparation finds it in runPreparedAgent
    // and returns without starting.
    m_stopRequested = true;
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->terminate();
    // With the process as the timer's context, the callback is dropped if the process is destroyed
    // first.
    QTimer::singleShot(terminateGraceMs, m_process, [process = m_process] {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
}

} // namespace quorvel
