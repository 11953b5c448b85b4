#pragma once
// The chat pane of the agent console: the selected agent's last 50 messages as a scrolling list
// of rows, and over its bottom the input bar (only while the chat is connected). Ctrl+Return
// sends, Return adds a line break; while a message is on its way the field is disabled and a
// progress ring stands in for the send button. The pane never lists what it sent: the message
// appears when the server announces it.

#include "chat/ChatMessage.h"
#include "model/Agent.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace quorvel {

class AppState;
class ChatMessageView;
namespace kit {
class CircularProgressView;
}

class ChatBotView : public QWidget {
    Q_OBJECT
public:
    explicit ChatBotView(AppState* state, QWidget* parent = nullptr);

    // The console's bottom-panel switch; a change scrolls to the last message again.
    void setBottomPanelOpen(bool open);
    // Sends the typed text to the agent; ignored while busy or with nothing typed.
    void sendMessage();
    // Adds a line break at the end of the typed text.
    void appendLineBreak();
    // Scrolls so that the row of that message ends at the bottom of the view, now and 0.3 s later.
    void scrollToLastMessage(const std::optional<QString>& messageId);

    // The typed text.
    QString message() const;
    // True from a send until its completion.
    bool isSending() const { return m_isSending; }
    // The rows, oldest first.
    QList<ChatMessageView*> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reloadRows();
    void onAgentChanged();
    void updateInputBar();
    void updateSendButton();
    void placeInputBar();
    void finishSending(std::exception_ptr error);
    void scrollNow(const QString& messageId);

    QPointer<AppState> m_state;
    AgentPtr m_agent;
    bool m_isSending = false;
    bool m_bottomPanelOpen = false;
    bool m_shownOnce = false;
    std::optional<QString> m_lastId;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QList<ChatMessageView*> m_rows;
    QWidget* m_inputBar;
    QPlainTextEdit* m_field;
    QToolButton* m_sendButton;
    kit::CircularProgressView* m_progress;
};

} // namespace quorvel
