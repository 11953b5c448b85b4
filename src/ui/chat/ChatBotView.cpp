#include "ui/chat/ChatBotView.h"

#include "state/AppState.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/kit/CircularProgressView.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QLayoutItem>
#include <QSet>

namespace quorvel {

namespace {

constexpr int maxBarWidth = 640;
constexpr int barPadding = 24;
constexpr int sendSize = 32;
constexpr int lateScrollMs = 300;
// The least room below the last message; the list keeps as much as the input bar takes when that
// is more.
constexpr int listBottomMargin = 160;

// The list's place of one row. It remembers the row's sizes, so laying out the list after one row
// came or went asks only that row to measure its text; every other row answers from memory until
// the pane forgets its sizes (the row's own layout changed, or it was shown or hidden).
class RowLayoutItem final : public QWidgetItem {
public:
    explicit RowLayoutItem(QWidget* row) : QWidgetItem(row) {}

    QSize sizeHint() const override
    {
        return remembered(m_sizeHint, [this] { return QWidgetItem::sizeHint(); });
    }
    QSize minimumSize() const override
    {
        return remembered(m_minimumSize, [this] { return QWidgetItem::minimumSize(); });
    }
    QSize maximumSize() const override
    {
        return remembered(m_maximumSize, [this] { return QWidgetItem::maximumSize(); });
    }
    int heightForWidth(int width) const override
    {
        return rememberedFor(m_heights, width, [this, width] { return QWidgetItem::heightForWidth(width); });
    }
    int minimumHeightForWidth(int width) const override
    {
        return rememberedFor(m_minimumHeights, width, [this, width] { return QWidgetItem::minimumHeightForWidth(width); });
    }

    // Drops every remembered size.
    void forget()
    {
        m_sizeHint.reset();
        m_minimumSize.reset();
        m_maximumSize.reset();
        m_heights.clear();
        m_minimumHeights.clear();
    }

private:
    // A hidden row measures as empty; only a shown row's sizes are worth keeping.
    template <typename Measure>
    QSize remembered(std::optional<QSize>& slot, Measure measure) const
    {
        if (isEmpty())
            return measure();
        if (!slot)
            slot = measure();
        return *slot;
    }
    template <typename Measure>
    int rememberedFor(QHash<int, int>& cache, int width, Measure measure) const
    {
        if (isEmpty())
            return measure();
        const auto found = cache.constFind(width);
        if (found != cache.cend())
            return *found;
        if (cache.size() >= 8)
            cache.clear();
        const int value = measure();
        cache.insert(width, value);
        return value;
    }

