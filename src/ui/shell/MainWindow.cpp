#include "ui/shell/MainWindow.h"

#include "model/Constants.h"
#include "state/AppState.h"
#include "ui/kit/AfterPaint.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ToastCenter.h"
#include "ui/kit/Translations.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/LoginView.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace quorvel {

using namespace kit;

MainWindow::MainWindow(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(Constants::appDisplayName());
    // The sheets and alerts over the window take its icon too.
    setWindowIcon(Icons::imageUntinted(ImageResource::icon_));
    resize(defaultSize);
    setMinimumSize(minimumContentSize);
    Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));

    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    m_loading = new LoadingView(std::nullopt, 24, this);
    m_loading->setObjectName(QStringLiteral("mainWindow.loading"));
    m_pages->addWidget(m_loading);

    connect(m_state, &AppState::restoreStatusChanged, this, &MainWindow::showPage);
    connect(m_state, &AppState::restoreErrorChanged, this, &MainWindow::showPage);
    connect(m_state, &AppState::userChanged, this, &MainWindow::showPage);
    connect(m_state, &AppState::themeChanged, this, &MainWindow::applyTheme);
    connect(m_state, &AppState::languageChanged, this, &MainWindow::applyLanguage);
    connect(m_state, &AppState::windowReactivationRequested, this, [this] {
        raise();
        activateWindow();
    });
    // Window activation drives the state's activation checks.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::forwardActivation);

    ToastCenter::shared()->setMainWindow(this);
    applyTheme();
    applyLanguage();
    retranslate();
    showPage();
}

MainWindow::~MainWindow()
{
    // The signed-in content ends the session while the state still exists.
    delete m_content;
}

void MainWindow::buildRestoreError()
{
    // Built when first needed: its text is laid out only when the secrets cannot be read.
    if (m_restoreError)
        return;
    m_restoreError = new QWidget(this);
    m_restoreError->setObjectName(QStringLiteral("mainWindow.restoreError"));
    auto* errorLayout = new QVBoxLayout(m_restoreError);
    errorLayout->setSpacing(12);
    errorLayout->addStretch(1);
    m_restoreErrorTitle = new QLabel(m_restoreError);
    m_restoreErrorTitle->setFont(Fonts::semibold18());
    m_restoreErrorTitle->setAlignment(Qt::AlignCenter);
    Colors::bindForeground(m_restoreErrorTitle, QStringLiteral("aPrimary"));
    errorLayout->addWidget(m_restoreErrorTitle);
    m_restoreErrorText = new QLabel(m_restoreError);
    m_restoreErrorText->setObjectName(QStringLiteral("mainWindow.restoreError.text"));
    m_restoreErrorText->setFont(Fonts::regular14());
    m_restoreErrorText->setAlignment(Qt::AlignCenter);
    m_restoreErrorText->setWordWrap(true);
    m_restoreErrorText->setTextFormat(Qt::PlainText);
    Colors::bindForeground(m_restoreErrorText, QStringLiteral("aSecondary"));
    errorLayout->addWidget(m_restoreErrorText);
    auto* retry = new FilledButton(QStringLiteral("aAccent"), 8, m_restoreError);
    retry->setObjectName(QStringLiteral("mainWindow.retry"));
    retry->setFixedSize(160, 40);
    connect(retry, &QPushButton::clicked, this, &MainWindow::restore);
    m_retry = retry;
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch(1);
    m_pages->addWidget(m_restoreError);
    retranslate();
}

void MainWindow::restore()
{
    // At start the secrets are read once the page the window opens on (the loading page, or the
    // content of the user of the last start) is on screen; a retry reads them at once.
    if (!m_restoreAsked) {
        m_restoreAsked = true;
        kit::afterNextPaint(m_pages->currentWidget(), this, [this] { restore(); });
        return;
    }
    m_state->start(
        this, m_state->restore(), [] {}, [this](std::exception_ptr) { showPage(); });
    showPage();
}

