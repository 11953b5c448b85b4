#pragma once
// The "dragSort" picture beside a workflow card. Dragging it picks the step up for reordering
// within the list; the payload names the step in the list's own drag type.

#include <QPoint>
#include <QUuid>
#include <QWidget>

namespace quorvel::skills {

class WorkflowDragHandle : public QWidget {
    Q_OBJECT
public:
    WorkflowDragHandle(const QUuid& stepId, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QUuid m_stepId;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace quorvel::skills
