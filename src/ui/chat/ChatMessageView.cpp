/*
 * Builds a chat row from its message and turns presses on its controls into actions. The visible
 * widgets live under one content widget, which rebuild() replaces whole when the message's content
 * or sender changes, while a language change only rewrites texts in place. Handlers of those
 * controls raise a shared counter, so that hideEvent() does not delete the content beneath a
 * running one. A pressed interactive button goes through handleButtonAction() to a web page, a
 * reply to the agent or a wallet request. A wallet request opens one sheet at a time, owned by the
 * window and tracked here, so the row must close it itself.
 */
#include "ui/chat/ChatMessageView.h"

#include "chat/ChatMessageChanges.h"
#include "model/Helpers.h"
#include "model/MarkdownCut.h"
#include "state/AgentWalletRequests.h"
#include "state/AppState.h"
#include "ui/chat/ChatActionButton.h"
#include "ui/chat/ChatCardFrame.h"
#include "ui/chat/ChatFullTextView.h"
#include "ui/chat/ChatTransactionSheet.h"
#include "ui/chat/ChatWalletSheet.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FlowLayout.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MarkdownTextStyle.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/PopupPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

#include <variant>

namespace quorvel {

namespace {

constexpr auto timePattern = "yyyy-MM-dd HH:mm:ss";

// Counts a running handler of a control inside the row's content.
class Handling {
public:
    // Counting instead of setting a flag lets handlers nest: an inner one that ends leaves the
    // count at 1 while the outer still runs. The guard refers to the row's own counter, so it
    // belongs on the stack of a handler of that row.
    explicit Handling(int& count) : m_count(count) { ++m_count; }
    ~Handling() { --m_count; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    int& m_count;
};

QLabel* timeLabel(const QDateTime& date, QWidget* parent)
{
    // The text is fixed in the local time zone when the label is made; a later change of the zone
    // shows after the next rebuild.
    auto* label = new QLabel(date.toLocalTime().toString(QString::fromLatin1(timePattern)), parent);
    label->setObjectName(QStringLiteral("chatMessage.time"));
    label->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(label, QStringLiteral("aSecondary"));
    return label;
}

} // namespace

ChatMessageView::ChatMessageView(AppState* state, AgentPtr agent, ChatMessagePointer message, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_message(std::move(message)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("chatMessage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Through the shared change hub: a connection to the message itself would stay with the
    // message, as memory, long after this row is gone.
    auto* changes = ChatMessageChanges::instance();
    // The hub reports changes of all messages to every row, so each row picks out its own by
    // comparing pointers. With the row as the receiver, the connections end when the row is
    // destroyed.
    const auto rebuildWhenMine = [this](ChatMessage* changed) {
        if (changed == m_message.get())
            rebuild();
    };
    connect(changes, &ChatMessageChanges::contentChanged, this, rebuildWhenMine);
    connect(changes, &ChatMessageChanges::senderChanged, this, rebuildWhenMine);
    rebuild();
}

ChatMessageView::~ChatMessageView()
{
    // The sheet's parent is the window, not the row, so deleting the row would leave it open with
    // nobody to take its answer.
    closeSheet();
}

QString ChatMessageView::displayText(const ChatMessageContent& content)
{
    // A description that is present but empty still wins over the text, so such a card shows an
    // empty body.
    if (content.interactive && content.interactive->desc)
        return *content.interactive->desc;
    return content.text.value_or(QString());
}

std::optional<QString> ChatMessageView::copyText(const ChatMessageContent& content)
{
    // Works on the full title and body, not on the cut versions the row lays out. With the title "
    // Swap " and the description "Pick one\n" the result is "Swap", a line break and "Pick one";
    // with a blank title it is just "Pick one". As in displayText(), an empty description hides
    // the text, so nothing of the text is copied then.
    QStringList parts;
    std::optional<QString> title = content.interactive ? content.interactive->title : std::nullopt;
    std::optional<QString> body = (content.interactive && content.interactive->desc) ? content.interactive->desc : content.text;
    for (const std::optional<QString>& candidate : {title, body}) {
        if (!candidate)
            continue;
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('\n'));
}

QString ChatMessageView::shownText(const QString& text)
{
    if (text.size() <= shownTextLimit)
        return text;
    // Sizes count UTF-16 units, and a character outside the basic plane takes two. If the unit at
    // index 16383 is the first half of such a pair, the cut moves back to 16383 units, since a
    // lone half would be drawn as a broken character.
    qsizetype end = shownTextLimit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

QString ChatMessageView::shownMarkdown(const QString& text)
{
    return markdownCut(text, shownTextLimit);
}

bool ChatMessageView::isTextCut() const
{
    const ChatMessageContent& content = m_message->content();
    // Title and body are measured apart because each is cut apart: 10000 characters of title and
    // 10000 of body both show whole, although together they exceed the limit. Exactly 16384
    // characters do not count as cut.
    return displayText(content).size() > shownTextLimit
        || (content.interactive && content.interactive->title && content.interactive->title->size() > shownTextLimit);
}

void ChatMessageView::showFullText()
{
    // One view per row: a second press while it is open does nothing. The guarded pointer turns
    // null when the closed view deletes itself, which lets the next press open a new one.
    if (m_fullText)
        return;
    const ChatMessageContent& content = m_message->content();
    QString text = displayText(content);
    // The title goes on top only when the row had to cut it; a shorter one can already be read
    // whole in the row.
    if (content.interactive && content.interactive->title && content.interactive->title->size() > shownTextLimit)
        text = *content.interactive->title + QLatin1Char('\n') + text;
    m_fullText = new ChatFullTextView(text, this);
    m_fullText->setAttribute(Qt::WA_DeleteOnClose);
    m_fullText->open();
}

void ChatMessageView::addCutNote(QVBoxLayout* layout, QWidget* parent)
{
    // Callers add the note unconditionally after the body; for a text that fits, nothing is added
    // and both member pointers stay null.
    if (!isTextCut())
        return;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_cutNote = new QLabel(parent);
    m_cutNote->setObjectName(QStringLiteral("chatMessage.cutNote"));
    m_cutNote->setWordWrap(true);
    m_cutNote->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(m_cutNote, QStringLiteral("aSecondary"));
    // Made without a label, like the note above it: retranslate() at the end fills in both texts,
    // so it has to run after m_cutNote and m_showFullButton are set.
    auto* show = new ChatActionButton(QString(), ChatActionButton::Look::Outlined, parent);
    show->setObjectName(QStringLiteral("chatMessage.showFullText"));
    connect(show, &QPushButton::clicked, this, [this] {
        const Handling handling(m_handling);
        showFullText();
    });
    m_showFullButton = show;
    row->addWidget(m_cutNote, 1);
    row->addWidget(show, 0, Qt::AlignVCenter);
    layout->addLayout(row);
    retranslate();
}

void ChatMessageView::rebuild()
{
    // The old content may own the control whose signal led here, so it is deleted from the event
    // loop and not at once. Hiding it first takes it out of the layout; otherwise old and new
    // content would share the row until then.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // These point at children of the old content. They are reset before the new content is built,
    // so that a language change cannot reach deleted widgets and controls the new content lacks
    // stay null.
    m_tips.clear();
    m_stopButton = nullptr;
    m_cutNote = nullptr;
    m_showFullButton = nullptr;
    m_content = new QWidget(this);
    m_layout->addWidget(m_content);

    const ChatMessageContent& content = m_message->content();
    const ChatMessageSender::Kind kind = m_message->sender().kind();
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(12);

    // Shared by the user's bubble and the agent's card. Callers pass text already cut by
    // shownMarkdown(), since the view lays out whatever it is given.
    auto makeMarkdown = [this](const QString& text, QWidget* parent) {
        auto* view = new kit::MarkdownView(kit::Fonts::regular14(), ColorResource::aPrimary, parent);
        view->setObjectName(QStringLiteral("chatMessage.text"));
        kit::applyMarkdownTextStyle(view, kit::MarkdownTextStyle::defaultStyle());
        view->setMarkdown(text);
        if (m_state)
            connect(view, &kit::MarkdownView::linkClicked, m_state, &AppState::openWebPage);
        // A text edit reports context menu positions in the coordinates of its viewport, so that
        // is the widget to map them from; mapping from the view itself would shift the menu by the
        // frame or margins.
        offerRowMenu(view, view->viewport());
        return view;
    };

    // The user's messages have neither avatar, title nor buttons, so this branch builds the whole
    // row and returns. The stretch of 1 before the column's 3 leaves about a quarter of the width
    // free on the leading side.
    if (kind == ChatMessageSender::Kind::user) {
        row->addStretch(1);
        auto* column = new QVBoxLayout;
        column->setSpacing(12);
        auto* bubble = new ChatCardFrame(ColorResource::aListBackground, m_content);
        bubble->setObjectName(QStringLiteral("chatMessage.bubble"));
        auto* bubbleLayout = new QVBoxLayout(bubble);
        bubbleLayout->setContentsMargins(8, 8, 8, 8);
        bubbleLayout->addWidget(makeMarkdown(shownMarkdown(displayText(content)), bubble));
        addCutNote(bubbleLayout, bubble);
        connect(bubble, &ChatCardFrame::contextMenuRequested, this, [this](const QPoint& at) {
            const Handling handling(m_handling);
            showContextMenu(at);
        });
        column->addWidget(bubble, 0, Qt::AlignRight);
        column->addWidget(timeLabel(m_message->date(), m_content), 0, Qt::AlignRight);
        column->addStretch(1);
        row->addLayout(column, 3);
        return;
    }

    auto* avatar = new QLabel(m_content);
    avatar->setObjectName(QStringLiteral("chatMessage.avatar"));
    avatar->setFixedSize(24, 24);
    // Schedule messages show an alarm symbol; the remaining kinds that get here, status and
    // unknown included, show the agent's picture.
    const QIcon icon = kind == ChatMessageSender::Kind::systemSchedule
        ? kit::Icons::symbol(QStringLiteral("alarm-symbolic"), ColorResource::aSecondary)
        : kit::Icons::image(ImageResource::agent);
    // Rendered for the screen's pixel ratio at this moment; the label keeps the pixmap as it is
    // until the row is rebuilt.
    avatar->setPixmap(icon.pixmap(QSize(24, 24), devicePixelRatioF()));
    // Keeps the choice readable from outside, which the finished pixmap would not allow.
    avatar->setProperty("symbol", kind == ChatMessageSender::Kind::systemSchedule ? "alarm.fill" : "agent");
    auto* avatarColumn = new QVBoxLayout;
    avatarColumn->addWidget(avatar);
    avatarColumn->addStretch(1);
    row->addLayout(avatarColumn);

    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    auto* card = new ChatCardFrame(ColorResource::aBackground, m_content);
    card->setObjectName(QStringLiteral("chatMessage.card"));
    connect(card, &ChatCardFrame::contextMenuRequested, this, [this](const QPoint& at) {
        const Handling handling(m_handling);
        showContextMenu(at);
    });
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(8, 8, 8, 8);
    cardLayout->setSpacing(12);

    if (content.interactive && content.interactive->title) {
        auto* title = new QLabel(shownText(*content.interactive->title), card);
        title->setObjectName(QStringLiteral("chatMessage.title"));
        // A label left to detect the format itself would render a title that looks like HTML; as
        // plain text, the tags appear as typed.
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(kit::Fonts::semibold14());
        kit::Colors::bindForeground(title, QStringLiteral("aPrimary"));
        cardLayout->addWidget(title);
    }

    // Status text is shown literally in a label, next to the Stop button; the other kinds have
    // their text read as markdown.
    if (kind == ChatMessageSender::Kind::systemStatus) {
        auto* status = new QHBoxLayout;
        status->setSpacing(24);
        auto* text = new QLabel(shownText(displayText(content)), card);
        text->setObjectName(QStringLiteral("chatMessage.status"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        // Makes the label keep a selection, which Copy Selection and Select All in the row's menu
        // rely on.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setFont(kit::Fonts::regular14());
        kit::Colors::bindForeground(text, QStringLiteral("aPrimary"));
        offerRowMenu(text, text);
        auto* stop = new ChatActionButton(qtTrId("Chat_Stop"), ChatActionButton::Look::Outlined, card);
        stop->setObjectName(QStringLiteral("chatMessage.stopButton"));
        stop->setIcon(kit::Icons::symbol(QStringLiteral("media-playback-stop-symbolic"), ColorResource::aRed));
        connect(stop, &QPushButton::clicked, this, [this] {
            // Stopping may change the chat while this click is still being delivered; as long as
            // the guard lives, hiding the row does not delete the button that sent it.
            const Handling handling(m_handling);
            if (m_state)
                m_state->stopAgent(m_agent);
        });
        // Kept so that retranslate() can update the label; null in rows of other kinds.
        m_stopButton = stop;
        status->addWidget(text, 1);
        status->addWidget(stop, 0, Qt::AlignVCenter);
        cardLayout->addLayout(status);
    } else {
        cardLayout->addWidget(makeMarkdown(shownMarkdown(displayText(content)), card));
    }
    addCutNote(cardLayout, card);

    // An absent list and an empty one are treated alike: no button area and no red tip below it.
    if (content.interactive && content.interactive->buttons && !content.interactive->buttons->isEmpty()) {
        auto* buttons = new QWidget(card);
        buttons->setObjectName(QStringLiteral("chatMessage.buttons"));
        auto* flow = new kit::FlowLayout(8, buttons);
        for (const ChatMessageContentInteractiveButton& button : *content.interactive->buttons) {
            auto* press = new ChatActionButton(button.text, ChatActionButton::Look::Filled, buttons);
            press->setObjectName(QStringLiteral("chatMessage.button.") + button.id);
            press->setAccessibleName(button.text);
            // The button is captured by value: the message's content can be replaced while this
            // widget waits for its deletion, and a reference into the old list would then dangle.
            connect(press, &QPushButton::clicked, this, [this, button] {
                const Handling handling(m_handling);
                handleButtonAction(button);
            });
            flow->addWidget(press);
        }
        cardLayout->addWidget(buttons);
        auto* tip = new QLabel(qtTrId("Agent_Interactive_Tip"), card);
        tip->setObjectName(QStringLiteral("chatMessage.tip"));
        tip->setWordWrap(true);
        tip->setFont(kit::Fonts::regular12());
        kit::Colors::bindForeground(tip, QStringLiteral("aRed"));
        m_tips.append(tip);
        cardLayout->addWidget(tip);
    }

    column->addWidget(card);
    // Status and schedule rows carry no time.
    if (kind == ChatMessageSender::Kind::agent || kind == ChatMessageSender::Kind::unknown)
        column->addWidget(timeLabel(m_message->date(), m_content));
    column->addStretch(1);
    row->addLayout(column, 1);
}

void ChatMessageView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden itself, not with the pane: the row has left the list and waits for its deletion.
    if (isHidden() && m_content && m_handling == 0) {
        // Deleted directly, which is possible only because no handler of these controls is on the
        // stack; with the counter above 0 the content stays and goes with the row or the next
        // rebuild. The members below pointed into it, and retranslate() may still run on the
        // hidden row, so they are cleared too.
        delete m_content;
        m_content = nullptr;
        m_tips.clear();
        m_stopButton = nullptr;
        m_cutNote = nullptr;
        m_showFullButton = nullptr;
    }
}

void ChatMessageView::showEvent(QShowEvent* event)
{
    // After the constructor, the content is null only if hideEvent() dropped it. A row that was
    // merely covered, or hidden along with its pane, keeps its widgets and any text selection.
    if (!m_content)
        rebuild();
    QWidget::showEvent(event);
}

void ChatMessageView::changeEvent(QEvent* event)
{
    // Rewriting the few translated texts in place, instead of rebuilding, keeps the user's
    // selection and the scroll position of the message.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ChatMessageView::retranslate()
{
    // Covers the texts the row itself supplies; labels of interactive buttons come from the
    // message and stay as sent. Null pointers mean the row has no such control. A translated text
    // added to rebuild() needs its counterpart here, or it keeps the old language.
    for (QLabel* tip : std::as_const(m_tips))
        tip->setText(qtTrId("Agent_Interactive_Tip"));
    if (auto* stop = qobject_cast<QPushButton*>(m_stopButton))
        stop->setText(qtTrId("Chat_Stop"));
    if (m_cutNote)
        m_cutNote->setText(qtTrId("Chat_Message_Cut"));
    if (auto* show = qobject_cast<QPushButton*>(m_showFullButton)) {
        show->setText(qtTrId("Chat_Message_Show_Full"));
        show->setAccessibleName(show->text());
    }
}

void ChatMessageView::offerRowMenu(QWidget* text, QWidget* area)
{
    // The text covers most of a card and nearly all of a bubble: its own menu would hide the row's.
    text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text, &QWidget::customContextMenuRequested, this, [this, text, area](const QPoint& at) {
        const Handling handling(m_handling);
        showContextMenu(area->mapToGlobal(at), text);
    });
}

void ChatMessageView::showContextMenu(const QPoint& globalPosition, QWidget* text)
{
    // Without a title or body to copy no menu opens at all, not even over the text. A press on the
    // frame passes no text widget and gets just the Copy entry.
    const std::optional<QString> copied = copyText(m_message->content());
    if (!copied)
        return;
    // Not run in a loop of its own: the menu goes with the message if the message goes first.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chatMessage.menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(kit::Icons::symbol(QStringLiteral("edit-copy-symbolic")), qtTrId("Copy"));
    copy->setObjectName(QStringLiteral("chatMessage.menu.copy"));
    // The value is captured when the menu opens, so Copy delivers the message the user clicked on
    // even if its content changes while the menu is up.
    connect(copy, &QAction::triggered, this, [this, value = *copied] { copyToPasteboard(value); });
    // At most one of the two casts succeeds: a text edit for markdown, a label for the status
    // line.
    auto* markdown = qobject_cast<QTextEdit*>(text);
    auto* label = qobject_cast<QLabel*>(text);
    if (markdown || label) {
        menu->addSeparator();
        // Going through a document fragment yields ordinary line breaks; the cursor's own
        // selectedText() would return paragraph separator characters instead. The selection is
        // read once, now, so changing it later does not affect the entry.
        const QString selected = markdown ? markdown->textCursor().selection().toPlainText() : label->selectedText();
        QAction* copySelection = menu->addAction(qtTrId("Chat_Copy_Selection"));
        copySelection->setObjectName(QStringLiteral("chatMessage.menu.copySelection"));
        copySelection->setEnabled(!selected.isEmpty());
        connect(copySelection, &QAction::triggered, this, [this, selected] { copyToPasteboard(selected); });
        QAction* selectAll = menu->addAction(qtTrId("Chat_Select_All"));
        selectAll->setObjectName(QStringLiteral("chatMessage.menu.selectAll"));
        // The receiver is the text widget, not the row. If a rebuild deletes the text while the
        // menu is open, the connection goes with it and the captured pointers are not used again.
        connect(selectAll, &QAction::triggered, text, [markdown, label] {
            if (markdown)
                markdown->selectAll();
            else
                label->setSelection(0, int(label->text().size()));
        });
    }
    kit::keepInWindow(menu);
    menu->popup(globalPosition);
}

void ChatMessageView::copyToPasteboard(const QString& text)
{
    // The clipboard does not depend on the state; when that is gone, just the "Copied" note is
    // missing.
    QGuiApplication::clipboard()->setText(text);
    if (m_state)
        m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId("Copied")});
}

void ChatMessageView::handleButtonAction(const ChatMessageContentInteractiveButton& button)
{
    // A button without an action counts as a click, which replies with its id: for the id "yes"
    // the reply data is {"id": "yes"}. The two wallet actions differ in the chain type they pass
    // on.
    switch (button.action.value_or(ChatMessageContentInteractiveButton::Action::click)) {
    case ChatMessageContentInteractiveButton::Action::openURL: openUrlAction(button.payload); break;
    case ChatMessageContentInteractiveButton::Action::ethereum:
        handleWalletRequest(WalletChainType::eip155, button.payload);
        break;
    case ChatMessageContentInteractiveButton::Action::phantom:
        handleWalletRequest(WalletChainType::solana, button.payload);
        break;
    case ChatMessageContentInteractiveButton::Action::click: replyToAgent(JsonObject{{QStringLiteral("id"), button.id}}); break;
    }
}

void ChatMessageView::openUrlAction(const std::optional<JsonValue>& payload)
{
    // A payload of another shape, or one without "url", is dropped without telling the user.
    if (!payload || !isObjectOfStrings(*payload) || !m_state)
        return;
    const JsonValue* url = payload->object().find(u"url");
    if (!url)
        return;
    // Only web pages: a card never gets to open a local file or hand a link to another program.
    m_state->openWebPage(QUrl(url->toString(), QUrl::StrictMode));
}

void ChatMessageView::replyToAgent(const JsonValue& data)
{
    if (m_state)
        m_state->agentWalletRequests().replyToAgent(m_agent, m_message->id(), data);
}

void ChatMessageView::handleWalletRequest(WalletChainType chainType, const std::optional<JsonValue>& payload)
{
    // The agent is needed beyond this call: the connect sheet shows its name.
    if (!m_state || !m_agent)
        return;
    // The answer is a variant, and the pointers taken below point into this local. The sheets
    // outlive it, so each presenter copies the request into its handlers. An alternative other
    // than the three listed opens no sheet.
    const AgentWalletRequests::Request request
        = m_state->agentWalletRequests().handleRequest(chainType, m_agent, m_message, payload);
    if (const auto* connection = std::get_if<WalletConnect>(&request))
        presentConnect(*connection);
    else if (const auto* sign = std::get_if<WalletSignMessage>(&request))
        presentSignMessage(*sign);
    else if (const auto* transaction = std::get_if<WalletSignTx>(&request))
        presentTransaction(*transaction);
}

void ChatMessageView::closeSheet()
{
    if (m_sheet) {
        // Called from the sheet's own confirmed and cancelled signals, so the sheet is hidden now
        // and deleted once those signals have returned.
        m_sheet->hide();
        m_sheet->deleteLater();
    }
    // The guarded pointer would turn null only at the deferred deletion; clearing it now makes
    // presentedSheet() report no sheet right away.
    m_sheet = nullptr;
}

void ChatMessageView::presentConnect(const WalletConnect& request)
{
    // A row presents one sheet at a time; a request still open in an older sheet is dropped
    // unanswered.
    closeSheet();
    auto* sheet = ChatWalletSheet::connectSheet(request.address, m_agent->name(), window());
    // Connecting asks for no password, and the sheet closes whatever comes of it, unlike the two
    // signing sheets, which wait for a positive result.
    connect(sheet, &ChatWalletSheet::confirmed, this, [this, request] {
        if (m_state)
            m_state->agentWalletRequests().completeConnect(request);
        closeSheet();
    });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::presentSignMessage(const WalletSignMessage& request)
{
    closeSheet();
    // Structured data gets its own kind of sheet, which also receives the byte count of the
    // message; other requests show the message itself.
    auto* sheet = request.typedData
        ? ChatWalletSheet::typedDataSheet(request.address, *request.typedData, request.message.byteCount, window())
        : ChatWalletSheet::signMessageSheet(request.address, request.message, window());
    // The sheet stays open when the request cannot be signed (the wallet is gone).
    connect(sheet, &ChatWalletSheet::confirmed, this, [this, request](const QString& password) {
        if (m_state && m_state->agentWalletRequests().completeSignMessage(request, password))
            closeSheet();
    });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::presentTransaction(const WalletSignTx& request)
{
    auto* sheet = new ChatTransactionSheet(request, window());
    closeSheet();
    // Capturing the bare sheet pointer works because this handler runs only from that sheet's own
    // signal, while the sheet exists.
    connect(sheet, &ChatWalletSheet::confirmed, this, [this, sheet, request](const QString& password) {
        // Read at confirmation, because the user can switch the chain until then. Without a chain
        // nothing is sent and the sheet stays open.
        const std::optional<Blockchain> chain = sheet->effectiveChain();
        if (!chain || !m_state)
            return;
        // The transaction goes on without the row; a reply that cannot be sent shows its hash.
        QPointer<QWidget> window(this->window());
        const auto onUnsentReply
            = [window](const QString& hash, const QString& reason) { showUnsentReply(window, hash, reason); };
        // A false result keeps the sheet open, so the user can correct the input or cancel.
        if (m_state->agentWalletRequests().completeSignTx(request, *chain, password, onUnsentReply))
            closeSheet();
    });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::showUnsentReply(QWidget* parent, const QString& hash, const QString& reason)
{
    // Static, since the row may no longer exist when the reply fails. The alert does not block the
    // chat, deletes itself when closed, and has selectable text so that the hash can be copied
    // out.
    auto* box = kit::plainAlert(QMessageBox::Warning, qtTrId("Chat_Wallet_Unsent_Reply_Title"),
                                qtTrId("Chat_Wallet_Unsent_Reply") + QStringLiteral("\n") + reason, parent);
    box->setStandardButtons(QMessageBox::Ok);
    kit::setPlainInformativeText(box, hash);
    box->setObjectName(QStringLiteral("chatWallet.unsentReply"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace quorvel
