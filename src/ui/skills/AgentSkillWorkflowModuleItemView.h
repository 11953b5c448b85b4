#pragma once
// One step of the workflow list: the drag handle beside the step's card. The card shows the
// module's icon, name and status, the strategy, settings and remove buttons, and one control per
// form field that is not hidden; every edit goes at once into the step's form data. A text input
// of the card gaining or losing focus, and the card moving while it has focus, are reported to
// the editor's shared state, which places the tips panel from them.

#include "ui/skills/WorkflowModuleBinding.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QFrame;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace quorvel {
class AppState;
struct AgentModuleStrategy;
} // namespace quorvel

namespace quorvel::kit {
class SelectFieldBase;
}

namespace quorvel::skills {

class AgentSkillEditorState;
class AgentSkillWorkflowModuleSettingsView;

class AgentSkillWorkflowModuleItemView : public QWidget {
    Q_OBJECT
public:
    AgentSkillWorkflowModuleItemView(AppState* state, AgentSkillEditorState* editor, WorkflowModuleBinding module,
                                     QWidget* parent = nullptr);
    ~AgentSkillWorkflowModuleItemView() override;

    const QUuid& moduleId() const { return m_module.id(); }
    // Shows the step as the skill holds it now; a changed template rebuilds the card.
    void refresh();

    // The remove button: closes the tips panel when an input of this card has focus, then asks
    // the list to remove the step.
    void requestRemoval();
    // The strategy button: fetches a random strategy for the signed-in user; a result is written
    // into this step (found by its id) when it arrives, and dropped when the step is gone.
    void requestRandomStrategy();
    // Writes a strategy's five values into the step's form data; false when the step is gone.
    static bool applyRandomStrategy(const WorkflowModuleBinding& module, const AgentModuleStrategy& strategy);
    // Reports the card's frame while an input of the card has focus.
    void reportFrameChange();

    bool isInputFocused() const { return !m_focusedEditors.isEmpty(); }
    // The settings sheet (open or closed).
    bool isSettingsPresented() const;
    void setSettingsPresented(bool presented);
    AgentSkillWorkflowModuleSettingsView* settingsView() const;

    // The card (without the handle), its frame in window coordinates and the handle.
    QFrame* card() const { return m_card; }
    QRect cardFrameInWindow() const;
    QWidget* dragHandle() const { return m_handle; }
    // The text inputs of the form, by field id.
    QPlainTextEdit* editor(const QString& fieldId) const;
    // Every widget of the form that takes drops of its own (the list forwards its drops).
    QList<QWidget*> dropReceivers() const;

signals:
    // The remove button asks to remove this step.
    void removeRequested(const quorvel::AgentWorkflowModule& module);
    // The list rebuilt its controls (new drop receivers).
    void rebuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void clearForm();
    void reportFocusChange(bool focused);

    QPointer<AppState> m_state;
    QPointer<AgentSkillEditorState> m_editor;
    WorkflowModuleBinding m_module;
    QByteArray m_templateJson;
    QSet<QObject*> m_focusedEditors;
    QWidget* m_handle;
    QFrame* m_card;
    QVBoxLayout* m_cardLayout;
    // One control per visible form field, in field order.
    struct FieldControl {
        QString id;
        QPlainTextEdit* editor = nullptr;
        kit::SelectFieldBase* select = nullptr;
    };
    QList<FieldControl> m_controls;
    QList<QWidget*> m_formWidgets;
    QPointer<AgentSkillWorkflowModuleSettingsView> m_settings;
};

} // namespace quorvel::skills
