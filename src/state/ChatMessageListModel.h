#pragma once
// The chat of the selected agent as a list model: the last 50 messages of its session, oldest
// first. A new message adds its row (and the oldest row leaves once 50 are shown); choosing
// another agent swaps the rows; a message whose content changes reports a change of its row.

#include "chat/ChatMessage.h"
#include "state/RowListModel.h"

#include <QPointer>

namespace quorvel {

class AppState;

class ChatMessageListModel : public RowListModel<ChatMessagePointer> {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, SenderRole, DateRole };

    explicit ChatMessageListModel(AppState* state, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void update();

    QPointer<AppState> m_state;
};

} // namespace quorvel
