#include "ui/chat/ChatMessageView.h"

#include "chat/ChatMessageChanges.h"
#include "model/Errors.h"
#include "runtime/WorkerThread.h"
#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "state/UrlOpener.h"
#include "ui/chat/ChatActionButton.h"
#include "ui/chat/ChatCardFrame.h"
#include "ui/chat/ChatFullTextView.h"
#include "ui/chat/ChatTransactionQueue.h"
#include "ui/chat/ChatTransactionSheet.h"
#include "ui/chat/ChatWalletSheet.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FlowLayout.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MarkdownTextStyle.h"
#include "ui/kit/MarkdownView.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/SolanaRequestPreview.h"
#include "wallet/Wallet.h"
#include "wallet/WalletManager.h"
#include "wallet/WalletSigning.h"
#include "wallet/core/SolanaMessage.h"
#include "wallet/core/Hex.h"
#include "wallet/core/SolanaTransaction.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace quorvel {

namespace {

constexpr auto timePattern = "yyyy-MM-dd HH:mm:ss";

// Counts a running handler of a control inside the row's content.
class Handling {
public:
    explicit Handling(int& count) : m_count(count) { ++m_count; }
    ~Handling() { --m_count; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    int& m_count;
};

QLabel* timeLabel(const QDateTime& date, QWidget* parent)
{
    auto* label = new QLabel(date.toLocalTime().toString(QString::fromLatin1(timePattern)), parent);
    label->setObjectName(QStringLiteral("chatMessage.time"));
    label->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(label, QStringLiteral("aSecondary"));
    return label;
}

// A JSON array whose every element is a text, as texts; nothing otherwise.
std::optional<QStringList> stringArray(const JsonValue* value)
{
    if (!value || !value->isArray())
        return std::nullopt;
    QStringList texts;
    for (const JsonValue& element : value->array()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

// A JSON object whose every value is a text.
bool isObjectOfStrings(const JsonValue& value)
{
    if (!value.isObject())
        return false;
    for (const auto& member : value.object())
        if (!member.second.isString())
            return false;
    return true;
}

// The agent's explanation of a transaction request: the card's title, else its description, else
// the message's text; a present but empty title counts.
QString transactionPrompt(const ChatMessageContent& content)
{
    if (content.interactive && content.interactive->title)
        return *content.interactive->title;
    if (content.interactive && content.interactive->desc)
        return *content.interactive->desc;
    return content.text.value_or(QString());
}

QList<Blockchain> chainsOfType(const QList<Blockchain>& blockchains, WalletChainType chainType)
{
    QList<Blockchain> chains;
    for (const Blockchain& chain : blockchains)
        if (walletChainTypeFromRawValue(WalletManager::chainTypeOf(chain.chainId))
            == chainType)
            chains.append(chain);
    return chains;
}

// Whether the chat holds a message of the user's in reply to the request.
bool answeredInChat(const ChatMessageList& messages, const QString& requestId)
{
    return std::any_of(messages.cbegin(), messages.cend(), [&](const ChatMessagePointer& message) {
        return message && message->sender().kind() == ChatMessageSender::Kind::user
            && message->replyTo() == requestId;
    });
}

} // namespace

ChatMessageView::ChatMessageView(AppState* state, AgentPtr agent, ChatMessagePointer message, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_agent(std::move(agent))
    , m_message(std::move(message))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("chatMessage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Through the shared change hub: a connection to the message itself would stay with the
    // message, as memory, long after this row is gone.
    auto* changes = ChatMessageChanges::instance();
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
    closeSheet();
}

QString ChatMessageView::displayText(const ChatMessageContent& content)
{
    if (content.interactive && content.interactive->desc)
        return *content.interactive->desc;
    return content.text.value_or(QString());
}

std::optional<QString> ChatMessageView::copyText(const ChatMessageContent& content)
{
    QStringList parts;
    std::optional<QString> title = content.interactive ? content.interactive->title : std::nullopt;
    std::optional<QString> body = (content.interactive && content.interactive->desc) ? content.interactive->desc
                                                                                     : content.text;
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
    qsizetype end = shownTextLimit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

bool ChatMessageView::isTextCut() const
{
    const ChatMessageContent& content = m_message->content();
    return displayText(content).size() > shownTextLimit
        || (content.interactive && content.interactive->title && content.interactive->title->size() > shownTextLimit);
}

void ChatMessageView::showFullText()
{
    if (m_fullText)
        return;
    const ChatMessageContent& content = m_message->content();
    QString text = displayText(content);
    if (content.interactive && content.interactive->title && content.interactive->title->size() > shownTextLimit)
        text = *content.interactive->title + QLatin1Char('\n') + text;
    m_fullText = new ChatFullTextView(text, this);
    m_fullText->setAttribute(Qt::WA_DeleteOnClose);
    m_fullText->open();
}

void ChatMessageView::addCutNote(QVBoxLayout* layout, QWidget* parent)
{
    if (!isTextCut())
        return;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_cutNote = new QLabel(parent);
    m_cutNote->setObjectName(QStringLiteral("chatMessage.cutNote"));
    m_cutNote->setWordWrap(true);
    m_cutNote->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(m_cutNote, QStringLiteral("aSecondary"));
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
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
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

    auto makeMarkdown = [](const QString& text, QWidget* parent) {
        auto* view = new kit::MarkdownView(kit::Fonts::regular14(), ColorResource::aPrimary, parent);
        view->setObjectName(QStringLiteral("chatMessage.text"));
        kit::applyMarkdownTextStyle(view, kit::MarkdownTextStyle::defaultStyle());
        view->setMarkdown(text);
        return view;
    };

    if (kind == ChatMessageSender::Kind::user) {
        row->addStretch(1);
        auto* column = new QVBoxLayout;
        column->setSpacing(12);
        auto* bubble = new ChatCardFrame(ColorResource::aListBackground, m_content);
        bubble->setObjectName(QStringLiteral("chatMessage.bubble"));
        auto* bubbleLayout = new QVBoxLayout(bubble);
        bubbleLayout->setContentsMargins(8, 8, 8, 8);
        bubbleLayout->addWidget(makeMarkdown(shownText(displayText(content)), bubble));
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
    const QIcon icon = kind == ChatMessageSender::Kind::systemSchedule
        ? kit::Icons::symbol(QStringLiteral("alarm-symbolic"), ColorResource::aSecondary)
        : kit::Icons::image(ImageResource::agent);
    avatar->setPixmap(icon.pixmap(QSize(24, 24), devicePixelRatioF()));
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
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(kit::Fonts::semibold14());
        kit::Colors::bindForeground(title, QStringLiteral("aPrimary"));
        cardLayout->addWidget(title);
    }

    if (kind == ChatMessageSender::Kind::systemStatus) {
        auto* status = new QHBoxLayout;
        status->setSpacing(24);
        auto* text = new QLabel(shownText(displayText(content)), card);
        text->setObjectName(QStringLiteral("chatMessage.status"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setFont(kit::Fonts::regular14());
        kit::Colors::bindForeground(text, QStringLiteral("aPrimary"));
        auto* stop = new ChatActionButton(qtTrId("Chat_Stop"), ChatActionButton::Look::Outlined, card);
        stop->setObjectName(QStringLiteral("chatMessage.stopButton"));
        stop->setIcon(kit::Icons::symbol(QStringLiteral("media-playback-stop-symbolic"), ColorResource::aRed));
        connect(stop, &QPushButton::clicked, this, [this] {
            const Handling handling(m_handling);
            if (m_state)
                m_state->stopAgent(m_agent);
        });
        m_stopButton = stop;
        status->addWidget(text, 1);
        status->addWidget(stop, 0, Qt::AlignVCenter);
        cardLayout->addLayout(status);
    } else {
        cardLayout->addWidget(makeMarkdown(shownText(displayText(content)), card));
    }
    addCutNote(cardLayout, card);

    if (content.interactive && content.interactive->buttons && !content.interactive->buttons->isEmpty()) {
        auto* buttons = new QWidget(card);
        buttons->setObjectName(QStringLiteral("chatMessage.buttons"));
        auto* flow = new kit::FlowLayout(8, buttons);
        for (const ChatMessageContentInteractiveButton& button : *content.interactive->buttons) {
            auto* press = new ChatActionButton(button.text, ChatActionButton::Look::Filled, buttons);
            press->setObjectName(QStringLiteral("chatMessage.button.") + button.id);
            press->setAccessibleName(button.text);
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
    if (!m_content)
        rebuild();
    QWidget::showEvent(event);
}

void ChatMessageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ChatMessageView::retranslate()
{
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

void ChatMessageView::showContextMenu(const QPoint& globalPosition)
{
    const std::optional<QString> text = copyText(m_message->content());
    if (!text)
        return;
    // Not run in a loop of its own: the menu goes with the message if the message goes first.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chatMessage.menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(kit::Icons::symbol(QStringLiteral("edit-copy-symbolic")), qtTrId("Copy"));
    connect(copy, &QAction::triggered, this, [this, value = *text] { copyToPasteboard(value); });
    menu->popup(globalPosition);
}

void ChatMessageView::copyToPasteboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    if (m_state)
        m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId("Copied")});
}

void ChatMessageView::handleButtonAction(const ChatMessageContentInteractiveButton& button)
{
    switch (button.action.value_or(ChatMessageContentInteractiveButton::Action::click)) {
    case ChatMessageContentInteractiveButton::Action::openURL:
        openUrlAction(button.payload);
        break;
    case ChatMessageContentInteractiveButton::Action::ethereum:
        handleWalletRequest(WalletChainType::eip155, button.payload);
        break;
    case ChatMessageContentInteractiveButton::Action::phantom:
        handleWalletRequest(WalletChainType::solana, button.payload);
        break;
    case ChatMessageContentInteractiveButton::Action::click:
        replyToAgent(JsonObject{{QStringLiteral("id"), button.id}});
        break;
    }
}

void ChatMessageView::openUrlAction(const std::optional<JsonValue>& payload)
{
    if (!payload || !isObjectOfStrings(*payload) || !m_state)
        return;
    const JsonValue* url = payload->object().find(u"url");
    if (!url)
        return;
    const QUrl parsed(url->toString(), QUrl::StrictMode);
    // Only web pages: a card never gets to open a local file or hand a link to another program.
    if (!kit::MarkdownView::opensLink(parsed))
        return;
    m_state->services().urlOpener.openUrl(parsed);
}

void ChatMessageView::replyToAgent(const JsonValue& data)
{
    QPointer<AppState> state(m_state);
    sendReply(m_state, m_message->id(), m_agent, data, [state](std::exception_ptr error) {
        if (state)
            state->showError(error);
    });
}

void ChatMessageView::sendReply(AppState* state, const QString& messageId, const AgentPtr& agent,
                                const JsonValue& data, std::function<void(std::exception_ptr)> onFailure)
{
    if (!state)
        return;
    state->sendChatMessage(JsonObject{{QStringLiteral("data"), data}}, messageId, agent,
                           [onFailure = std::move(onFailure)](std::exception_ptr error) {
                               if (error && onFailure)
                                   onFailure(error);
                           });
}

void ChatMessageView::reportError(const QString& text)
{
    if (m_state)
        m_state->showError(AgentError::executionError(text));
}

void ChatMessageView::handleWalletRequest(WalletChainType chainType, const std::optional<JsonValue>& payload)
{
    if (!m_state || !m_agent)
        return;
    const bool evm = chainType == WalletChainType::eip155;
    // Only the agent of this chat may ask for its wallet: a card that another sender put into the
    // conversation (a user message, a forwarded text) never reaches a signing sheet.
    const ChatMessageSender& sender = m_message->sender();
    if (sender.kind() != ChatMessageSender::Kind::agent || sender.value() != QString::number(m_agent->id())) {
        reportError(qtTrId("Chat_Wallet_Foreign_Request"));
        return;
    }
    const JsonValue* method = (payload && payload->isObject()) ? payload->object().find(u"method") : nullptr;
    if (!method || !method->isString()) {
        reportError(evm ? QStringLiteral("Invalid Parameters") : QStringLiteral("Invalid Message"));
        return;
    }
    const WalletPtr wallet = m_state->wallet();
    if (!wallet) {
        reportError(QStringLiteral("No Wallet"));
        return;
    }
    const QString name = method->toString();
    const JsonValue* params = payload->object().find(u"params");
    const std::optional<QString> address = wallet->address(chainType, m_agent->id());

    if ((evm && name == QLatin1String("eth_requestAccounts")) || (!evm && name == QLatin1String("connect"))) {
        // A connection answers with the agent's real address only.
        if (!address || address->isEmpty()) {
            reportError(QStringLiteral("No Wallet"));
            return;
        }
        presentConnect(chainType, *address);
        return;
    }

    if (evm && (name == QLatin1String("personal_sign") || name == QLatin1String("eth_signTypedData_v4"))) {
        if (!address) {
            reportError(QStringLiteral("No Wallet"));
            return;
        }
        const std::optional<QStringList> texts = stringArray(params);
        if (!texts || texts->size() < 2) {
            reportError(QStringLiteral("Invalid message"));
            return;
        }
        const QString lowered = address->toLower();
        std::optional<QString> chosen;
        if (texts->at(0).toLower() == lowered)
            chosen = texts->at(1);
        else if (texts->at(1).toLower() == lowered)
            chosen = texts->at(0);
        if (!chosen) {
            reportError(QStringLiteral("Invalid message"));
            return;
        }
        if (name == QLatin1String("personal_sign")) {
            const QByteArray bytes = walletMessageBytes(*chosen);
            const QByteArray hash = personalMessageHash(bytes);
            if (hash.size() != 32) {
                reportError(QStringLiteral("Invalid message"));
                return;
            }
            presentSignMessage(chainType, *address, walletMessageDisplay(*chosen), hash);
        } else {
            const std::optional<QByteArray> hash = typedDataHash(*chosen);
            if (!hash || hash->size() != 32) {
                reportError(QStringLiteral("Invalid message"));
                return;
            }
            WalletMessageDisplay shown;
            shown.text = *chosen;
            shown.byteCount = chosen->toUtf8().size();
            presentSignMessage(chainType, *address, shown, *hash);
        }
        return;
    }

    if (!evm && name == QLatin1String("signMessage")) {
        const std::optional<QStringList> texts = stringArray(params);
        if (!texts || texts->isEmpty()) {
            reportError(QStringLiteral("Invalid message"));
            return;
        }
        if (!address) {
            reportError(QStringLiteral("No Wallet"));
            return;
        }
        const QByteArray bytes = walletMessageBytes(texts->at(0));
        // Signing bytes that read as a Solana transaction or message would authorise it on chain
        // without the transaction sheet: such a "message" is refused.
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const std::span<const std::uint8_t> span(data, std::size_t(bytes.size()));
        if (!bytes.isEmpty() && (solana::parseTransaction(span) || solana::parseMessage(span))) {
            reportError(QStringLiteral("Invalid message"));
            return;
        }
        presentSignMessage(chainType, *address, walletMessageDisplay(texts->at(0)), bytes);
        return;
    }

    if (evm && name == QLatin1String("eth_sendTransaction")) {
        handleEvmTransaction(params, address);
        return;
    }
    if (!evm && name == QLatin1String("signAndSendTransaction")) {
        handleSolanaTransaction(params, address);
        return;
    }

    replyToAgent(JsonArray{});
}

void ChatMessageView::closeSheet()
{
    if (m_sheet) {
        m_sheet->hide();
        m_sheet->deleteLater();
    }
    m_sheet = nullptr;
}

void ChatMessageView::presentConnect(WalletChainType chainType, const QString& address)
{
    closeSheet();
    auto* sheet = ChatWalletSheet::connectSheet(address, m_agent->name(), window());
    connect(sheet, &ChatWalletSheet::confirmed, this, [this, chainType, address] {
        if (chainType == WalletChainType::solana)
            replyToAgent(JsonObject{{QStringLiteral("publicKey"), address}});
        else
            replyToAgent(JsonArray{JsonValue(address)});
        closeSheet();
    });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::presentSignMessage(WalletChainType chainType, const QString& address,
                                         const WalletMessageDisplay& shown, const QByteArray& messageHash)
{
    closeSheet();
    const QString walletIdentity = m_state->wallet() ? m_state->wallet()->identity() : QString();
    auto* sheet = ChatWalletSheet::signMessageSheet(address, shown, window());
    connect(sheet, &ChatWalletSheet::confirmed, this,
            [this, chainType, walletIdentity, messageHash](const QString& password) {
                completeSignMessage(chainType, password, walletIdentity, messageHash);
            });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::completeSignMessage(WalletChainType chainType, const QString& password,
                                          const QString& walletIdentity, const QByteArray& messageHash)
{
    if (!m_state)
        return;
    // The wallet is read again now: one removed or replaced while the sheet was open signs nothing.
    const WalletPtr wallet = m_state->wallet();
    if (!wallet || wallet->identity() != walletIdentity) {
        reportError(QStringLiteral("No wallet"));
        return;
    }
    closeSheet();

    // The password's key derivation is slow on purpose, so the key is had and the message signed
    // on a worker thread, from a copy of the wallet (the one in the state may change meanwhile).
    // The reply goes out even when this row is gone by then: the user approved the signature.
    const auto snapshot = std::make_shared<const Wallet>(*wallet);
    const auto signature = std::make_shared<QString>();
    const std::int64_t index = m_agent->id();
    std::function<void()> work = [snapshot, chainType, index, password, messageHash, signature] {
        *signature = signWalletMessage(*snapshot, chainType, index, password, messageHash);
    };
    QPointer<AppState> state(m_state);
    const QString messageId = m_message->id();
    const AgentPtr agent = m_agent;
    const auto toast = [state](std::exception_ptr error) {
        if (state)
            state->showError(error);
    };
    auto onDone = [state, messageId, agent, signature, toast](WorkOutcome outcome) {
        if (outcome.failure)
            toast(outcome.failure);
        else
            sendReply(state, messageId, agent, JsonValue(*signature), toast);
    };
    startTask(nullptr, runOffMainThread(std::move(work)), std::move(onDone), toast);
}

QList<Blockchain> ChatMessageView::transactionChains(const QList<Blockchain>& blockchains, const JsonObject& transaction)
{
    QList<Blockchain> chains = chainsOfType(blockchains, WalletChainType::eip155);
    const JsonValue* chainId = transaction.find(u"chainId");
    if (!chainId || !chainId->isString())
        return chains;
    QString digits = chainId->toString();
    if (digits.startsWith(QLatin1String("0x")))
        digits = digits.mid(2);
    const bool hex = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c.unicode() < 128 && crypto::hexDigitValue(char(c.unicode())) >= 0;
    });
    const std::optional<BigUInt> number = hex ? bigUIntFromHex(digits.toStdString()) : std::nullopt;
    if (!number)
        return chains;
    const QString wanted = QStringLiteral("eip155:") + QString::fromStdString(bigUIntToDecimal(*number));
    QList<Blockchain> kept;
    for (const Blockchain& chain : std::as_const(chains))
        if (chain.chainId == wanted)
            kept.append(chain);
    return kept;
}

void ChatMessageView::handleEvmTransaction(const JsonValue* params, const std::optional<QString>& address)
{
    if (!params || !params->isArray() || params->array().empty() || !params->array().front().isObject()) {
        reportError(QStringLiteral("Invalid transaction"));
        return;
    }
    const JsonObject transaction = params->array().front().object();
    const QList<Blockchain> chains = transactionChains(m_state->blockchains(), transaction);
    if (chains.isEmpty()) {
        reportError(QStringLiteral("Invalid transaction"));
        return;
    }
    // Read as the wallet will sign it: what it would refuse never reaches a sheet.
    std::optional<EvmRequestPreview> preview;
    try {
        preview = EvmRequestPreview::read(transaction, address);
    } catch (...) {
        m_state->showError(std::current_exception());
        return;
    }
    ChatTransactionSheet::Request request;
    request.agentName = m_agent->name();
    request.chains = chains;
    request.account = address.value_or(QString());
    request.prompt = transactionPrompt(m_message->content());
    request.evm = std::move(preview);
    request.assets = m_state->walletAssets();
    if (const JsonValue* chainId = transaction.find(u"chainId"); chainId && chainId->isString())
        request.requestedChainId = chainId->toString();
    request.answered = answeredInChat(m_state->chatMessages(), m_message->id());
    presentTransaction(new ChatTransactionSheet(std::move(request), window()), WalletChainType::eip155,
                       *address, transaction);
}

void ChatMessageView::handleSolanaTransaction(const JsonValue* params, const std::optional<QString>& address)
{
    if (!params || !isObjectOfStrings(*params)) {
        reportError(QStringLiteral("Invalid transaction"));
        return;
    }
    const auto key = address ? solana::publicKeyFromBase58(address->toStdString()) : std::nullopt;
    if (!key) {
        reportError(QStringLiteral("No Wallet"));
        return;
    }
    std::optional<SolanaRequestPreview> preview;
    try {
        preview = SolanaRequestPreview::read(params->object(), *key);
    } catch (...) {
        m_state->showError(std::current_exception());
        return;
    }
    ChatTransactionSheet::Request request;
    request.agentName = m_agent->name();
    request.chains = chainsOfType(m_state->blockchains(), WalletChainType::solana);
    request.account = *address;
    request.prompt = transactionPrompt(m_message->content());
    request.solana = std::move(preview);
    request.assets = m_state->walletAssets();
    request.answered = answeredInChat(m_state->chatMessages(), m_message->id());
    presentTransaction(new ChatTransactionSheet(std::move(request), window()), WalletChainType::solana, *address,
                       params->object());
}

void ChatMessageView::presentTransaction(ChatTransactionSheet* sheet, WalletChainType chainType, const QString& account,
                                         const JsonObject& txParams)
{
    closeSheet();
    const QString walletIdentity = m_state->wallet() ? m_state->wallet()->identity() : QString();
    connect(sheet, &ChatWalletSheet::confirmed, this,
            [this, sheet, chainType, account, txParams, walletIdentity](const QString& password) {
                const std::optional<Blockchain> chain = sheet->effectiveChain();
                if (chain)
                    completeSignTx(chainType, account, txParams, *chain, password, walletIdentity);
            });
    connect(sheet, &ChatWalletSheet::cancelled, this, &ChatMessageView::closeSheet);
    m_sheet = sheet;
    sheet->show();
}

void ChatMessageView::completeSignTx(WalletChainType chainType, const QString& account, const JsonObject& txParams,
                                     const Blockchain& chain, const QString& password, const QString& walletIdentity)
{
    if (!m_state)
        return;
    // The wallet is read again now: one removed or replaced while the sheet was open signs nothing.
    const WalletPtr wallet = m_state->wallet();
    if (!wallet || wallet->identity() != walletIdentity) {
        reportError(QStringLiteral("No Wallet"));
        return;
    }
    closeSheet();

    // The work outlives this row: it keeps the state, the agent and the request's id, and runs in
    // its account's turn, after the account's earlier transactions were handed to the node.
    QPointer<AppState> state(m_state);
    QPointer<QWidget> window(this->window());
    WalletManager* manager = &m_state->services().walletManager;
    const AgentPtr agent = m_agent;
    const QString messageId = m_message->id();
    ChatTransactionQueue::Job job = [manager, txParams, chain, wallet, agent, password]() {
        return manager->signAgentTransaction(txParams, chain, wallet, agent, password);
    };
    ChatTransactionQueue::OnDone onDone = [state, window, messageId, agent](const QString& hash) {
        if (!state)
            return;
        // The transaction is on its way whatever happens to the reply: a reply that cannot be sent
        // (signed out, chat down) shows the hash to the user instead of losing it.
        sendReply(state, messageId, agent, JsonValue(hash), [window, hash](std::exception_ptr error) {
            showUnsentReply(window, hash, AppState::errorText(error));
        });
    };
    ChatTransactionQueue::OnError onError = [state](std::exception_ptr error) {
        if (state)
            state->showError(error);
    };
    const QString queueKey = rawValue(chainType) + QLatin1Char(':') + account.toLower();
    ChatTransactionQueue::of(*m_state).enqueue(queueKey, std::move(job), std::move(onDone), std::move(onError));
}

void ChatMessageView::showUnsentReply(QWidget* parent, const QString& hash, const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Warning, qtTrId("Chat_Wallet_Unsent_Reply_Title"),
                                qtTrId("Chat_Wallet_Unsent_Reply") + QStringLiteral("\n") + reason, QMessageBox::Ok,
                                parent);
    box->setInformativeText(hash);
    box->setObjectName(QStringLiteral("chatWallet.unsentReply"));
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace quorvel
