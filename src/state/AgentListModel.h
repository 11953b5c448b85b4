#pragma once
// The agent list as a list model: the state's agents that match the search text, in the agent
// order. Follows additions, removals, reloads and changes of the order setting row by row, and
// reports a changed name, introduction, status or chat activity as a change of that row.

#include "model/Agent.h"
#include "state/RowListModel.h"

#include <QHash>
#include <QPointer>

namespace quorvel {

class AppState;

class AgentListModel : public RowListModel<AgentPtr> {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, StatusRole, IntroductionRole };

    explicit AgentListModel(AppState* state, QObject* parent = nullptr);

    // Shows only agents whose name or introduction contains the text (any letter case).
    void setSearchText(const QString& text);
    const QString& searchText() const { return m_searchText; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void update();
    QObject* watch(const AgentPtr& agent);

    QPointer<AppState> m_state;
    QString m_searchText;
    // Per shown agent, the object that carries its connections (deleted to let the agent go).
    QHash<Agent*, QObject*> m_watched;
};

} // namespace quorvel