    mutable std::optional<QSize> m_sizeHint;
    mutable std::optional<QSize> m_minimumSize;
    mutable std::optional<QSize> m_maximumSize;
    mutable QHash<int, int> m_heights;
    mutable QHash<int, int> m_minimumHeights;
};

} // namespace

ChatBotView::ChatBotView(AppState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_scroll(new QScrollArea(this)), m_list(new QWidget),
      m_listLayout(new QVBoxLayout(m_list)), m_inputBar(new QWidget(this)), m_field(new QPlainTextEdit(m_inputBar)),
      m_sendButton(new QToolButton(m_inputBar)), m_progress(new kit::CircularProgressView(0.25, 2.0, m_inputBar)),
      m_lateScroll(new QTimer(this))
{
    setObjectName(QStringLiteral("chatPane"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(m_scroll);

    m_scroll->setObjectName(QStringLiteral("chatPane.list"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    m_listLayout->setContentsMargins(6, 24, 6, listBottomMargin);
    m_listLayout->setSpacing(9);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);

    m_inputBar->setObjectName(QStringLiteral("chatPane.inputBar"));
    m_field->setObjectName(QStringLiteral("chatPane.field"));
    m_field->setFont(kit::Fonts::regular14());
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->installEventFilter(this);
    m_field->setTabChangesFocus(true);
    m_sendButton->setObjectName(QStringLiteral("chatPane.sendButton"));
    m_sendButton->setFixedSize(sendSize, sendSize);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->setIconSize(QSize(16, 16));
    m_progress->setObjectName(QStringLiteral("chatPane.progress"));
    m_progress->setFixedSize(13, 13);
    m_progress->hide();

    connect(m_sendButton, &QToolButton::clicked, this, &ChatBotView::sendMessage);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        updateSendButton();
        placeInputBar();
    });
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &ChatBotView::updateSendButton);
    m_lateScroll->setSingleShot(true);
    m_lateScroll->setInterval(lateScrollMs);
    connect(m_lateScroll, &QTimer::timeout, this, [this] { scrollNow(m_scrollTarget); });

    // A pushed message touches only the rows that came or went. The first change in a turn of the
    // event loop shows at once; later ones in that turn (a burst of messages, another agent) are
    // gathered into one pass at the next turn, so a row is never built only to leave again.
    connect(state, &AppState::chatMessagesChanged, this, &ChatBotView::requestReload);
    connect(state, &AppState::selectedAgentChanged, this, &ChatBotView::onAgentChanged);
    connect(state, &AppState::selectedAgentChanged, this, &ChatBotView::requestReload);
    connect(state, &AppState::chatbotConnectedChanged, this, &ChatBotView::updateInputBar);

    m_agent = state->selectedAgent();
    m_field->setPlaceholderText(qtTrId("Agent_Message_Placeholder"));
    m_sendButton->setAccessibleName(qtTrId("Chat_Send"));
    m_field->setAccessibleName(qtTrId("Agent_Message_Placeholder"));
    updateSendButton();
    reloadRows();
    updateInputBar();
}

QString ChatBotView::message() const
{
    return m_field->toPlainText();
}

void ChatBotView::requestReload()
{
    if (!m_reloadedThisTurn) {
        m_reloadedThisTurn = true;
        QTimer::singleShot(0, this, [this] { m_reloadedThisTurn = false; });
        reloadRows();
        return;
    }
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QTimer::singleShot(0, this, [this] {
        m_reloadPending = false;
        requestReload();
    });
}

void ChatBotView::reloadRows()
{
    if (!m_state)
        return;
    const ChatMessageList messages = m_state->selectedAgentChatMessages();
    const AgentPtr agent = m_state->selectedAgent();

    // A row stays when it shows the very same message object for the same agent; only new or
    // replaced messages get a new row.
    QHash<const ChatMessage*, ChatMessageView*> kept;
    for (ChatMessageView* row : std::as_const(m_rows)) {
        if (agent && row->agent() && row->agent()->id() == agent->id())
            kept.insert(row->message().get(), row);
    }
    QList<ChatMessageView*> rows;
    rows.reserve(messages.size());
    QSet<ChatMessageView*> staying;
    for (const ChatMessagePointer& message : messages) {
        ChatMessageView* row = kept.value(message.get());
        rows.append(row);
        if (row)
            staying.insert(row);
    }
    for (ChatMessageView* row : std::as_const(m_rows)) {
        if (!staying.contains(row))
            removeRow(row);
    }
    // The rows that stay are in the layout in their old order; a new row goes in at its place and
    // a row that changed places moves.
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            rows[i] = new ChatMessageView(m_state, agent, messages[i], m_list);
            insertRow(i, rows[i]);
            continue;
        }
        QLayoutItem* item = m_listLayout->itemAt(i);
        if (!item || item->widget() != rows[i]) {
            m_listLayout->removeWidget(rows[i]);
            insertRow(i, rows[i]);
        }
    }
    m_rows = rows;

    const std::optional<QString> last = messages.isEmpty() ? std::nullopt : std::optional(messages.last()->id());
    if (last != m_lastId) {
        m_lastId = last;
        scrollToLastMessage(last);
    }
}

void ChatBotView::insertRow(int index, ChatMessageView* row)
{
    row->installEventFilter(this);
    m_listLayout->insertItem(index, new RowLayoutItem(row));
    row->show();
}

void ChatBotView::removeRow(ChatMessageView* row)
{
    row->removeEventFilter(this);
    m_listLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
}

void ChatBotView::onAgentChanged()
{
    const AgentPtr agent = m_state ? m_state->selectedAgent() : AgentPtr();
    const bool same = agent && m_agent && agent->id() == m_agent->id();
    if (!same && !(agent == nullptr && m_agent == nullptr))
        m_field->clear();
    m_agent = agent;
}

void ChatBotView::updateInputBar()
{
    m_inputBar->setVisible(m_state && m_state->chatbotConnected());
    placeInputBar();
}

void ChatBotView::updateSendButton()
{
    const bool empty = m_field->toPlainText().isEmpty();
    const QColor fill = kit::Colors::color(empty ? ColorResource::aListBackground : ColorResource::aAccent);
    m_sendButton->setProperty("fillColor", empty ? "aListBackground" : "aAccent");
    m_sendButton->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 8px; }").arg(fill.name(QColor::HexArgb)));
    // While nothing is typed the arrow is drawn in the secondary colour: white on the pale empty
    // button would not be seen.
    m_sendButton->setIcon(
        kit::Icons::symbol(QStringLiteral("go-up-symbolic"), empty ? ColorResource::aSecondary : ColorResource::aWhite));
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                                          " padding: 12px %4px 12px 12px; }")
                               .arg(kit::Colors::color(ColorResource::aBackground).name(QColor::HexArgb),
                                    kit::Colors::color(ColorResource::aPrimary).name(QColor::HexArgb),
                                    kit::Colors::color(ColorResource::aStroke).name(QColor::HexArgb))
                               .arg(12 + sendSize));
}

