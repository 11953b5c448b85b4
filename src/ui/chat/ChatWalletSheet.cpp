#include "ui/chat/ChatWalletSheet.h"

#include "ui/kit/Colors.h"
#include "ui/kit/DotConnectorView.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RoundedPlate.h"
#include "ui/kit/SheetHeight.h"
#include "ui/kit/SheetKeys.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingTextView.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvel {

namespace {

QLabel* iconLabel(const QIcon& icon, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setPixmap(icon.pixmap(QSize(size, size), parent->devicePixelRatioF()));
    return label;
}

// The scrolling part of the sheet: it asks for the whole height of what it shows, at its width, so
// the sheet grows to show it all where the window has the room and scrolls it where not.
class RequestScroll : public QScrollArea {
public:
    explicit RequestScroll(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("chatWalletSheet.request"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const QSize natural = content->sizeHint();
        // Measured at the width it has once laid out, at its natural width before.
        const int width = isVisible() && viewport()->width() > 0 ? viewport()->width() : natural.width();
        return {natural.width(), content->hasHeightForWidth() ? content->heightForWidth(width) : natural.height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // What is asked changed (a fee arrived, a warning was added): the sheet measures again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

QString strokeStyle()
{
    return QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; border-radius: 8px; padding: 12px; }")
        .arg(kit::Colors::color(ColorResource::aStroke).name());
}

} // namespace

int ChatWalletSheet::minimumWidthOf(Kind kind)
{
    switch (kind) {
    case Kind::connect: return 420;
    case Kind::signMessage: return 560;
    case Kind::transaction: return 420;
    }
    return 420;
}

int ChatWalletSheet::maximumHeightOf(Kind kind)
{
    switch (kind) {
    case Kind::connect: return 320;
    case Kind::signMessage: return 480;
    // Taller than the bare request needs: the sheet also shows where the money goes, the value, the
    // fee and the call data, and none of it may be squeezed out of sight.
    case Kind::transaction: return 680;
    }
    return 480;
}

ChatWalletSheet::ChatWalletSheet(Kind kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_walletLines(new QVBoxLayout), m_address(new QLabel(this)), m_agentColumn(new QVBoxLayout),
      m_agentText(new kit::WrappingTextView(this)), m_extras(new QVBoxLayout), m_warnings(new QVBoxLayout),
      m_details(new QFormLayout), m_confirm(new kit::FilledButton(QStringLiteral("aAccent"), 8, this))
{
    setObjectName(QStringLiteral("chatWalletSheet"));
    setWindowModality(Qt::WindowModal);
    const QString title = kind == Kind::connect ? qtTrId("Wallet_Connect") : qtTrId("Wallet_Sign");
    setWindowTitle(title);
    setMinimumWidth(minimumWidthOf(kind));
    setMaximumHeight(maximumHeightOf(kind));
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("chatWalletSheet.title"));
    heading->setFont(kit::Fonts::semibold18());
    kit::Colors::bindForeground(heading, QStringLiteral("aPrimary"));
    titleRow->addWidget(heading);
    titleRow->addStretch(1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("chatWalletSheet.close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("xmark")), ColorResource::aSecondary));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; }"));
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("chatWalletSheet.divider"));
    divider->setFixedHeight(1);
    kit::Colors::bindBackground(divider, QStringLiteral("aStroke"));
    layout->addWidget(divider);

    // What is asked scrolls between the title and the password when the window is too low for it.
    auto* scroll = new RequestScroll(this);
    auto* request = new QWidget(scroll);
    request->setAutoFillBackground(false);
    m_requestColumn = new QVBoxLayout(request);
    m_requestColumn->setContentsMargins(0, 0, 0, 0);
    m_requestColumn->setSpacing(16);

    // The request body: the wallet's row, the dots, the agent's row.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 12, 0, 12);
    body->setSpacing(0);
    // Each row of the body: its content on a rounded plate of the secondary background.
    auto* walletRow = new kit::RoundedPlate(ColorResource::aSecondaryBackground, 8, this);
    walletRow->setObjectName(QStringLiteral("chatWalletSheet.walletRow"));
    auto* walletLayout = new QHBoxLayout(walletRow);
    walletLayout->setContentsMargins(6, 6, 6, 6);
    walletLayout->setSpacing(6);
    walletLayout->addWidget(
        iconLabel(kit::Icons::image(ImageResource::wallet, ColorResource::aAccent), kind == Kind::connect ? 16 : 18, walletRow),
        0, Qt::AlignVCenter);
    m_walletLines->setSpacing(2);
    m_address->setObjectName(QStringLiteral("chatWalletSheet.address"));
    m_address->setFont(kind == Kind::transaction ? kit::Fonts::mono14() : kit::Fonts::monoSemibold14());
    m_address->setTextFormat(Qt::PlainText);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::Colors::bindForeground(m_address, QStringLiteral("aPrimary"));
    m_walletLines->addWidget(m_address);
    walletLayout->addLayout(m_walletLines, 1);
    body->addWidget(walletRow);
    body->addWidget(new kit::DotConnectorView(kit::DotConnectorView::Axis::vertical, this), 0, Qt::AlignLeft);
    auto* agentRow = new kit::RoundedPlate(ColorResource::aSecondaryBackground, 8, this);
    agentRow->setObjectName(QStringLiteral("chatWalletSheet.agentRow"));
    auto* agentLayout = new QHBoxLayout(agentRow);
    agentLayout->setContentsMargins(6, 6, 6, 6);
    agentLayout->setSpacing(6);
    // The transaction's prompt may wrap over lines: the icon stays at its top.
    agentLayout->addWidget(iconLabel(kit::Icons::image(ImageResource::agent), 18, agentRow), 0,
                           kind == Kind::transaction ? Qt::AlignTop : Qt::AlignVCenter);
    m_agentColumn->setSpacing(6);
    m_agentText->setObjectName(QStringLiteral("chatWalletSheet.agentText"));
    m_agentText->setFont(kind == Kind::transaction ? kit::Fonts::regular14() : kit::Fonts::semibold14());
    // A long message scrolls inside the row so that the password and Confirm stay on the sheet.
    m_agentText->setMaximumTextHeight(kind == Kind::signMessage ? 160 : 96);
    m_agentColumn->addWidget(m_agentText);
    agentLayout->addLayout(m_agentColumn, 1);
    body->addWidget(agentRow);
    m_requestColumn->addLayout(body);

    m_details->setLabelAlignment(Qt::AlignLeft);
    m_details->setHorizontalSpacing(16);
    m_details->setVerticalSpacing(8);
    m_extras->setSpacing(8);
    m_extras->addLayout(m_details);
    m_warnings->setSpacing(4);
    m_extras->addLayout(m_warnings);
    m_requestColumn->addLayout(m_extras);
    scroll->setWidget(request);
    layout->addWidget(scroll, 1);

    if (kind != Kind::connect) {
        auto* block = new QVBoxLayout;
        block->setSpacing(12);
        auto* tip = new QLabel(qtTrId("Wallet_Send_Pasword_Tip"), this);
        tip->setObjectName(QStringLiteral("chatWalletSheet.passwordTip"));
        tip->setFont(kit::Fonts::semibold14());
        tip->setWordWrap(true);
        kit::Colors::bindForeground(tip, QStringLiteral("aPrimary"));
        block->addWidget(tip);
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("chatWalletSheet.password"));
        m_password->setEchoMode(QLineEdit::Password);
        kit::SheetKeys::markPasswordField(m_password);
        m_password->setFont(kit::Fonts::regular14());
        m_password->setFrame(false);
        m_password->setPlaceholderText(qtTrId("Wallet_Pasword_Enter_Placeholder"));
        m_password->setAccessibleName(qtTrId("Wallet_Send_Pasword_Tip"));
        m_password->setStyleSheet(strokeStyle());
        kit::Colors::bindForeground(m_password, QStringLiteral("aPrimary"));
        connect(kit::Theme::instance(), &kit::Theme::changed, m_password,
                [field = m_password] { field->setStyleSheet(strokeStyle()); });
        block->addWidget(m_password);
        layout->addLayout(block);
    }
    // The agent's text takes focus only when clicked, so no caret blinks in read-only text.
    m_agentText->setFocusPolicy(Qt::ClickFocus);

    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch(1);
    m_confirm->setObjectName(QStringLiteral("chatWalletSheet.confirm"));
    m_confirm->setText(qtTrId("Confirm"));
    m_confirm->setDisabledOpacity(0.6);
    // 8 px above and below the label, 24 px at each side.
    m_confirm->setMinimumSize(m_confirm->fontMetrics().horizontalAdvance(m_confirm->text()) + 48,
                              m_confirm->fontMetrics().height() + 16);
    confirmRow->addWidget(m_confirm);
    layout->addLayout(confirmRow);

