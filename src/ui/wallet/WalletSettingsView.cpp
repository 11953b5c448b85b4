/*
 * Stacks two faces under one title and shows the one that fits the wallet state: index 0 holds the
 * cards, index 1 the rows. The constructor picks the first face and AppState::walletChanged runs
 * updateFace() again later, so the methods that open sheets never switch it themselves. They
 * create a sheet with this view as parent and keep no pointer to it. Texts come from
 * retranslate(), run near the end of construction and again on each LanguageChange event.
 */
#include "ui/wallet/WalletSettingsView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/wallet/WalletBackupOffer.h"
#include "ui/wallet/WalletBackupView.h"
#include "ui/wallet/WalletCardButton.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeleteView.h"
#include "ui/wallet/WalletImportView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// Tints icon and text with the same colour and returns a flat button without text; retranslate()
// supplies that.
QPushButton* makeRow(const ImageResource& image, const ColorResource& color, const QString& objectName, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setObjectName(objectName);
    row->setFlat(true);
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    row->setFont(kit::Fonts::semibold14());
    row->setIcon(kit::Icons::image(image, color));
    row->setIconSize(QSize(16, 16));
    kit::Colors::bindForeground(row, color.name);
    row->setStyleSheet(
        QStringLiteral("QPushButton { border: none; text-align: left; padding: 12px 0px; background: transparent; }"));
    return row;
}

} // namespace

WalletSettingsView::WalletSettingsView(AppState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_title(new QLabel(this)), m_faces(new QStackedWidget(this)),
      m_createCard(new WalletCardButton(QStringLiteral("plus"), this)),
      m_importCard(new WalletCardButton(QStringLiteral("arrow.right"), this)),
      m_backupRow(makeRow(ImageResource::backup, ColorResource::aPrimary, QStringLiteral("walletSettings.backupRow"), this)),
      m_removeRow(makeRow(ImageResource::destroy, ColorResource::aRed, QStringLiteral("walletSettings.removeRow"), this)),
      m_footer(new kit::FooterView(1, state->services().urlOpener, this))
{
    setObjectName(QStringLiteral("walletSettings"));
    m_createCard->setObjectName(QStringLiteral("walletSettings.createCard"));
    m_importCard->setObjectName(QStringLiteral("walletSettings.importCard"));

    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 72, 0, 24);
    screen->setSpacing(0);
    auto* row = new QHBoxLayout;
    // Equal stretches on both sides keep the content centred. In a 1500 px wide view three equal
    // shares would be 500 px, but the content stops at 456 and each side gets about 522.
    row->addStretch(1);
    auto* content = new QWidget(this);
    content->setMaximumWidth(456);
    content->setMinimumWidth(320);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(36);
    m_title->setFont(kit::Fonts::semibold24());
    kit::Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    contentColumn->addWidget(m_title);

    auto* cards = new QWidget(m_faces);
    auto* cardsColumn = new QVBoxLayout(cards);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(18);
    cardsColumn->addWidget(m_createCard);
    cardsColumn->addWidget(m_importCard);
    cardsColumn->addStretch(1);
    m_faces->addWidget(cards);

    auto* rows = new QWidget(m_faces);
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    rowsColumn->addWidget(m_backupRow);
    rowsColumn->addWidget(m_removeRow);
    rowsColumn->addStretch(1);
    // The order of the two addWidget() calls fixes the face numbers used in updateFace() and
    // showsCards().
    m_faces->addWidget(rows);

    contentColumn->addWidget(m_faces, 1);
    row->addWidget(content, 1);
    row->addStretch(1);
    screen->addLayout(row, 1);
    screen->addWidget(m_footer);

    connect(m_createCard, &QPushButton::clicked, this, &WalletSettingsView::openCreate);
    connect(m_importCard, &QPushButton::clicked, this, &WalletSettingsView::openImport);
    connect(m_backupRow, &QPushButton::clicked, this, &WalletSettingsView::openBackup);
    connect(m_removeRow, &QPushButton::clicked, this, &WalletSettingsView::openRemove);
    connect(state, &AppState::walletChanged, this, &WalletSettingsView::updateFace);
    // This sets only the locale. The texts follow the LanguageChange event that Qt sends when
    // translators change, handled in changeEvent().
    connect(state, &AppState::languageChanged, this, [this] { setLocale(quorvel::locale(m_state->language())); });
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
    setLocale(quorvel::locale(state->language()));
    retranslate();
    // walletChanged reports later changes only; without this call an existing wallet would start
    // on the cards, the stack's first page.
    updateFace();
}

bool WalletSettingsView::showsCards() const
{
    return m_faces->currentIndex() == 0;
}

void WalletSettingsView::updateFace()
{
    m_faces->setCurrentIndex(m_state->wallet() ? 1 : 0);
}

void WalletSettingsView::retranslate()
{
    m_title->setText(qtTrId("Wallet_Settings"));
    // The members are held as QPushButton*, but setTexts() belongs to WalletCardButton. The cast
    // is valid because the constructor creates both as that type.
    static_cast<WalletCardButton*>(m_createCard)->setTexts(qtTrId("Wallet_Create"), qtTrId("Wallet_Create_Tip"));
    static_cast<WalletCardButton*>(m_importCard)->setTexts(qtTrId("Wallet_Import"), qtTrId("Wallet_Import_Tip"));
    m_backupRow->setText(qtTrId("Wallet_Settings_Backup"));
    m_backupRow->setAccessibleName(m_backupRow->text());
    m_removeRow->setText(qtTrId("Wallet_Settings_Remove"));
    m_removeRow->setAccessibleName(m_removeRow->text());
}

void WalletSettingsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The colour is fetched on each paint, so the update() connected to theme changes is enough to
// refresh it.
void WalletSettingsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::Colors::color(QStringLiteral("aBackground")));
}

void WalletSettingsView::openCreate()
{
    auto* sheet = new WalletCreateView(m_state, nullptr, this);
    // Queued, so the offer opens from the event loop once the code that emits created() has
    // returned, not in the middle of it. With this view as context, nothing runs after the view is
    // gone.
    connect(
        sheet, &WalletCreateView::created, this, [this] { WalletBackupOffer::present(m_state, this); }, Qt::QueuedConnection);
    sheet->present();
}

// Unlike openCreate(), no backup offer follows. The sheet deletes itself on close, so its pointer
// is not kept.
void WalletSettingsView::openImport()
{
    (new WalletImportView(m_state, this))->present();
}

void WalletSettingsView::openBackup()
{
    (new WalletBackupView(m_state, this))->present();
}

// The face is not changed here: it turns to the cards when walletChanged arrives and AppState has
// no wallet left.
void WalletSettingsView::openRemove()
{
    (new WalletDeleteView(m_state, this))->present();
}

} // namespace quorvel::wallet
