#pragma once
// The sheet that switches an agent's MCP endpoint on or off and sets its token. An agent without
// a token (or with an empty one) gets a new 32-character token at once; "Confirm" sends the
// choice (switching on always with the token, switching off only when the endpoint is on) and
// closes the sheet once the backend accepted it. The token is shown and copied, never logged.

#include "model/Agent.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace quorvel {

class AppState;

namespace kit {
class Spinner;
}

class AgentMCPView : public QDialog {
    Q_OBJECT
public:
    AgentMCPView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    qint64 status() const { return m_status; }
    void setStatus(bool on);
    const std::optional<QString>& token() const { return m_token; }
    bool isProcessing() const { return m_processing; }

    // The actions.
    void regenerateToken();
    void copyToken();
    void confirm();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void submit(bool enable, std::optional<QString> token);
    void updateControls();

    AppState* m_state;
    AgentPtr m_agent;
    qint64 m_status = 0;
    std::optional<QString> m_token;
    bool m_processing = false;
    QLabel* m_title;
    QLabel* m_warning;
    QLabel* m_statusTitle;
    QCheckBox* m_switch;
    QLabel* m_tokenTitle;
    QLabel* m_tokenValue;
    QToolButton* m_copyButton;
    QToolButton* m_newTokenButton;
    QPushButton* m_confirmButton;
    kit::Spinner* m_spinner;
};

} // namespace quorvel
