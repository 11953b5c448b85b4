/*
 * Starts a move drag carrying the step's id once a left press has travelled far enough, with a
 * picture of the parent row under the pointer.
 */
#include "ui/skills/WorkflowDragHandle.h"

#include "ui/kit/Icons.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>

namespace quorvel::skills {

WorkflowDragHandle::WorkflowDragHandle(const QUuid& stepId, QWidget* parent) : QWidget(parent), m_stepId(stepId)
{
    setObjectName(QStringLiteral("workflowStep.dragHandle"));
    setFixedSize(24, 24);
    setCursor(Qt::OpenHandCursor);
}

void WorkflowDragHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    kit::Icons::image(ImageResource::dragSort, ColorResource::aSecondary).paint(&painter, rect());
}

void WorkflowDragHandle::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears the flag, so only a left press can lead to a drag.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
}

void WorkflowDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which blocks until the drop, so later moves cannot start a second drag
    // from the same press.
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(stepMimeData(m_stepId));
    if (QWidget* row = parentWidget()) {
        drag->setPixmap(row->grab());
        // Maps the press point into the row, so the picture stays where it was grabbed.
        drag->setHotSpot(mapTo(row, m_pressAt));
    }
    drag->exec(Qt::MoveAction);
}

} // namespace quorvel::skills
