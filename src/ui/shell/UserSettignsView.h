#pragma once
// The user menu, a popover under the top bar's avatar: "Profile", "Wallet", "Invite" and
// "Settings" switch the screen below the bar, "Sign_Out" asks the bar to confirm a sign-out.
// Choosing an entry closes the menu; so does a click outside it.

#include "model/Tab.h"

#include <QFrame>

class QToolButton;

namespace quorvel {

class AppState;

class UserSettignsView : public QFrame {
    Q_OBJECT
public:
    explicit UserSettignsView(AppState* state, QWidget* parent = nullptr);

    // Closes the menu and shows the given screen (profile, wallet, invite or settings).
    void selectTab(const Tab& tab);
    // Closes the menu and asks for the sign-out confirmation.
    void requestSignOut();
    // Opens the menu below the anchor, its top centre at the anchor's bottom centre, as far as the
    // window allows.
    void popUp(QWidget* anchor);

signals:
    // "Sign_Out" was chosen.
    void signOutRequested();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    struct Entry {
        QToolButton* button;
        const char* key;
    };

    AppState* m_state;
    QList<Entry> m_entries;
};

} // namespace quorvel
