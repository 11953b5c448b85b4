#pragma once
// The signed-in content: the top bar above the screen of the current tab. The session starts
// when the content is built and ends when it is destroyed; the content is first painted once the
// session's lists have loaded (or failed to, or after a short wait). The screen below the bar is
// built again only when the kind of tab changes (or the skill editor is asked for another skill),
// so moving between console tabs keeps the console with its own detail tab.

#include "model/Tab.h"

#include <QTimer>
#include <QWidget>

namespace quorvel {

class AppState;
class TopView;

class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(AppState* state, QWidget* parent = nullptr);
    ~ContentView() override;

    // The top bar and the screen below it; both null until a later turn of the event loop (at
    // start-up, once the font list has been read).
    TopView* topView() const { return m_top; }
    QWidget* screen() const { return m_screen; }
    // Whether the content has been painted with the session's first lists (or after the wait).
    bool hasShownLoaded() const { return m_shownLoaded; }

Q_SIGNALS:
    // The first paint with the session's lists is done (or the window was not on show for it).
    void loadedShown();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the bar and the screen of the current tab (once).
    void build();
    void showTab();
    // Lets the content paint (the session's first load has ended or taken too long).
    void showLoaded();
    QWidget* makeScreen(const Tab& tab);

    AppState* m_state;
    TopView* m_top = nullptr;
    QWidget* m_screen = nullptr;
    Tab m_shownTab;
    QTimer m_firstLoadLimit;
    bool m_loaded = false;
    bool m_loadedPosted = false;
    bool m_shownLoaded = false;
};

} // namespace quorvel
