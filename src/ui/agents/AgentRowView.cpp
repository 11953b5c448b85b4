/*
 * Paints a list row mostly by hand and caches what is costly to measure. Agent signals and a new
 * host id lead to followAgent(), which refreshes the cached flags and text, places the child
 * widgets and schedules a repaint. Height, painting and shownIntroduction() work from the same
 * cached introduction, whose line break is computed on demand for one width at a time. A click
 * only emits a signal; the selected look changes when the owner calls setSelected().
 */
#include "ui/agents/AgentRowView.h"

#include "ui/agents/AgentsStyle.h"
#include "ui/kit/Colors.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

namespace quorvel {

namespace st = agents_style;

namespace {

constexpr int kMargin = 12;
constexpr int kSpacing = 6;
constexpr int kPicture = 24;
constexpr int kMark = 16;
// Narrower rows still cut the introduction as if they were this wide.
constexpr int kMinimumIntroductionWidth = 120;

// What every row draws with, made once: the pictures are tinted when they are painted, so they
// follow the appearance; the font is the same for every row.
struct RowLook {
    QIcon agent = kit::Icons::image(ImageResource::agent);
    QIcon desktop = kit::Icons::image(ImageResource::desktop, ColorResource::aSecondary);
    QIcon cloud = kit::Icons::image(ImageResource::cloud, ColorResource::aSecondary);
    QIcon eye = kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("eye")), ColorResource::aSecondary);
    QFont introductionFont = kit::Fonts::regular12();
    // Must stay below the font, because members are initialised in the order they are declared.
    QFontMetrics introductionMetrics{introductionFont};
};

// The first call must come after the application object exists, since fonts and their metrics need
// it; building on demand allows for that.
const RowLook& look()
{
    // Kept for the life of the process (it is reachable, never freed).
    static const RowLook* const shared = new RowLook;
    return *shared;
}

// What a screen reader hears of a row: a list item named after the agent, described by its
// introduction, that can be selected and says whether it is.
class AgentRowAccessible : public QAccessibleWidget {
public:
    explicit AgentRowAccessible(AgentRowView* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        // The factory below makes this object only for an AgentRowView, so the cast holds.
        state.selected = static_cast<const AgentRowView*>(widget())->isSelected();
        return state;
    }
};

// Qt passes the class name as the key. Null means this factory has no answer and others may be
// asked.
QAccessibleInterface* agentRowAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String(AgentRowView::staticMetaObject.className()))
        if (auto* row = qobject_cast<AgentRowView*>(object))
            return new AgentRowAccessible(row);
    return nullptr;
}

} // namespace

AgentRowView::AgentRowView(AgentPtr agent, QString hostId, QWidget* parent)
    : QWidget(parent), m_agent(std::move(agent)), m_hostId(std::move(hostId))
{
    // Set first because the child names are built from it: agent 7 gives "agents.row.7" and
    // "agents.row.7.name".
    setObjectName(QStringLiteral("agents.row.%1").arg(m_agent->id()));
    setCursor(Qt::PointingHandCursor);
    // A local static is initialised once, so the factory is installed with the first row and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(agentRowAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tells layouts to ask heightForWidth(), as a narrower row may need a second line of
    // introduction.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A long name is cut with an ellipsis where the marks begin.
    m_name = new kit::ElidedLabel(this);
    m_name->setObjectName(objectName() + QStringLiteral(".name"));
    m_name->setFont(kit::Fonts::semibold14());
    st::setTextColor(m_name, ColorResource::aPrimary);

    const Agent* a = m_agent.get();
    // The signals share one signature, which is what lets their pointers sit in one list.
    for (auto signal : {&Agent::nameChanged, &Agent::introductionChanged, &Agent::statusChanged, &Agent::hostTypeChanged,
                        &Agent::hostIdChanged})
        connect(a, signal, this, &AgentRowView::followAgent);
    // Colours are looked up while painting, so a new theme needs no more than a repaint.
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
    followAgent();
}

