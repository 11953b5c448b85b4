#pragma once
// The profile page: the signed-in user's number, e-mail address, phone number and WeChat
// nickname, read only, under the "Profile" title, with the account footer. Empty values show
// "-"; with nobody signed in only the title and the footer are shown. Follows the user as it is
// refreshed and relabels on a language change.

#include "ui/shell/AccountPage.h"

#include <QPointer>

class QLabel;
class QScrollArea;

namespace quorvel {
class AppState;
class User;
} // namespace quorvel

namespace quorvel {

class ProfileView : public AccountPage {
    Q_OBJECT
public:
    explicit ProfileView(AppState* state, QWidget* parent = nullptr);

    // The text shown for a profile value: "-" for the empty string, anything else unchanged.
    static QString displayValue(const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void followUser();
    void refresh();

    AppState* m_state;
    QPointer<User> m_user;
    // Carries the connections to the shown user; replaced when the user changes.
    QPointer<QObject> m_userBinding;
    QScrollArea* m_scroll;
    QLabel* m_labels[4];
    QLabel* m_values[4];
};

} // namespace quorvel
