/*
 * Supplies the controls that wallet sheets are built from and their base dialog. A derived sheet
 * adds its widgets to the shared column and calls retranslate() at the end of its own constructor;
 * afterwards the base calls it on LanguageChange events. While work runs, setProcessing() swaps
 * the primary buttons for spinners, and isProcessing() lets a confirm handler ignore further
 * presses. Closing passes through done(), which empties the input fields before the dialog goes.
 */
#include "ui/wallet/WalletSheet.h"

#include "model/Types.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/SheetKeys.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// How long a copied secret may stay on the clipboard.
constexpr int secretClipboardLifetimeMs = 60 * 1000;

void repaintOnThemeChange(QWidget* widget)
{
    QObject::connect(kit::Theme::instance(), &kit::Theme::changed, widget, qOverload<>(&QWidget::update));
}

} // namespace

WalletSheetTitle::WalletSheetTitle(QWidget* parent) : QWidget(parent), m_title(new QLabel(this)), m_close(new QToolButton(this))
{
    setFixedHeight(72);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_title->setFont(kit::Fonts::semibold18());
    // With automatic format detection a name that contains tags would be rendered as rich text
    // instead of shown literally.
    m_title->setTextFormat(Qt::PlainText); // may name an agent
    kit::Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    row->addWidget(m_title);
    row->addStretch(1);
    m_close->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("xmark")), ColorResource::aSecondary));
    m_close->setIconSize(QSize(14, 14));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 8px 0px 8px 8px; }"));
    m_close->setAccessibleName(qtTrId("Close"));
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &WalletSheetTitle::closeClicked);
    repaintOnThemeChange(this);
}

void WalletSheetTitle::setTitle(const QString& text)
{
    m_title->setText(text);
}

QString WalletSheetTitle::title() const
{
    return m_title->text();
}

// The constructor sets the same name, since no LanguageChange event arrives for the language
// already in use.
void WalletSheetTitle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_close->setAccessibleName(qtTrId("Close"));
    QWidget::changeEvent(event);
}

void WalletSheetTitle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), kit::Colors::color(QStringLiteral("aStroke")));
}

// The outline belongs to this widget, not to the line edit: the inner field is frameless and
// transparent, and the 12 px margins keep it clear of the border.
OutlinedLineEdit::OutlinedLineEdit(QWidget* parent) : QWidget(parent), m_field(new QLineEdit(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    m_field->setFrame(false);
    m_field->setFont(kit::Fonts::regular14());
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    row->addWidget(m_field);
    repaintOnThemeChange(this);
}

void OutlinedLineEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kit::Colors::color(QStringLiteral("aStroke")), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 px pen on whole pixels: in a 100 px wide field the path runs
    // from 0.5 to 99.5 and the stroke reaches exactly from 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

WalletPasswordField::WalletPasswordField(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(12);
    m_label->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(m_label, QStringLiteral("aPrimary"));
    column->addWidget(m_label);
    auto* outlined = new OutlinedLineEdit(this);
    m_field = outlined->field();
    m_field->setEchoMode(QLineEdit::Password);
    kit::SheetKeys::markPasswordField(m_field);
    column->addWidget(outlined);
    changeEvent(nullptr);
}

void WalletPasswordField::setLabel(const QString& text)
{
    m_label->setText(text);
    m_field->setAccessibleName(text);
}

QString WalletPasswordField::password() const
{
    return m_field->text();
}

void WalletPasswordField::clear()
{
    m_field->clear();
}

// Accepts null from the constructor, which sets the first placeholder this way. Null must not
// reach QWidget::changeEvent(), which reads the event's type.
void WalletPasswordField::changeEvent(QEvent* event)
{
    if (!event || event->type() == QEvent::LanguageChange)
        m_field->setPlaceholderText(qtTrId("Wallet_Pasword_Enter_Placeholder"));
    if (event)
        QWidget::changeEvent(event);
}

WalletPrimaryButton::WalletPrimaryButton(QWidget* parent)
    : QWidget(parent), m_button(new kit::FilledButton(QStringLiteral("aAccent"), 8, this)),
      m_spinner(new kit::Spinner(this, 20, QStringLiteral("AccentColor")))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 24);
    row->addStretch(1);
    row->addWidget(m_spinner);
    row->addWidget(m_button);
    // Keeps QDialog's own default-button handling from pressing this button on Return;
    // markConfirm() below covers that key instead.
    m_button->setAutoDefault(false);
    m_button->setDefault(false);
    m_button->setCursor(Qt::PointingHandCursor);
    // Return in the sheet (outside its password fields) presses it while it shows.
    kit::SheetKeys::markConfirm(m_button);
    m_spinner->hide();
    connect(m_button, &QPushButton::clicked, this, &WalletPrimaryButton::clicked);
}

