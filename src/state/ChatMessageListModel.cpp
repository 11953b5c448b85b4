#include "state/ChatMessageListModel.h"

#include "state/AppState.h"

namespace quorvel {

ChatMessageListModel::ChatMessageListModel(AppState* state, QObject* parent)
    : RowListModel<ChatMessagePointer>(parent), m_state(state)
{
    connect(state, &AppState::chatMessagesChanged, this, &ChatMessageListModel::update);
    connect(state, &AppState::selectedAgentChanged, this, &ChatMessageListModel::update);
    update();
}

void ChatMessageListModel::update()
{
    if (!m_state)
        return;
    const ChatMessageList rows = m_state->selectedAgentChatMessages();
    replaceRows(rows);
    QHash<ChatMessage*, QObject*> kept;
    for (const ChatMessagePointer& message : rows) {
        QObject* context = m_watched.take(message.get());
        if (!context) {
            context = new QObject(this);
            std::weak_ptr<ChatMessage> weak = message;
            connect(message.get(), &ChatMessage::contentChanged, context, [this, weak] {
                if (ChatMessagePointer m = weak.lock())
                    rowChanged(m);
            });
        }
        kept.insert(message.get(), context);
    }
    qDeleteAll(m_watched);
    m_watched = kept;
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    const ChatMessagePointer message = at(index.row());
    if (!index.isValid() || !message)
        return {};
    switch (role) {
    case Qt::DisplayRole:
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
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(SenderRole, "sender");
    names.insert(DateRole, "date");
    return names;
}

} // namespace quorvel
