/*
 * Paints a status dot followed by its translated word; the size hint and the painting look the
 * word up by the same key, so the reserved width fits the drawn text.
 */
#include "ui/skills/ModuleStatusBadge.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QEvent>
#include <QPainter>

namespace quorvel::skills {

ModuleStatusBadge::ModuleStatusBadge(const AgentModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setFont(kit::Fonts::regular12());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("status"));
}

const char* ModuleStatusBadge::statusKey(std::int64_t status)
{
    return status == 1 ? "Active" : status == 2 ? "Pause" : "Draft";
}

QSize ModuleStatusBadge::sizeHint() const
{
    // Dot 8, gap 4, the text, then 2 spare. paintEvent starts the text at 12, so both must change
    // together.
    const QFontMetrics metrics(font());
    return QSize(8 + 4 + metrics.horizontalAdvance(qtTrId(statusKey(m_module.status))) + 2, metrics.height());
}

void ModuleStatusBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = kit::Colors::color(m_module.statusColor());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, (height() - 8) / 2.0, 8, 8));
    painter.setPen(color);
    painter.drawText(rect().adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, qtTrId(statusKey(m_module.status)));
}

void ModuleStatusBadge::changeEvent(QEvent* event)
{
    // The word may be wider or narrower in the new language, so the layout has to ask for the size
    // hint again.
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace quorvel::skills