    if (m_password)
        connect(m_password, &QLineEdit::textChanged, this, &ChatWalletSheet::updateConfirm);
    updateConfirm();
    // The sheet opens ready for the password (or with Confirm focused when none is asked for).
    kit::SheetKeys::install(this, m_confirm, m_password)->setCloseButton(close);
    connect(close, &QToolButton::clicked, this, &ChatWalletSheet::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if ((m_password && m_password->text().isEmpty()) || !m_confirmAllowed)
            return;
        emit confirmed(password());
    });
}

ChatWalletSheet* ChatWalletSheet::connectSheet(const QString& address, const QString& agentName, QWidget* parent)
{
    auto* sheet = new ChatWalletSheet(Kind::connect, parent);
    sheet->setObjectName(QStringLiteral("chatWalletSheet.connect"));
    sheet->setAddress(address);
    sheet->setAgentText(agentName);
    return sheet;
}

ChatWalletSheet* ChatWalletSheet::signMessageSheet(const QString& address, const WalletMessageDisplay& message, QWidget* parent)
{
    auto* sheet = new ChatWalletSheet(Kind::signMessage, parent);
    sheet->setObjectName(QStringLiteral("chatWalletSheet.sign"));
    sheet->setAddress(address);
    sheet->setAgentText(message.text, message.rawData);
    if (message.rawData)
        sheet->addAgentNote(qtTrId("Chat_Wallet_Raw_Data").arg(message.byteCount));
    if (message.decodedText)
        sheet->addAgentNote(qtTrId("Chat_Wallet_Raw_Data_Text").arg(*message.decodedText));
    if (message.cut)
        sheet->addAgentNote(qtTrId("Chat_Wallet_Message_Cut").arg(message.byteCount));
    return sheet;
}

