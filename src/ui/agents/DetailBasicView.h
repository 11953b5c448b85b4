#pragma once
// The basics tab of the agent detail: name, last save time, domain, status, introduction and
// model, with the dashboard and bottom-panel buttons, "Config" (the configuration sheet) and the
// menu (Data, Duplicate to this desktop or the cloud, Destroy). Destroy asks first, shows a failed
// delete as an error and keeps its buttons disabled while the delete runs.

#include "model/Agent.h"
#include "ui/agents/ConfigAgentView.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;
class QPushButton;

namespace quorvel {

class AppState;

class DetailBasicView : public QWidget {
    Q_OBJECT
public:
    DetailBasicView(AppState* state, AgentPtr agent, bool bottomPanelOpen, QWidget* parent = nullptr);

    // The console's bottom-panel flag as this tab shows it.
    void setBottomPanelOpen(bool open);
    // The menu of the "..." button (its entries follow the agent's host).
    QMenu* moreMenu() const { return m_menu; }
    ConfigAgentView* configSheet() const { return m_configSheet; }
    // The confirmation of destroy() while it is open.
    QMessageBox* destroyAlert() const { return m_destroyAlert; }
    bool isDeleting() const { return m_deleting; }

    // The actions.
    void openConfig();
    void duplicate(bool toDesktop);
    // Asks for confirmation (unless `confirmed`) in a window-modal alert and returns; the agent is
    // deleted once the user confirms.
    void destroy(bool confirmed = false);

    // The last save text for a time: "Last_Save_" with the time as yyyy-MM-dd HH:mm:ss (local).
    static QString lastSaveText(const QDateTime& updatedAt);

signals:
    // The bottom-panel button: the console shows or hides its bottom panel.
    void bottomPanelToggled();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshValues();
    void rebuildMenu();
    void applyTexts();

    AppState* m_state;
    AgentPtr m_agent;
    bool m_bottomPanelOpen;
    bool m_deleting = false;
    QLabel* m_name;
    QLabel* m_lastSave;
    QToolButton* m_dashboardButton;
    QToolButton* m_bottomPanelButton;
    QLabel* m_domainTitle;
    QLabel* m_domainValue;
    QLabel* m_statusTitle;
    QLabel* m_statusValue;
    QLabel* m_introductionTitle;
    QLabel* m_introductionValue;
    QLabel* m_modelTitle;
    QLabel* m_modelValue;
    QWidget* m_actionBar;
    QPushButton* m_configButton;
    QToolButton* m_moreButton;
    QMenu* m_menu;
    QPointer<ConfigAgentView> m_configSheet;
    QPointer<QMessageBox> m_destroyAlert;
};

} // namespace quorvel