bool MainWindow::openUrl(const QUrl& url)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return m_state->handleOpenURL(url);
}

QString MainWindow::currentPage() const
{
    QWidget* current = m_pages->currentWidget();
    if (current == m_loading)
        return QStringLiteral("loading");
    if (current && current == m_restoreError)
        return QStringLiteral("restoreError");
    if (current && current == m_login)
        return QStringLiteral("login");
    if (current && current == m_content)
        return QStringLiteral("content");
    return QString();
}

void MainWindow::forwardActivation(Qt::ApplicationState state)
{
    // The activation checks (the bootstrap check with the downloads it may start, the refresh of
    // the user) wait while the secrets are read and until the page they open on has been painted,
    // so they do not hold up the window the user is waiting for. Only the latest activation counts:
    // one held while the application went inactive again is dropped.
    m_activationHeld = state == Qt::ApplicationActive && !m_pageShown;
    if (!m_activationHeld)
        m_state->handleScenePhase(state);
}

void MainWindow::showPage()
{
    selectPage();
    if (m_pageShown || m_pageWatched || m_state->restoreStatus() == AppState::RestoreStatus::Pending)
        return;
    m_pageWatched = true;
    kit::afterNextPaint(m_pages->currentWidget(), this, [this] {
        m_pageShown = true;
        if (std::exchange(m_activationHeld, false))
            m_state->handleScenePhase(Qt::ApplicationActive);
    });
}

void MainWindow::selectPage()
{
    const AppState::RestoreStatus status = m_state->restoreStatus();
    // While the secrets are read, the content of a user signed in at the last start is shown at
    // once (its list loading) but takes no input: what it offers needs the token and the wallet.
    holdContentInput(status == AppState::RestoreStatus::Pending);
    switch (status) {
    case AppState::RestoreStatus::Pending:
        if (!m_state->restoringUser()) {
            m_pages->setCurrentWidget(m_loading);
            return;
        }
        break;
    case AppState::RestoreStatus::Unavailable:
        buildRestoreError();
        m_restoreErrorText->setText(m_state->restoreError());
        m_pages->setCurrentWidget(m_restoreError);
        return;
    case AppState::RestoreStatus::Ready: break;
    }
    if (status == AppState::RestoreStatus::Pending || m_state->user()) {
        if (m_login) {
            m_pages->removeWidget(m_login);
            m_login->deleteLater();
            // Forget it now: a sign-out before the deletion runs must build a new sign-in page
            // rather than select one that is no longer in the stack.
            m_login = nullptr;
        }
        if (!m_content) {
            m_content = new ContentView(m_state, this);
            m_pages->addWidget(m_content);
        }
        m_pages->setCurrentWidget(m_content);
    } else {
        if (m_content) {
            m_pages->removeWidget(m_content);
            // Ends the session now rather than at the next event loop turn.
            delete m_content;
        }
        if (!m_login) {
            m_login = new LoginView(m_state, this);
            connect(m_login, &LoginView::quitRequested, this, &MainWindow::quitRequested);
            m_pages->addWidget(m_login);
        }
        m_pages->setCurrentWidget(m_login);
    }
}

void MainWindow::holdContentInput(bool hold)
{
    if (hold == m_contentInputHeld)
        return;
    m_contentInputHeld = hold;
    if (hold)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_contentInputHeld && m_content && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (m_content->isAncestorOf(static_cast<QWidget*>(watched)) || watched == m_content)
                return true;
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::applyTheme()
{
    kit::Theme::instance()->setSetting(m_state->theme());
}

void MainWindow::applyLanguage()
{
    Translations::install(m_state->language());
}

void MainWindow::retranslate()
{
    if (!m_restoreError)
        return;
    m_restoreErrorTitle->setText(qtTrId("Secret_Store_Unavailable"));
    static_cast<QPushButton*>(m_retry)->setText(qtTrId("Retry"));
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace quorvel
