#pragma once
// The publisher of every output line of the running desktop agents. It never fails and is never
// completed; it lives on the main thread and outlives all runs.

#include "runtime/AgentProcessLog.h"

#include <QObject>

namespace quorvel {

class AgentProcessLogSubject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands one line to every receiver, synchronously, on the main thread.
    void send(const AgentProcessLog& log) { emit received(log); }

signals:
    void received(const quorvel::AgentProcessLog& log);
};

} // namespace quorvel
