#pragma once
// The skill editor's middle pane: one row per step of the edited skill's workflow, in order. A
// step whose template has no name (a stored step the catalogue has not filled in) keeps its place
// and counts for positions but shows nothing. Catalogue modules dragged from this application's
// own palette are inserted where they are dropped, rows dragged by their handle move, and a
// card's remove button takes its step out. While the workflow is empty, a hint covers the pane
// and takes drops too. Every edit changes the skill in place; only Save stores it.

#include "model/AgentSkill.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QDropEvent;
class QFrame;
class QLabel;
class QMimeData;
class QScrollArea;
class QVBoxLayout;

namespace quorvel {
class AppState;
}

namespace quorvel::skills {

class AgentSkillEditorState;
class AgentSkillWorkflowModuleItemView;

class AgentSkillWorkflowView : public QWidget {
    Q_OBJECT
public:
    AgentSkillWorkflowView(AppState* state, AgentSkillPtr skill, AgentSkillEditorState* editor, QWidget* parent = nullptr);

    // The workflow operations on the skill's steps.
    // New steps from the modules, inserted as one block before the step at position (the end
    // when it is the count).
    void insertModules(const QList<AgentModule>& modules, qsizetype position);
    void appendModules(const QList<AgentModule>& modules);
    // Moves the steps at the source positions before the step at destination.
    void moveModules(const QSet<qsizetype>& sources, qsizetype destination);
    // Removes every step with the module's id.
    void removeModule(const AgentWorkflowModule& module);
    // Gives each step found in the catalogue its template and environment.
    void refreshTemplates();

    // The insertion position for a point in this view's coordinates: 0 up to the step count,
    // hidden steps included.
    qsizetype dropPosition(const QPoint& point) const;
    // The row of a step (null when there is none); rows of every step, in workflow order.
    AgentSkillWorkflowModuleItemView* row(const QUuid& id) const { return m_rows.value(id); }
    QList<AgentSkillWorkflowModuleItemView*> rows() const;
    // The hint shown while the workflow is empty.
    QLabel* emptyTip() const { return m_emptyTip; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void reportFrames();
    // Whether a drag carries what this list takes: palette modules, or one of its own steps.
    bool accepts(const QMimeData* data) const;
    // Shows the insertion line for a point in this view's coordinates (none hides it).
    void showIndicator(const std::optional<QPoint>& point);
    // Handles a drop at a point in this view's coordinates.
    bool drop(const QMimeData* data, const QPoint& point);
    void watchDropReceivers(AgentSkillWorkflowModuleItemView* row);

    QPointer<AppState> m_state;
    AgentSkillPtr m_skill;
    QPointer<AgentSkillEditorState> m_editor;
    QScrollArea* m_scroll;
    QWidget* m_rowsHost;
    QVBoxLayout* m_rowsLayout;
    QFrame* m_indicator;
    QLabel* m_emptyTip;
    QHash<QUuid, AgentSkillWorkflowModuleItemView*> m_rows;
};

} // namespace quorvel::skills
