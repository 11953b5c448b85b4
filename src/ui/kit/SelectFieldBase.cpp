/*
 * Shows the chosen text in a clickable field and, in a popup owned by it, one row per option. A
 * row's click goes to the virtual activate, where a subclass works out the new text and may pass
 * it to write; updateMark lets it draw each row's state. m_selected is the source for both field
 * and marks, so each change to it is followed by refreshField and refreshMarks. m_presented
 * follows the popup, whether setPresented or the platform closes it.
 */
#include "ui/kit/SelectFieldBase.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Colors.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/kit/SelectOptionRow.h"
#include "ui/kit/SymbolView.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvel::kit {

namespace {
constexpr int kFieldPadding = 12;
constexpr int kListWidthLimit = 420;
constexpr int kListHeightLimit = 360;
} // namespace

SelectFieldBase::SelectFieldBase(const QString& placeholderKey, const QStringList& options, int headingGap, bool singleLineRows,
                                 QWidget* parent)
    : QWidget(parent), m_placeholderKey(placeholderKey), m_options(options), m_headingGap(headingGap),
      m_singleLineRows(singleLineRows), m_text(new QLabel(this)),
      m_chevron(new SymbolView(symbols::Symbol::ChevronDown, &ColorResource::aSecondary, 14, this)),
      m_popup(new QFrame(this, Qt::Popup))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kFieldPadding, kFieldPadding, kFieldPadding, kFieldPadding);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(Fonts::regular14());
    // Lets presses on the text reach the field, which does the click handling.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_chevron, 0, Qt::AlignVCenter);

    m_popup->setObjectName(QStringLiteral("optionList"));
    // A click on the field while the list is open only closes it.
    m_popup->setAttribute(Qt::WA_NoMouseReplay);
    m_popup->installEventFilter(this);
    // Comes before refreshField, which also fills the heading made here. The marks are left for
    // later: during this constructor a subclass's updateMark cannot be reached yet.
    buildList();
    refreshField();
}

SelectFieldBase::~SelectFieldBase() = default;

void SelectFieldBase::buildList()
{
    auto* outer = new QVBoxLayout(m_popup);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(0);

    auto* headingRow = new QHBoxLayout();
    headingRow->setContentsMargins(0, 0, 0, 12);
    m_heading = new QLabel(m_popup);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(Fonts::semibold14());
    headingRow->addWidget(m_heading);
    headingRow->addStretch(1);
    headingRow->addSpacing(m_headingGap);
    outer->addLayout(headingRow);

    auto* scroll = new QScrollArea(m_popup);
    scroll->setObjectName(QStringLiteral("optionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hides the bar only; a list taller than its limit still scrolls with the wheel.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    int index = 0;
    for (const QString& option : std::as_const(m_options)) {
        auto* row = new SelectOptionRow(option, m_singleLineRows, content);
        row->setObjectName(QStringLiteral("option.%1").arg(index++));
        // The virtual call is made at click time, so it reaches the subclass.
        connect(row, &SelectOptionRow::activated, this, [this, row] { activate(row->option()); });
        rows->addWidget(row);
        m_rows.append(row);
    }
    rows->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
}

void SelectFieldBase::setSelectedOption(const QString& text)
{
    // Qt counts a null string as equal to an empty one, so without the second test a first call
    // with an empty text would return before the marks were ever set.
    if (text == m_selected && !m_selected.isNull())
        return;
    m_selected = text;
    refreshField();
    refreshMarks();
}

// The path for the user's choices: unlike setSelectedOption it emits a signal, even for an
// unchanged text, so an owner can set the value back without causing another signal. It does not
// close the list.
void SelectFieldBase::write(const QString& text)
{
    m_selected = text;
    refreshField();
    refreshMarks();
    emit selectedOptionWritten(text);
}

QString SelectFieldBase::fieldText() const
{
    return m_text->text();
}

void SelectFieldBase::refreshField()
{
    const bool placeholder = m_selected.isEmpty();
    // The key is translated on each refresh, which lets a language change show up by calling this
    // again.
    m_text->setText(placeholder ? qtTrId(m_placeholderKey.toUtf8().constData()) : m_selected);
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, Colors::color(placeholder ? ColorResource::aSecondary : ColorResource::aPrimary));
    m_text->setPalette(p);
    setAccessibleName(m_text->text());
    if (m_heading) {
        m_heading->setText(qtTrId(m_placeholderKey.toUtf8().constData()));
        QPalette hp = m_heading->palette();
        hp.setColor(QPalette::WindowText, Colors::color(ColorResource::aSecondary));
        m_heading->setPalette(hp);
    }
}

void SelectFieldBase::refreshMarks()
{
    for (SelectOptionRow* row : std::as_const(m_rows))
        updateMark(row);
}

void SelectFieldBase::setPresented(bool presented)
{
    if (presented == m_presented)
        return;
    // Changed before the popup is hidden below: hiding sends a Hide event through eventFilter,
    // which would otherwise report the closing a second time.
    m_presented = presented;
    if (presented) {
        // Marks and background are brought up to date at each opening, as the appearance may have
        // changed since the last one.
        refreshMarks();
        QPalette p = m_popup->palette();
        p.setColor(QPalette::Window, Colors::color(ColorResource::aBackground));
        m_popup->setPalette(p);
        m_popup->setAutoFillBackground(true);
        m_popup->adjustSize();
        QSize size = m_popup->sizeHint();
        // The list is at least as wide as the field. For a list that asks for 500, a field 300
        // wide gives 420 and a field 600 wide gives 600, as long as the list's own minimum is
        // smaller.
        size.setWidth(
            std::clamp(size.width(), std::max(width(), m_popup->minimumSizeHint().width()), std::max(width(), kListWidthLimit)));
        size.setHeight(std::min(size.height(), kListHeightLimit));
        m_popup->resize(size);
        const QRect field(mapToGlobal(QPoint(0, 0)), this->size());
        // QRect's bottom is the last row inside it: a field at y 100 that is 40 high ends at 139,
        // so the added 1 starts the list at 140. placePopup may then move it to stay in the
        // window.
        m_popup->move(placePopup(QRect(field.bottomLeft() + QPoint(0, 1), size), field, popupBounds(this)).topLeft());
        m_popup->show();
    } else {
        m_popup->hide();
    }
    emit presentedChanged(m_presented);
}

bool SelectFieldBase::eventFilter(QObject* watched, QEvent* event)
{
    // The platform closes the popup on a click outside it or on Escape.
    if (watched == m_popup && event->type() == QEvent::Hide && m_presented) {
        m_presented = false;
        emit presentedChanged(false);
    }
    return QWidget::eventFilter(watched, event);
}

void SelectFieldBase::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void SelectFieldBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts as a click only when the left button went down on the field and is released inside
    // it, so dragging off the field cancels.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        setPresented(!m_presented);
}

void SelectFieldBase::changeEvent(QEvent* event)
{
    // refreshField sets palettes on the labels and not on this widget, so a palette change does
    // not set off another one here.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        refreshField();
    QWidget::changeEvent(event);
}

} // namespace quorvel::kit
