#pragma once
// One row of the agent list: the agent's picture, name, host mark (desktop or cloud, with an eye
// for a desktop agent of another machine), a spinner while it is busy, and two lines of its
// introduction. Follows the agent's changes; a click selects it.
//
// The row paints its pictures and introduction itself and keeps only the name as a label, so a
// long list costs one light widget per agent and text is laid out only for the rows on screen.

#include "model/Agent.h"

#include <QWidget>

namespace quorvel {

namespace kit {
class ElidedLabel;
class Spinner;
} // namespace kit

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
    // The introduction as it is drawn for the row's width: its one or two lines (joined by a
    // line feed), the second cut with an ellipsis when the rest does not fit.
    QString shownIntroduction() const;

    // The height of a row with one line of introduction, the least a row takes.
    static int shortestHeight();

    bool hasHeightForWidth() const override { return true; }
    // The height for a width: the top line and one or two lines of introduction.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followAgent();
    void placeChildren();
    int introductionWidth(int rowWidth) const;
    int introductionLines(int rowWidth) const;
    const QStringList& introductionLinesFor(int width) const;
    QRect hostRect() const;
    QRect eyeRect() const;

    AgentPtr m_agent;
    QString m_hostId;
    bool m_selected = false;
    bool m_desktop = false;
    bool m_eye = false;
    kit::ElidedLabel* m_name;
    kit::Spinner* m_spinner = nullptr;
    // The introduction on one line and its unwrapped width (measured when it changes).
    QString m_introduction;
    int m_introductionAdvance = 0;
    // The introduction broken into its shown lines for m_elidedWidth.
    mutable QStringList m_elided;
    mutable int m_elidedWidth = -1;
};

} // namespace quorvel
