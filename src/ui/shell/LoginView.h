#pragma once
// The sign-in screen: the logo (eight clicks in a row switch between the production and the
// development environment and quit), the "DEV" badge in development, a card that signs in
// through the browser (or waits, with "Cancel", while a browser sign-in is pending), the
// sign-up link and the footer.

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {
class AppState;
}

namespace quorvel::kit {
class FilledButton;
class FooterView;
class Spinner;
} // namespace quorvel::kit

namespace quorvel {

class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(AppState* state, QWidget* parent = nullptr);

    // The clicks in a row that switch the environment.
    static constexpr int switchClicks = 8;

Q_SIGNALS:
    // The environment was switched and stored; the application should quit (through its event
    // loop, so the single-instance socket is released).
    void quitRequested();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void updateCard();
    void logoClicked();
    void switchEnvironment();

    AppState* m_state;
    QLabel* m_logo;
    QLabel* m_devBadge;
    QLabel* m_tip;
    kit::FilledButton* m_signIn;
    kit::FilledButton* m_cancel;
    kit::Spinner* m_spinner;
    QLabel* m_signUpTip;
    QPushButton* m_signUp;
    kit::FooterView* m_footer;
    int m_clicks = 0;
    QElapsedTimer m_lastClick;
};

} // namespace quorvel