void WalletPrimaryButton::setTitle(const QString& text)
{
    // The plate fits its title with 24 px at the sides and 8 px above and below.
    const QFontMetrics metrics(kit::Fonts::semibold14());
    // The size is fixed, so a title in another language has to come through here as well. A text
    // 50 px wide in a 17 px high font gives 98 by 33 px.
    m_button->setFixedSize(metrics.horizontalAdvance(text) + 48, metrics.height() + 16);
    m_button->setText(text);
    m_button->setAccessibleName(text);
}

void WalletPrimaryButton::setProcessing(bool processing)
{
    m_processing = processing;
    m_button->setVisible(!processing);
    m_spinner->setVisible(processing);
}

WalletSheet::WalletSheet(AppState* state, QSize size, const QString& objectName, QWidget* parent)
    : QDialog(parent), m_state(state), m_column(new QVBoxLayout(this)), m_title(new WalletSheetTitle(this))
{
    setObjectName(objectName);
    // The sheet deletes itself once closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setAutoFillBackground(false);
    m_column->setContentsMargins(24, 0, 24, 0);
    m_column->setSpacing(16);
    m_column->addWidget(m_title);
    m_title->closeButton()->setObjectName(objectName + QStringLiteral(".closeButton"));
    // closeRequested() is looked up at click time, so an override such as the import sheet's step
    // back takes effect.
    connect(m_title, &WalletSheetTitle::closeClicked, this, [this] { closeRequested(); });
    kit::SheetKeys::install(this);
    setLocale(quorvel::locale(state->language()));
    connect(state, &AppState::languageChanged, this, [this] { setLocale(quorvel::locale(m_state->language())); });
    repaintOnThemeChange(this);
}

// open() returns at once, so code after present() runs while the sheet is still up.
void WalletSheet::present()
{
    open();
}

void WalletSheet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Accept, reject and the window's close button all end here. The fields are emptied before
// QDialog::done() emits its signals, so a handler of finished() finds them blank and a derived
// sheet must read its input earlier. findChildren() searches the whole tree, hidden pages
// included.
void WalletSheet::done(int result)
{
    // Nothing typed into a wallet sheet outlives it.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clear();
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        box->clear();
    QDialog::done(result);
}

void WalletSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::Colors::color(QStringLiteral("aBackground")));
}

bool WalletSheet::isProcessing() const
{
    return m_processing;
}

// Reaches the primary buttons of hidden pages too, so all steps of a sheet agree on its state.
void WalletSheet::setProcessing(bool processing)
{
    m_processing = processing;
    for (WalletPrimaryButton* button : findChildren<WalletPrimaryButton*>())
        button->setProcessing(processing);
}

// The button has no text and no place yet: the caller adds it to a layout and sets its accessible
// name.
QToolButton* WalletSheet::makeCopyButton(const QString& objectName)
{
    auto* copy = new QToolButton(this);
    copy->setObjectName(objectName);
    copy->setIcon(kit::Icons::image(ImageResource::copy, ColorResource::aPrimary));
    copy->setIconSize(QSize(18, 18));
    copy->setAutoRaise(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 8px; }"));
    return copy;
}

void WalletSheet::copySecret(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    // Asks clipboard managers not to keep the secret in their history.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
    // Bound to qApp rather than the sheet, which may be closed and deleted before the 60 s are
    // over. The clipboard is cleared only if it still holds this text, so something else copied in
    // the meantime is kept.
    QTimer::singleShot(secretClipboardLifetimeMs, qApp, [text] {
        QClipboard* board = QGuiApplication::clipboard();
        if (board->text() == text)
            board->clear();
    });
    m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId("Copied")});
}

} // namespace quorvel::wallet