ChatWalletSheet* ChatWalletSheet::typedDataSheet(const QString& address, const TypedDataPreview& typedData, qsizetype byteCount,
                                                 QWidget* parent)
{
    auto* sheet = new ChatWalletSheet(Kind::signMessage, parent);
    sheet->setObjectName(QStringLiteral("chatWalletSheet.sign"));
    // Room for the lines of the typed data and what a permit allows; the sheet keeps the height of
    // every sign sheet and the typed data scrolls in its box.
    sheet->setMinimumWidth(640);
    sheet->setAddress(address);
    // What a permit allows, and the warning of an unlimited one, come before the typed data: they
    // are seen at open, not after scrolling through the request.
    sheet->m_requestColumn->removeItem(sheet->m_extras);
    sheet->m_requestColumn->insertLayout(0, sheet->m_extras);
    sheet->m_agentText->setFont(kit::Fonts::mono12());
    sheet->m_agentText->setPlainText(typedData.text());
    sheet->m_agentText->setMinimumHeight(120);
    sheet->m_agentText->setMaximumTextHeight(260);
    if (typedData.isCut())
        sheet->addAgentNote(qtTrId("Chat_Wallet_Message_Cut").arg(byteCount));
    for (const TypedDataPreview::Allowance& allowance : typedData.allowances()) {
        sheet->addDetail(qtTrId("Chat_Wallet_Spender"), allowance.spender, true)
            ->setObjectName(QStringLiteral("chatWalletSheet.spender"));
        if (!allowance.token.isEmpty())
            sheet->addDetail(qtTrId("Chat_Wallet_Token"), allowance.token, true)
                ->setObjectName(QStringLiteral("chatWalletSheet.token"));
        if (allowance.unlimited || !allowance.amount.isEmpty()) {
            QLabel* amount = sheet->addDetail(qtTrId("Chat_Wallet_Amount"),
                                              allowance.unlimited ? qtTrId("Chat_Wallet_Unlimited") : allowance.amount,
                                              !allowance.unlimited);
            amount->setObjectName(QStringLiteral("chatWalletSheet.amount"));
            amount->setToolTip(allowance.amount);
        }
    }
    if (typedData.grantsUnlimitedAccess())
        sheet->addWarning(qtTrId("Chat_Wallet_Unlimited_Warning"));
    return sheet;
}