void ChatBotView::placeInputBar()
{
    const int available = std::max(0, width() - 24);
    const int barWidth = std::min(maxBarWidth, available);
    // The field is five to ten lines tall and scrolls beyond that.
    const QFontMetrics metrics(m_field->font());
    const int lines = std::clamp(int(m_field->document()->documentLayout()->documentSize().height()), 5, 10);
    const int fieldHeight = lines * metrics.lineSpacing() + 24 + 2 + 2 * int(m_field->document()->documentMargin());
    const int barHeight = fieldHeight + 2 * barPadding;
    m_inputBar->setGeometry((width() - barWidth) / 2, height() - barHeight, barWidth, barHeight);
    // The bar floats over the list's end: the list ends with room as tall as the bar, so its last
    // message scrolls clear of it.
    const int inset = m_inputBar->isHidden() ? listBottomMargin : std::max(listBottomMargin, barHeight);
    if (inset != m_bottomInset) {
        m_bottomInset = inset;
        m_listLayout->setContentsMargins(6, 24, 6, inset);
    }
    const QRect field(barPadding, barPadding, std::max(0, barWidth - 2 * barPadding), fieldHeight);
    m_field->setGeometry(field);
    m_sendButton->move(field.right() - 6 - sendSize + 1, field.bottom() - 6 - sendSize + 1);
    m_progress->move(field.right() - 6 - 6 - m_progress->width() + 1, field.bottom() - 6 - 6 - m_progress->height() + 1);
    m_inputBar->raise();
}

void ChatBotView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeInputBar();
}

void ChatBotView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeInputBar();
    if (!m_shownOnce) {
        m_shownOnce = true;
        scrollToLastMessage(m_lastId);
    }
}

void ChatBotView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_field->setPlaceholderText(qtTrId("Agent_Message_Placeholder"));
        m_field->setAccessibleName(qtTrId("Agent_Message_Placeholder"));
        m_sendButton->setAccessibleName(qtTrId("Chat_Send"));
    }
    QWidget::changeEvent(event);
}

bool ChatBotView::eventFilter(QObject* watched, QEvent* event)
{
    // A row whose own layout changed, or that was shown or hidden, measures itself again.
    const QEvent::Type type = event->type();
    if ((type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::Hide) && watched != m_field) {
        if (auto* row = qobject_cast<QWidget*>(watched); row && row->parentWidget() == m_list) {
            const int at = m_listLayout->indexOf(row);
            if (auto* item = at >= 0 ? dynamic_cast<RowLayoutItem*>(m_listLayout->itemAt(at)) : nullptr)
                item->forget();
        }
    }
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                sendMessage();
            else
                appendLineBreak();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChatBotView::appendLineBreak()
{
    if (m_isSending)
        return;
    m_field->setPlainText(m_field->toPlainText() + QLatin1Char('\n'));
    m_field->moveCursor(QTextCursor::End);
}

void ChatBotView::sendMessage()
{
    const QString text = message();
    if (m_isSending || text.isEmpty() || !m_state)
        return;
    m_isSending = true;
    m_field->setEnabled(false);
    m_sendButton->hide();
    m_progress->show();
    QPointer<ChatBotView> self(this);
    m_state->sendChatMessage(JsonObject{{QStringLiteral("text"), text}}, std::nullopt, m_agent, [self](std::exception_ptr error) {
        if (self)
            self->finishSending(error);
    });
}

void ChatBotView::finishSending(std::exception_ptr error)
{
    m_isSending = false;
    m_field->setEnabled(true);
    m_progress->hide();
    m_sendButton->show();
    if (error) {
        if (m_state)
            m_state->showError(error);
        return;
    }
    m_field->clear();
}

void ChatBotView::setBottomPanelOpen(bool open)
{
    if (open == m_bottomPanelOpen)
        return;
    m_bottomPanelOpen = open;
    scrollToLastMessage(m_lastId);
}

void ChatBotView::scrollToLastMessage(const std::optional<QString>& messageId)
{
    if (!messageId)
        return;
    // Only the latest request counts: a burst of messages scrolls once, to its last message.
    m_scrollTarget = *messageId;
    if (!m_scrollQueued) {
        m_scrollQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_scrollQueued = false;
            scrollNow(m_scrollTarget);
        });
    }
    m_lateScroll->start();
}

void ChatBotView::scrollNow(const QString& messageId)
{
    for (ChatMessageView* row : std::as_const(m_rows)) {
        if (row->message()->id() != messageId)
            continue;
        m_list->layout()->activate();
        // The row ends where the input bar begins.
        const int bottom = row->geometry().bottom() + 1 + m_bottomInset;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(std::clamp(bottom - m_scroll->viewport()->height(), bar->minimum(), bar->maximum()));
        return;
    }
}

} // namespace quorvel
