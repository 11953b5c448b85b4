#pragma once
// One row of the chat pane: the user's own messages on the trailing side in a bubble, the agent's
// and the system's on the leading side in a card with an optional title, markdown text, the
// agent's interactive buttons and, for a status message, a Stop button. Bubbles and cards offer
// Copy in their context menu, over their text also Copy Selection and Select All. The row also carries out what the interactive buttons ask for:
// opening a web page and answering the agent; the agent's wallet requests (connect, message signing
// and transactions) are read and answered by the state's wallet requests, the row presents each
// in a sheet and hands the user's answer back.

#include "chat/ChatMessage.h"
#include "ui/chat/ChatFullTextView.h"
#include "model/Agent.h"
#include "state/AgentWalletRequests.h"
#include "wallet/WalletChainType.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace quorvel {

class AppState;

class ChatMessageView : public QWidget {
    Q_OBJECT
public:
    ChatMessageView(AppState* state, AgentPtr agent, ChatMessagePointer message, QWidget* parent = nullptr);
    // Closes the row's open sheet: a request whose row is gone (another agent selected) is dropped
    // unanswered, as if cancelled. Approved transactions go on without the row.
    ~ChatMessageView() override;

    const ChatMessagePointer& message() const { return m_message; }
    const AgentPtr& agent() const { return m_agent; }

    // The text the row shows: the card's description when it has one, else the text, else "".
    static QString displayText(const ChatMessageContent& content);
    // What Copy puts on the clipboard: the trimmed title and shown text that are not empty, joined
    // by a line break; nothing when neither is left.
    static std::optional<QString> copyText(const ChatMessageContent& content);

    // How many characters of a text the row lays out. A longer text is cut there with a note that
    // opens the whole text in a plain view: laying out a megabyte of markdown takes the window
    // away for many seconds, 16 KiB takes a few milliseconds.
    static constexpr qsizetype shownTextLimit = 16 * 1024;
    // The part of a plain text the row shows: the whole when it is short enough, else its first
    // shownTextLimit characters (a character pair is never split).
    static QString shownText(const QString& text);
    // The part of a markdown text the row shows: at most shownTextLimit characters, ending
    // outside any markdown syntax (markdownCut).
    static QString shownMarkdown(const QString& text);
    // Whether the row shows its text cut.
    bool isTextCut() const;
    // Opens the whole text of the message in a plain scrolling view (window-modal).
    void showFullText();
    // The open full-text view, or null.
    ChatFullTextView* fullTextView() const { return m_fullText; }

    // Carries out what a pressed interactive button of this row asks for.
    void handleButtonAction(const ChatMessageContentInteractiveButton& button);
    // Answers the agent with {"data": data} in reply to this row's message; a failed write is shown.
    void replyToAgent(const JsonValue& data);
    // Puts the text on the clipboard and shows "Copied".
    void copyToPasteboard(const QString& text);
    // The sheet this row presents now (connect, sign message or transaction), or null.
    QDialog* presentedSheet() const { return m_sheet; }

protected:
    void changeEvent(QEvent* event) override;
    // A row hidden on its own (taken out of the pane) lets its content go at once instead of with
    // the row at the next turn; shown again, it builds the content anew.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void retranslate();
    // Under a cut text: the note and the button that opens the whole text.
    void addCutNote(QVBoxLayout* layout, QWidget* parent);
    // The row's menu: Copy of the message and, over the message text, Copy Selection and
    // Select All of that text.
    void showContextMenu(const QPoint& globalPosition, QWidget* text = nullptr);
    // A right click on the text (a markdown view or the status line) opens the row's menu;
    // area is the widget its clicks are reported in.
    void offerRowMenu(QWidget* text, QWidget* area);
    void openUrlAction(const std::optional<JsonValue>& payload);
    void handleWalletRequest(WalletChainType chainType, const std::optional<JsonValue>& payload);
    // Sheets: each is presented on its own and dropped by its close, confirm or cancel; the
    // user's answer goes to the state's wallet requests.
    void presentConnect(const WalletConnect& request);
    void presentSignMessage(const WalletSignMessage& request);
    void presentTransaction(const WalletSignTx& request);
    // Shows a sent transaction whose reply did not reach the agent, so its hash is not lost.
    static void showUnsentReply(QWidget* parent, const QString& hash, const QString& reason);
    void closeSheet();

    QPointer<AppState> m_state;
    AgentPtr m_agent;
    ChatMessagePointer m_message;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QList<QLabel*> m_tips;
    QWidget* m_stopButton = nullptr;
    QPointer<QDialog> m_sheet;
    QPointer<ChatFullTextView> m_fullText;
    QLabel* m_cutNote = nullptr;
    QWidget* m_showFullButton = nullptr;
    // How many handlers of the content's own controls are running: the content stays while one is.
    int m_handling = 0;
};

} // namespace quorvel
