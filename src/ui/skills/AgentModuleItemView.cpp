/*
 * Draws one module as a card and starts a drag of that module when the left button is pressed and
 * moved far enough. The press handler records the starting point, and the move handler measures
 * from it and hands the module over as mime data. The same class, built a second time off screen,
 * supplies the picture that follows the pointer.
 */
#include "ui/skills/AgentModuleItemView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RemoteImageView.h"
#include "ui/skills/ModuleStatusBadge.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace quorvel::skills {

using kit::Colors;
using kit::Fonts;

AgentModuleItemView::AgentModuleItemView(const AgentModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("moduleCard.%1").arg(module.id));
    setAccessibleName(module.name);
    setCursor(Qt::OpenHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 12, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    auto* icon = new kit::RemoteImageView(ImageResource::agent, 24, 8, this);
    icon->setSource(module.icon);
    head->addWidget(icon);
    auto* name = new QLabel(module.name, this);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setFont(Fonts::semibold14());
    name->setStyleSheet(QStringLiteral("color: %1").arg(Colors::color(ColorResource::aPrimary).name()));
    head->addWidget(name, 1);
    column->addLayout(head);
    auto* summary = new QLabel(this);
    summary->setTextFormat(Qt::PlainText);
    summary->setFont(Fonts::regular12());
    summary->setStyleSheet(QStringLiteral("color: %1").arg(Colors::color(ColorResource::aSecondary).name()));
    // At most two lines.
    const QFontMetrics metrics(summary->font());
    // The text is cut to 500 px, the length of two 250 px lines, and the height limit below then
    // holds the wrapped label to two lines.
    summary->setText(metrics.elidedText(module.summary, Qt::ElideRight, 2 * 250));
    summary->setWordWrap(true);
    summary->setMaximumHeight(2 * metrics.lineSpacing() + 3);
    column->addWidget(summary);
    column->addWidget(new ModuleStatusBadge(module, this), 0, Qt::AlignLeft);
    // The search covers nested children, so it has to follow the last widget added. Labels that
    // ignore the mouse let a press on the text reach the card's own handlers.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AgentModuleItemView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
}

void AgentModuleItemView::mouseMoveEvent(QMouseEvent* event)
{
    // With a start distance of 10, a move of (6, 3) adds up to 9 and is ignored, while (6, 4)
    // starts the drag.
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec(), which runs its own event loop, so another drag needs a new press.
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(modulesMimeData({m_module}));
    // The card under the pointer on the list background.
    AgentModuleItemView preview(m_module);
    preview.setAutoFillBackground(true);
    QPalette p = preview.palette();
    p.setColor(QPalette::Window, Colors::color(ColorResource::aListBackground));
    preview.setPalette(p);
    preview.resize(width(), preview.sizeHint().height());
    drag->setPixmap(preview.grab());
    // The preview is as wide as the card, so the press point falls on the same spot of the
    // picture.
    drag->setHotSpot(m_pressAt);
    drag->exec(Qt::CopyAction);
}

} // namespace quorvel::skills
