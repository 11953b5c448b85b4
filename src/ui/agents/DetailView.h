#pragma once
// The agent detail column: four tab buttons (basics, skills, wallet, A2A) above the chosen tab's
// content for the selected agent. The chosen tab and the bottom-panel flag belong to the console,
// so both stay when another agent is selected; a tab's content exists only while it is chosen.

#include "model/Agent.h"

#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace quorvel {

class AppState;

class DetailView : public QWidget {
    Q_OBJECT
public:
    // Builds the wallet tab's content for an agent (the wallet screens provide it).
    using WalletTabFactory = std::function<QWidget*(AppState* state, AgentPtr agent, QWidget* parent)>;

    DetailView(AppState* state, int selectedTab, bool bottomPanelOpen, WalletTabFactory walletTab = {},
               QWidget* parent = nullptr);

    int selectedTab() const { return m_selectedTab; }
    // Chooses a tab (0 basics, 1 skills, 2 wallet, any other A2A) and builds its content anew.
    void selectTab(int tab);
    // The console's bottom-panel flag, shown by the basics tab.
    void setBottomPanelOpen(bool open);
    // The current tab's content.
    QWidget* content() const { return m_content; }

signals:
    void selectedTabChanged(int tab);
    // The basics tab's bottom-panel button.
    void bottomPanelToggled();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildContent();
    void updateTabButtons();

    AppState* m_state;
    int m_selectedTab;
    bool m_bottomPanelOpen;
    WalletTabFactory m_walletTab;
    QList<QToolButton*> m_tabButtons;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace quorvel
