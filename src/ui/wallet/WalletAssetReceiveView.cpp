/*
 * Shows an address as a QR code and as selectable text with a copy button. Both refresh and
 * copyAddress get it from address(), which derives it from the asset's chain and the agent on each
 * call. refresh hides the whole details block when there is no address, and only the code and its
 * divider when the address cannot be drawn as a code. A language change touches the captions alone
 * and leaves the address and the code as they are.
 */
#include "ui/wallet/WalletAssetReceiveView.h"

#include "ui/kit/QrCode.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/wallet/WalletSheet.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// The code is requested at 200 pixels and then scaled to 192, the space left inside the label's
// margins.
constexpr int qrImageSize = 200;
constexpr int qrFrameSize = 192;

QWidget* makeDivider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain child widget does not fill its background by default, so without this the line would
    // stay invisible.
    line->setAutoFillBackground(true);
    kit::Colors::bindBackground(line, QStringLiteral("aStroke"));
    return line;
}

} // namespace

// m_details is declared before the widgets that take it as their parent, and members are
// initialised in declaration order; moving it below them in the class would hand them an unset
// pointer.
WalletAssetReceiveView::WalletAssetReceiveView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset,
                                               QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_wallet(std::move(wallet)), m_asset(std::move(asset)),
      m_title(new WalletSheetTitle(this)), m_details(new QWidget(this)), m_qrCode(new QLabel(m_details)),
      m_qrDivider(makeDivider(m_details)), m_addressLabel(new QLabel(m_details)), m_address(new QLabel(m_details)),
      m_copy(new QToolButton(m_details))
{
    setObjectName(QStringLiteral("walletReceive"));
    setAutoFillBackground(true);
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // The title row draws the divider below it.
    m_title->setMinimumWidth(550);
    m_title->closeButton()->setObjectName(QStringLiteral("walletReceive.closeButton"));
    column->addWidget(m_title);

    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(16);
    m_qrCode->setObjectName(QStringLiteral("walletReceive.qrCode"));
    // 192 + 32 = 224 pixels on each side, which leaves exactly 192 for the code after the margin
    // of 16 on every side.
    m_qrCode->setFixedSize(qrFrameSize + 32, qrFrameSize + 32);
    m_qrCode->setContentsMargins(16, 16, 16, 16);
    m_qrCode->setScaledContents(false);
    m_qrCode->setAlignment(Qt::AlignCenter);
    details->addWidget(m_qrCode, 0, Qt::AlignHCenter);
    details->addWidget(m_qrDivider);

    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(0);
    auto* addressColumn = new QVBoxLayout;
    addressColumn->setSpacing(6);
    m_addressLabel->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(m_addressLabel, QStringLiteral("aSecondary"));
    addressColumn->addWidget(m_addressLabel);
    m_address->setObjectName(QStringLiteral("walletReceive.address"));
    m_address->setFont(kit::Fonts::makeMono(16, QFont::Normal));
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::Colors::bindForeground(m_address, QStringLiteral("aPrimary"));
    addressColumn->addWidget(m_address);
    addressRow->addLayout(addressColumn);
    addressRow->addStretch(1);
    m_copy->setObjectName(QStringLiteral("walletReceive.copyButton"));
    m_copy->setIcon(kit::Icons::image(ImageResource::copy, ColorResource::aSecondary));
    m_copy->setIconSize(QSize(18, 18));
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px 8px; border-radius: 8px; "
                                         "background: %1; }")
                              .arg(kit::Colors::color(QStringLiteral("aSecondaryBackground")).name()));
    addressRow->addWidget(m_copy, 0, Qt::AlignVCenter);
    details->addLayout(addressRow);
    column->addWidget(m_details);
    column->addStretch(1);

    connect(m_title, &WalletSheetTitle::closeClicked, this, &WalletAssetReceiveView::closeRequested);
    connect(m_copy, &QToolButton::clicked, this, &WalletAssetReceiveView::copyAddress);

    // Captions and content are set separately, and both calls need the widgets and layouts built
    // above.
    retranslate();
    refresh();
}

std::optional<QString> WalletAssetReceiveView::address() const
{
    // A missing wallet, agent or asset counts as having no address, so callers have a single case
    // to handle.
    if (!m_wallet || !m_agent || !m_asset)
        return std::nullopt;
    // A chain id that maps to no known chain type ends here with nothing instead of falling back
    // to another chain's address.
    const std::optional<WalletChainType> chainType = walletChainTypeFromRawValue(m_asset->token().chainId);
    if (!chainType)
        return std::nullopt;
    return m_wallet->address(*chainType, m_agent->id());
}

void WalletAssetReceiveView::refresh()
{
    const std::optional<QString> text = address();
    // The address row and the code are children of m_details, so this one call shows or hides them
    // all. On the early return the labels keep their former contents, unseen until a later refresh
    // replaces them.
    m_details->setVisible(text.has_value());
    if (!text)
        return;
    m_address->setText(*text);
    // Fixed black on white keeps the contrast of the code the same in every theme.
    const std::optional<QImage> image = qrCodeImage(*text, Qt::black, Qt::white, qrImageSize, qrImageSize);
    m_qrCode->setVisible(image.has_value());
    // The divider separates the code from the address row, so it goes when the code goes.
    m_qrDivider->setVisible(image.has_value());
    // Fast transformation picks existing pixels instead of blending them, so the scaled code has
    // no grey edges.
    if (image)
        m_qrCode->setPixmap(
            QPixmap::fromImage(image->scaled(qrFrameSize, qrFrameSize, Qt::KeepAspectRatio, Qt::FastTransformation)));
    else
        m_qrCode->clear();
}

void WalletAssetReceiveView::copyAddress()
{
    // Asks for the address again instead of reading the label, so the clipboard gets the value
    // that holds at the moment of the click.
    const std::optional<QString> text = address();
    if (!text)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(*text);
    // Without a state the copy still happens, just without a message. The new id makes each toast
    // distinct, even when the same text is copied twice in a row.
    if (m_state)
        m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId("Copied")});
}

void WalletAssetReceiveView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WalletAssetReceiveView::retranslate()
{
    m_title->setTitle(qtTrId("Wallet_Receive"));
    m_addressLabel->setText(qtTrId("Wallet_Receive_Address"));
    m_copy->setToolTip(qtTrId("Copy"));
    m_copy->setAccessibleName(qtTrId("Copy"));
}

} // namespace quorvel::wallet
