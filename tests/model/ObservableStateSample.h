/*
 * A QObject that holds lists of agents, chains, domains, runtime messages and JSON values plus one
 * tab, so that tests can write them through the setters and count the change signals.
 */
#pragma once

#include "model/Agent.h"
#include "model/Blockchain.h"
#include "model/Domain.h"
#include "model/JsonValue.h"
#include "model/Observable.h"
#include "model/RuntimeMessage.h"
#include "model/Tab.h"

#include <QObject>

namespace quorvel::test {

using ChainList = QList<quorvel::Blockchain>;
using DomainList = QList<quorvel::Domain>;
using RuntimeMessageList = QList<quorvel::RuntimeMessage>;
using JsonList = quorvel::JsonArray;

// Lists held by observable state, as the application state holds them.
class ObservableStateSample : public QObject {
    Q_OBJECT
    QV_PROPERTY(quorvel::AgentList, agents, setAgents)
    QV_PROPERTY(ChainList, blockchains, setBlockchains)
    QV_PROPERTY(DomainList, domains, setDomains)
    QV_PROPERTY(RuntimeMessageList, runtimeMessages, setRuntimeMessages)
    QV_PROPERTY(JsonList, values, setValues)
    QV_PROPERTY(quorvel::Tab, tab, setTab)

public:
    // The tab starts as the console tab, so the Tab test can expect no signal from writing
    // Tab::console(0).
    ObservableStateSample() : m_tab(Tab::console()) {}
};

} // namespace quorvel::test
