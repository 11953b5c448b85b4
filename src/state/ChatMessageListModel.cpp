/*
 * Serves the selected agent's messages to views: either state signal leads to the same full
 * re-read through update(), while a content change touches just the matching row, and data() reads
 * each value from the message itself when asked.
 */
#include "state/ChatMessageListModel.h"

#include "chat/ChatMessageChanges.h"
#include "state/AppState.h"

#include <algorithm>

namespace quorvel {

ChatMessageListModel::ChatMessageListModel(AppState* state, QObject* parent)
    : RowListModel<ChatMessagePointer>(parent), m_state(state)
{
    connect(state, &AppState::chatMessagesChanged, this, &ChatMessageListModel::update);
    connect(state, &AppState::selectedAgentChanged, this, &ChatMessageListModel::update);
    // One connection to the change hub for all rows; connecting to each message would leave
    // memory with every message that was ever listed.
    connect(ChatMessageChanges::instance(), &ChatMessageChanges::contentChanged, this, [this](ChatMessage* changed) {
        // Rows are matched by address, not by id; a message that is not listed finds no row and is
        // ignored.
        const auto& listed = rows();
        const auto it = std::find_if(listed.cbegin(), listed.cend(),
                                     [changed](const ChatMessagePointer& row) { return row.get() == changed; });
        if (it != listed.cend())
            rowChanged(*it);
    });
    // The signals tell only of later changes, so the first rows are fetched here.
    update();
}

void ChatMessageListModel::update()
{
    // The QPointer turns null once the state is destroyed; the rows then stay as they are.
    if (m_state)
        replaceRows(m_state->selectedAgentChatMessages());
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    const ChatMessagePointer message = at(index.row());
    if (!index.isValid() || !message)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A message without text gives an empty string, not an invalid value.
        return message->text().value_or(QString());
    case IdRole:
        return message->id();
    case SenderRole:
        return int(message->sender().kind());
    case DateRole:
        return message->date();
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatMessageListModel::roleNames() const
{
    // Starting from the base names keeps "display", the name under which QML reaches the text.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(SenderRole, "sender");
    names.insert(DateRole, "date");
    return names;
}

} // namespace quorvel
