#pragma once
// One row of the agent list: the agent's picture, name, host mark (desktop or cloud, with an eye
// for a desktop agent of another machine), a spinner while it is busy, and two lines of its
// introduction. Follows the agent's changes; a click selects it.

#include "model/Agent.h"

#include <QWidget>

class QLabel;

namespace quorvel {

namespace kit {
class Spinner;
}

class AgentRowView : public QWidget {
    Q_OBJECT
public:
    AgentRowView(AgentPtr agent, QString hostId, QWidget* parent = nullptr);

    const AgentPtr& agent() const { return m_agent; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // This installation's host id (decides the eye mark).
    void setHostId(const QString& hostId);

    // What the row shows, for tests and accessibility.
    bool showsSpinner() const;
    bool showsEye() const;
    bool showsDesktopHost() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void update_();

    AgentPtr m_agent;
    QString m_hostId;
    bool m_selected = false;
    QLabel* m_icon;
    QLabel* m_name;
    QLabel* m_host;
    QLabel* m_eye;
    kit::Spinner* m_spinner;
    QLabel* m_introduction;
};

} // namespace quorvel
