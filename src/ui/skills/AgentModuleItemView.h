#pragma once
// One catalogue module in the palette: icon, name, summary and status. A drag source whose payload
// is the module in the palette's own drag type.

#include "model/AgentModule.h"

#include <QPoint>
#include <QWidget>

namespace quorvel::skills {

class AgentModuleItemView : public QWidget {
    Q_OBJECT
public:
    explicit AgentModuleItemView(const AgentModule& module, QWidget* parent = nullptr);
    const AgentModule& module() const { return m_module; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    AgentModule m_module;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace quorvel::skills
