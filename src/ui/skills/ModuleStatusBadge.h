#pragma once
// A module's status: a dot and "Active", "Pause" or "Draft" in the status colour.

#include "model/AgentModule.h"

#include <QWidget>

namespace quorvel::skills {

class ModuleStatusBadge : public QWidget {
    Q_OBJECT
public:
    ModuleStatusBadge(const AgentModule& module, QWidget* parent = nullptr);
    // The catalog key of a status: "Active" for 1, "Pause" for 2, "Draft" otherwise.
    static const char* statusKey(std::int64_t status);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AgentModule m_module;
};

} // namespace quorvel::skills
