#pragma once
// The application's one window (1056 x 640 at first, never smaller than 960 x 480). While the
// secrets are read it shows a loading page, or the signed-in content (taking no input yet) when
// the settings hold the user of the last start; it offers a retry when the secret service cannot
// be read, and then shows the sign-in screen or, while a user is signed in, the signed-in content. It applies the
// state's theme and language, reports its activation to the state and passes sign-in callback
// URLs on.

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace quorvel {

class AppState;
class LoginView;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window for state (which must outlive the window).
    explicit MainWindow(AppState* state, QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr QSize defaultSize{1056, 640};
    static constexpr QSize minimumContentSize{960, 480};

    // Reads the secrets (restore()) with the loading page (or the content) up, the first time
    // after its paint; on failure shows the retry page.
    void restore();
    // A "quorvel://" URL handed to the application: raises the window and passes it to the
    // sign-in callback. Returns whether a sign-in exchange started.
    bool openUrl(const QUrl& url);

    // The page on show now: "loading", "restoreError", "login" or "content".
    QString currentPage() const;
    // Whether the page opened on after the secrets were read has been painted, and whether an
    // activation waits for that paint.
    bool hasShownPage() const { return m_pageShown; }
    bool isActivationHeld() const { return m_activationHeld; }

Q_SIGNALS:
    // The user asked to quit (the sign-in screen's environment switch).
    void quitRequested();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage();
    void selectPage();
    // Passes the application's activation on to the state, holding it while the window has yet
    // to show what it was opened for.
    void forwardActivation(Qt::ApplicationState state);
    // Keeps clicks and keys from the content (shown while the secrets are read) or lets them through.
    void holdContentInput(bool hold);
    void retranslate();
    void buildRestoreError();
    void applyTheme();
    void applyLanguage();

    AppState* m_state;
    QStackedLayout* m_pages;
    QWidget* m_loading;
    QWidget* m_restoreError = nullptr;
    QLabel* m_restoreErrorTitle = nullptr;
    QLabel* m_restoreErrorText = nullptr;
    QWidget* m_retry = nullptr;
    QPointer<LoginView> m_login;
    QPointer<QWidget> m_content;
    // The first page after the secrets were read: watched for its paint, then painted.
    bool m_pageWatched = false;
    bool m_pageShown = false;
    bool m_activationHeld = false;
    bool m_contentInputHeld = false;
    bool m_restoreAsked = false;
};

} // namespace quorvel