void AgentRowView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
    // The event names which state changed, not its new value. A reader then asks state() for that,
    // so m_selected has to be set before this point.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void AgentRowView::setHostId(const QString& hostId)
{
    m_hostId = hostId;
    followAgent();
}

bool AgentRowView::showsSpinner() const
{
    // The spinner is null until the agent is first busy. isHidden() also works before the row is
    // on screen, which placeChildren() needs to reserve room in time.
    return m_spinner && !m_spinner->isHidden();
}

bool AgentRowView::showsEye() const
{
    return m_eye;
}

bool AgentRowView::showsDesktopHost() const
{
    return m_desktop;
}

void AgentRowView::followAgent()
{
    m_desktop = m_agent->hostType() == AgentHostType::Desktop;
    // A cloud agent gets no eye, whatever its host id.
    m_eye = m_desktop && m_agent->hostId() != m_hostId;
    const bool busy = isBusy(m_agent->status());
    // Made on first need and then only hidden, so rows that were never busy carry no spinner.
    if (busy && !m_spinner) {
        m_spinner = new kit::Spinner(this, kMark);
        m_spinner->setObjectName(objectName() + QStringLiteral(".spinner"));
    }
    if (m_spinner)
        m_spinner->setVisible(busy);

    bool resized = false;
    if (m_name->text() != m_agent->name()) {
        m_name->setText(m_agent->name());
        resized = true;
    }
    QString introduction = m_agent->introduction();
    // The text is measured and wrapped as one paragraph, so "a\nb" becomes "a b".
    introduction.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (introduction != m_introduction) {
        m_introduction = introduction;
        m_introductionAdvance = look().introductionMetrics.horizontalAdvance(m_introduction);
        // Requested widths are at least 120, so -1 matches none of them and forces a new line
        // break.
        m_elidedWidth = -1;
        resized = true;
    }
    setAccessibleName(m_agent->name());
    setAccessibleDescription(m_introduction);
    // Only the name and introduction enter the size hints; a change of status or host does not
    // disturb the layout.
    if (resized)
        updateGeometry();
    // Comes after the eye and spinner are settled, since both take room from the name.
    placeChildren();
    update();
}

int AgentRowView::introductionWidth(int rowWidth) const
{
    // A row of 400 gives 376; a row of 100 would give 76 and is raised to 120.
    return std::max(kMinimumIntroductionWidth, rowWidth - 2 * kMargin);
}

int AgentRowView::introductionLines(int rowWidth) const
{
    // The same comparison as in introductionLinesFor(), so the height reserved and the lines drawn
    // agree.
    return m_introductionAdvance <= introductionWidth(rowWidth) ? 1 : 2;
}

int AgentRowView::shortestHeight()
{
    return kMargin + kPicture + kSpacing + look().introductionMetrics.height() + kMargin;
}

// With a font height of 15 and a line spacing of 18, two lines take min(38, 33) = 33, and the row
// is 12 + 24 + 6 + 33 + 12 = 87 high. One line gives 69.
int AgentRowView::heightForWidth(int width) const
{
    const QFontMetrics& metrics = look().introductionMetrics;
    // Two lines at most, as a word-wrapped label of two lines' height would show them.
    const int text = introductionLines(width) == 1
        ? metrics.height()
        : std::min(metrics.lineSpacing() * 2 + 2, metrics.height() + metrics.lineSpacing());
    return kMargin + kPicture + kSpacing + text + kMargin;
}

QSize AgentRowView::sizeHint() const
{
    const int width = kMargin + kPicture + kSpacing + m_name->sizeHint().width() + kSpacing + kMark + kMargin;
    return {width, heightForWidth(width)};
}

QSize AgentRowView::minimumSizeHint() const
{
    const int width = kMinimumIntroductionWidth + 2 * kMargin;
    return {width, heightForWidth(width)};
}

