/*
 * Keeps a view supplied with the state's filtered agents and holds one context object per listed
 * agent. Construction, a new search text and both state signals end in update(), which fetches the
 * list, hands it to the base class and then brings m_watched in line with it. A signal from a
 * watched agent goes straight to rowChanged() instead.
 */
#include "state/AgentListModel.h"

#include "state/AppState.h"

namespace quorvel {

AgentListModel::AgentListModel(AppState* state, QObject* parent) : RowListModel<AgentPtr>(parent), m_state(state)
{
    connect(state, &AppState::agentsChanged, this, &AgentListModel::update);
    connect(state, &AppState::agentSortChanged, this, &AgentListModel::update);
    update();
}

void AgentListModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    update();
}

void AgentListModel::update()
{
    if (!m_state)
        return;
    const AgentList rows = m_state->filterAgents(m_searchText);
    replaceRows(rows);
    // Watch the shown agents only; agents that left the list are let go.
    QHash<Agent*, QObject*> kept;
    // Taking a context out of m_watched leaves behind only those of agents no longer shown. With A
    // and B watched and rows B and C, B's context moves over, C gets a new one and A's is deleted
    // after the loop.
    for (const AgentPtr& agent : rows) {
        QObject* context = m_watched.take(agent.get());
        kept.insert(agent.get(), context ? context : watch(agent));
    }
    qDeleteAll(m_watched);
    m_watched = kept;
}

QObject* AgentListModel::watch(const AgentPtr& agent)
{
    auto* context = new QObject(this);
    // Held weakly because the connection lives on the agent: a shared pointer in the callback
    // would keep the agent alive while it is watched.
    std::weak_ptr<Agent> weak = agent;
    const auto changed = [this, weak] {
        if (AgentPtr a = weak.lock())
            rowChanged(a);
    };
    connect(agent.get(), &Agent::nameChanged, context, changed);
    connect(agent.get(), &Agent::introductionChanged, context, changed);
    connect(agent.get(), &Agent::statusChanged, context, changed);
    connect(agent.get(), &Agent::chatbotSessionUpdatedAtChanged, context, changed);
    return context;
}

QVariant AgentListModel::data(const QModelIndex& index, int role) const
{
    const AgentPtr agent = at(index.row());
    if (!index.isValid() || !agent)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return agent->name();
    case IdRole:
        return agent->id();
    case StatusRole:
        return int(rawValue(agent->status()));
    case IntroductionRole:
        return agent->introduction();
    default:
        return {};
    }
}

QHash<int, QByteArray> AgentListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(StatusRole, "status");
    names.insert(IntroductionRole, "introduction");
    return names;
}

} // namespace quorvel
