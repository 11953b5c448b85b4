#pragma once
// The strip along the top of the signed-in window: the logo (with a "DEV" mark in development),
// the "Console" and "Market" entries, and the action tiles: the balance and web wallet, the
// automation browser, the avatar with the user menu, then the runtime indicator and the update
// badge. Everything it shows comes from the state; its only state of its own is which popover or
// alert is open.

#include <QPointer>
#include <QWidget>

class QLabel;
#include <QMessageBox>
class QToolButton;

namespace quorvel {

class AppState;
class RuntimeIndicatorView;
class TopBarTile;
class UpdateBadgeView;
class UserSettignsView;

class TopView : public QWidget {
    Q_OBJECT
public:
    explicit TopView(AppState* state, QWidget* parent = nullptr);

    static constexpr int barHeight = 44;

    // "Console": the console with its first detail tab, the selection loaded again; nothing when
    // that console is on show already.
    void openConsole();
    // "Market": the module market web site in the default browser.
    void openMarket();
    // The avatar: opens the user menu, or closes it when it is open.
    void toggleShowMenu();
    // Shows the sign-out confirmation (the menu's "Sign_Out").
    void showSignOutConfirmation();
    // The confirmation's "OK": signs out; the window then returns to the sign-in screen.
    void confirmSignOut();

    bool isMenuShown() const;
    // The account menu under the avatar (built on first use).
    UserSettignsView* menu();
    QMessageBox* signOutConfirmation() const { return m_signOutConfirmation; }
    RuntimeIndicatorView* runtimeIndicator() const { return m_runtime; }
    UpdateBadgeView* updateBadge() const { return m_update; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateTabColours();
    void updateWalletTile();
    void watchUser();

    AppState* m_state;
    QLabel* m_logo;
    QLabel* m_devBadge;
    QToolButton* m_console;
    QToolButton* m_market;
    TopBarTile* m_wallet;
    TopBarTile* m_browser;
    TopBarTile* m_avatar;
    RuntimeIndicatorView* m_runtime;
    UpdateBadgeView* m_update;
    UserSettignsView* m_menu = nullptr;
    QPointer<QMessageBox> m_signOutConfirmation;
    // Carries the connections to the signed-in user's record; replaced with the user.
    QObject* m_userWatch = nullptr;
};

} // namespace quorvel
