#pragma once
// The signed-in content: the top bar above the screen of the current tab. The session starts
// when the content is built (or, built while the secrets are read, once the user is there) and
// ends when it is destroyed; the agent list shows that it is loading until the session's lists
// have loaded (or failed to). The screen below the bar is built again only when the kind of tab
// changes (or the skill editor is asked for another skill), so moving between console tabs keeps
// the console with its own detail tab.

#include "model/Tab.h"

#include <QWidget>

namespace quorvel {

class AppState;
class TopView;

class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(AppState* state, QWidget* parent = nullptr);
    ~ContentView() override;

    TopView* topView() const { return m_top; }
    QWidget* screen() const { return m_screen; }

private:
    void startSession();
    void showTab();
    // The session's first load has ended (or failed).
    void endLoading();
    QWidget* makeScreen(const Tab& tab);

    AppState* m_state;
    TopView* m_top = nullptr;
    QWidget* m_screen = nullptr;
    Tab m_shownTab;
    bool m_loading = true;
    QMetaObject::Connection m_waitForUser;
};

} // namespace quorvel
