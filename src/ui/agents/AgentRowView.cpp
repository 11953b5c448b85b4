#include "ui/agents/AgentRowView.h"

#include "ui/agents/AgentsStyle.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

AgentRowView::AgentRowView(AgentPtr agent, QString hostId, QWidget* parent)
    : QWidget(parent)
    , m_agent(std::move(agent))
    , m_hostId(std::move(hostId))
{
    setObjectName(QStringLiteral("agents.row.%1").arg(m_agent->id()));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(24, 24);
    top->addWidget(m_icon);
    m_name = st::label(kit::Fonts::semibold14(), ColorResource::aPrimary, this, objectName() + QStringLiteral(".name"));
    m_name->setTextFormat(Qt::PlainText);
    top->addWidget(m_name);
    m_host = new QLabel(this);
    m_host->setObjectName(objectName() + QStringLiteral(".host"));
    m_host->setFixedSize(16, 16);
    top->addWidget(m_host);
    m_eye = new QLabel(this);
    m_eye->setObjectName(objectName() + QStringLiteral(".eye"));
    m_eye->setFixedSize(16, 16);
    top->addWidget(m_eye);
    top->addStretch();
    m_spinner = new kit::Spinner(this, 16);
    m_spinner->setObjectName(objectName() + QStringLiteral(".spinner"));
    top->addWidget(m_spinner);
    column->addLayout(top);
    m_introduction = st::label(kit::Fonts::regular12(), ColorResource::aSecondary, this,
        objectName() + QStringLiteral(".introduction"));
    m_introduction->setTextFormat(Qt::PlainText);
    m_introduction->setWordWrap(true);
    m_introduction->setMaximumHeight(QFontMetrics(kit::Fonts::regular12()).lineSpacing() * 2 + 2);
    m_introduction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_introduction);

    const Agent* a = m_agent.get();
    for (auto signal : {&Agent::nameChanged, &Agent::introductionChanged, &Agent::statusChanged,
             &Agent::hostTypeChanged, &Agent::hostIdChanged})
        connect(a, signal, this, &AgentRowView::update_);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &AgentRowView::update_);
    update_();
}

void AgentRowView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void AgentRowView::setHostId(const QString& hostId)
{
    m_hostId = hostId;
    update_();
}

bool AgentRowView::showsSpinner() const
{
    return !m_spinner->isHidden();
}

bool AgentRowView::showsEye() const
{
    return !m_eye->isHidden();
}

bool AgentRowView::showsDesktopHost() const
{
    return m_agent->hostType() == AgentHostType::Desktop;
}

void AgentRowView::update_()
{
    const bool desktop = m_agent->hostType() == AgentHostType::Desktop;
    m_icon->setPixmap(kit::Icons::image(ImageResource::agent).pixmap(24, 24));
    m_name->setText(m_agent->name());
    m_host->setPixmap(kit::Icons::image(desktop ? ImageResource::desktop : ImageResource::cloud, ColorResource::aSecondary)
                          .pixmap(16, 16));
    m_host->setToolTip(qtTrId(desktop ? "Host_Desktop" : "Host_Cloud"));
    m_eye->setPixmap(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("eye")), ColorResource::aSecondary)
                         .pixmap(16, 16));
    m_eye->setVisible(desktop && m_agent->hostId() != m_hostId);
    m_spinner->setVisible(isBusy(m_agent->status()));
    // Two lines at most; the rest is cut with an ellipsis.
    const QFontMetrics metrics(m_introduction->font());
    const int width = std::max(120, m_introduction->width());
    QString text = m_agent->introduction();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_introduction->setText(metrics.elidedText(text, Qt::ElideRight, width * 2 - metrics.averageCharWidth() * 2));
    setAccessibleName(m_agent->name());
}

void AgentRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void AgentRowView::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), 8, 8);
    painter.fillPath(path, kit::Colors::color(ColorResource::aListBackground));
}

void AgentRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The introduction is cut to two lines of the new width.
    update_();
}

void AgentRowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        update_();
}

} // namespace quorvel