// Remembers the lines for the last width asked for. The returned reference points at that cache,
// so a call with another width changes what it shows.
const QStringList& AgentRowView::introductionLinesFor(int width) const
{
    if (m_elidedWidth == width)
        return m_elided;
    m_elidedWidth = width;
    const QFontMetrics& metrics = look().introductionMetrics;
    if (m_introductionAdvance <= width) {
        m_elided = {m_introduction};
        return m_elided;
    }
    // The first line as word wrapping breaks it; the rest on the second, cut to its width.
    QTextLayout layout(m_introduction, look().introductionFont);
    QTextOption option;
    // A word wider than the line is broken inside instead of running over the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // One line is enough: its start and length tell where the second begins.
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    const int end = first.textStart() + first.textLength();
    // Trimming removes the blank at the break: "alpha beta gamma" broken after "beta " gives
    // "alpha beta" and "gamma".
    m_elided = {m_introduction.left(end).trimmed(), metrics.elidedText(m_introduction.mid(end).trimmed(), Qt::ElideRight, width)};
    return m_elided;
}

QString AgentRowView::shownIntroduction() const
{
    return introductionLinesFor(introductionWidth(width())).join(QLatin1Char('\n'));
}

// The mark follows the name, so this is right only after placeChildren() has run. With the name at
// 42 and 100 wide, right() is 141 and x is 148. In a row of 300, x stops at 272 to stay inside the
// margin.
QRect AgentRowView::hostRect() const
{
    const int x = std::min(m_name->geometry().right() + 1 + kSpacing, width() - kMargin - kMark);
    return {x, kMargin + (kPicture - kMark) / 2, kMark, kMark};
}

QRect AgentRowView::eyeRect() const
{
    return hostRect().translated(kMark + kSpacing, 0);
}

void AgentRowView::placeChildren()
{
    // The top line: picture, name, host mark, eye, and the spinner at the far end; the name
    // gives way to the marks when the row is narrow.
    const int nameLeft = kMargin + kPicture + kSpacing;
    // Each mark takes 22 with its gap, so host mark, eye and spinner together take 66. A row of
    // 300 then leaves the name 300 - 12 - 66 - 42 = 180.
    const int marks = kSpacing + kMark + (m_eye ? kSpacing + kMark : 0) + (showsSpinner() ? kSpacing + kMark : 0);
    const int room = std::max(0, width() - kMargin - marks - nameLeft);
    m_name->setGeometry(nameLeft, kMargin, std::min(m_name->sizeHint().width(), room), kPicture);
    if (m_spinner)
        m_spinner->setGeometry(width() - kMargin - kMark, kMargin + (kPicture - kMark) / 2, kMark, kMark);
}

// The host mark is painted, not a widget, so its tooltip is found by testing the position here.
// Passing the rectangle to showText() makes the tip vanish once the pointer leaves the mark.
bool AgentRowView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (hostRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), qtTrId(m_desktop ? "Host_Desktop" : "Host_Cloud"), this, hostRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void AgentRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void AgentRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(rect(), 8, 8);
        painter.fillPath(path, kit::Colors::color(ColorResource::aListBackground));
    }
    const RowLook& shared = look();
    shared.agent.paint(&painter, QRect(kMargin, kMargin, kPicture, kPicture));
    (m_desktop ? shared.desktop : shared.cloud).paint(&painter, hostRect());
    if (m_eye)
        shared.eye.paint(&painter, eyeRect());

    painter.setFont(shared.introductionFont);
    painter.setPen(kit::Colors::color(ColorResource::aSecondary));
    const int lineWidth = width() - 2 * kMargin;
    QRect line(kMargin, kMargin + kPicture + kSpacing, lineWidth, shared.introductionMetrics.height());
    for (const QString& text : introductionLinesFor(introductionWidth(width()))) {
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, text);
        // Moves by line spacing, not font height, to match the two-line height from
        // heightForWidth().
        line.translate(0, shared.introductionMetrics.lineSpacing());
    }
}

void AgentRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void AgentRowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The name's size hint depends on font and style, and the marks are placed after the name.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeChildren();
}

} // namespace quorvel
