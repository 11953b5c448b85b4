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
class QTimer;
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
    // Scrolls so that the row of that message ends at the bottom of the view at the next turn of the
    // event loop and again 0.3 s after the latest request; a later request replaces the target.
    void scrollToLastMessage(const std::optional<QString>& messageId);

    // The typed text.
    QString message() const;
    // True from a send until its completion.
    bool isSending() const { return m_isSending; }
    // The rows, oldest first.
    QList<ChatMessageView*> rows() const { return m_rows; }
    // Whether a requested scroll has yet to run: at the next turn, or its repeat 0.3 s later.
    bool isScrollPending() const { return m_scrollQueued || m_lateScroll->isActive(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Brings the rows in line with the selected agent's messages: rows that stay are kept as they
    // are, only new messages get a row and only departed ones lose theirs.
    void reloadRows();
    // A change of the messages or the selected agent: reloads now, or once at the next turn of the
    // event loop when a reload already ran in this turn.
    void requestReload();
    void onAgentChanged();
    void insertRow(int index, ChatMessageView* row);
    void removeRow(ChatMessageView* row);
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
    // The room below the list's last row (the input bar's height while it shows).
    int m_bottomInset = 0;
    // The once-per-turn reload throttle.
    bool m_reloadedThisTurn = false;
    bool m_reloadPending = false;
    // One scroll request at a time: the latest target, scrolled to at the next turn and again
    // 0.3 s after the last request.
    QString m_scrollTarget;
    bool m_scrollQueued = false;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QList<ChatMessageView*> m_rows;
    QWidget* m_inputBar;
    QPlainTextEdit* m_field;
    QToolButton* m_sendButton;
    kit::CircularProgressView* m_progress;
    QTimer* m_lateScroll;
};

} // namespace quorvel
