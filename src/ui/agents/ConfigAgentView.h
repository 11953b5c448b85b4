#pragma once
// The sheet that changes an agent's model, think-deep level, dreaming switch and introduction.
// Starts from the agent's values; "Save" sends them and closes the sheet once the backend has
// accepted them. It never sends an empty model: an agent without one starts from its domain's
// default model, else the first listed model.

#include "model/Agent.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorvel {

class AppState;
class AgentSettingsFields;

class ConfigAgentView : public QDialog {
    Q_OBJECT
public:
    ConfigAgentView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    AgentSettingsFields* fields() const { return m_fields; }
    // Fills the fields from the agent (done on opening).
    void loadFromAgent();
    // Sends the values (the Save button). One save at a time: Save is disabled until the backend
    // has answered (a failure is shown and Save enabled again).
    void save();
    bool isSaving() const { return m_saving; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyTexts();
    void updateFooter();

    AppState* m_state;
    AgentPtr m_agent;
    QLabel* m_title;
    AgentSettingsFields* m_fields;
    QPushButton* m_saveButton;
    bool m_saving = false;
};

} // namespace quorvel