void ChatWalletSheet::paintEvent(QPaintEvent*)
{
    // A border of its own: in the dark appearance the sheet would melt into the window behind it.
    QPainter painter(this);
    painter.fillRect(rect(), kit::Colors::color(ColorResource::aBackground));
    painter.setPen(kit::Colors::color(ColorResource::aStroke));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool ChatWalletSheet::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // Texts that arrive or wrap after the sheet opened (a fee, a long German label) make it grow to
    // their height, up to its bound and never past the window it covers, instead of being
    // squeezed; beyond that the request scrolls.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && isVisible() && layout()) {
        const int room = kit::windowRoom(this);
        const int bound = room > 0 ? std::min(maximumHeightOf(m_kind), room) : maximumHeightOf(m_kind);
        if (maximumHeight() != bound)
            setMaximumHeight(bound);
        const int natural
            = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
        const int wanted = std::clamp(natural, minimumHeight(), bound);
        if (wanted > height())
            resize(width(), wanted);
    }
    return handled;
}

void ChatWalletSheet::setAddress(const QString& address)
{
    m_address->setText(address);
}

void ChatWalletSheet::setWalletLine(QWidget* line)
{
    line->setParent(this);
    m_walletLines->insertWidget(0, line);
}

void ChatWalletSheet::setAgentText(const QString& text, bool monospace)
{
    if (monospace)
        m_agentText->setFont(kit::Fonts::mono14());
    m_agentText->setPlainText(text);
}

void ChatWalletSheet::addAgentNote(const QString& note)
{
    auto* label = new QLabel(note, this);
    label->setObjectName(QStringLiteral("chatWalletSheet.agentNote"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(label, QStringLiteral("aSecondary"));
    m_agentColumn->addWidget(label);
}

void ChatWalletSheet::updateConfirm()
{
    m_confirm->setEnabled(m_confirmAllowed && (!m_password || !m_password->text().isEmpty()));
}

void ChatWalletSheet::setConfirmAllowed(bool allowed)
{
    m_confirmAllowed = allowed;
    updateConfirm();
}

void ChatWalletSheet::addDetailWidget(const QString& label, QWidget* field)
{
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    field->setParent(this);
    m_details->addRow(name, field);
}

QLabel* ChatWalletSheet::addWarning(const QString& text)
{
    auto* warning = new QLabel(text, this);
    warning->setObjectName(QStringLiteral("chatWalletSheet.warning"));
    warning->setWordWrap(true);
    warning->setTextFormat(Qt::PlainText);
    warning->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(warning, QStringLiteral("aRed"));
    m_warnings->addWidget(warning);
    return warning;
}

void ChatWalletSheet::updateContent(const QString& content)
{
    if (m_contentBox)
        m_contentBox->setPlainText(content);
}

QLabel* ChatWalletSheet::addDetail(const QString& label, const QString& value, bool monospace)
{
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    auto* text = new QLabel(value, this);
    text->setFont(monospace ? kit::Fonts::mono14() : kit::Fonts::medium14());
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(text, QStringLiteral("aPrimary"));
    m_details->addRow(name, text);
    return text;
}

void ChatWalletSheet::setContent(const QString& label, const QString& content)
{
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("chatWalletSheet.content"));
    box->setReadOnly(true);
    box->setPlainText(content);
    box->setFont(kit::Fonts::mono12());
    box->setMinimumHeight(64);
    m_extras->addWidget(name);
    m_extras->addWidget(box, 1);
    m_contentBox = box;
}

QString ChatWalletSheet::password() const
{
    return m_password ? m_password->text() : QString();
}

void ChatWalletSheet::reject()
{
    emit cancelled();
    QDialog::reject();
}

} // namespace quorvel
