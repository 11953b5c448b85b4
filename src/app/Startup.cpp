#include "app/Startup.h"

#include "SingleInstance.h"
#ifdef QUORVEL_TEST_HOOK
#include "TestHook.h"
#endif

#include "api/APIManager.h"
#include "model/Constants.h"
#include "model/ModelContainer.h"
#include "model/StoreError.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppServices.h"
#include "state/AppState.h"
#include "state/ProcessLauncher.h"
#include "state/UrlOpener.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ToastCenter.h"
#include "ui/kit/Translations.h"
#include "ui/shell/MainWindow.h"
#include "wallet/WalletManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace quorvel {

namespace {

const char* const baseUrlOverrides[]
    = {"QUORVEL_SSO_BASE_URL", "QUORVEL_API_BASE_URL", "QUORVEL_CHAT_SOCKET_URL", "QUORVEL_PRICE_API_BASE_URL"};

bool hasBaseUrlOverride()
{
    for (const char* name : baseUrlOverrides) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    return false;
}

void fail(const QString& text)
{
    std::fprintf(stderr, "quorvel: %s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("quorvel"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

// Declared in the order they are made: destroyed the other way round (the window first).
struct StartedApplication::Parts {
    explicit Parts(bool production) : instance(production) {}

    SingleInstance instance;
    DesktopUrlOpener desktopOpener;
    DetachedProcessLauncher processLauncher;
#ifdef QUORVEL_TEST_HOOK
    RecordingUrlOpener recordingOpener;
    std::unique_ptr<TestHook> hook;
#endif
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
};

StartedApplication::StartedApplication(bool production) : m_parts(std::make_unique<Parts>(production))
{
}

StartedApplication::~StartedApplication()
{
#ifdef QUORVEL_TEST_HOOK
    m_parts->hook.reset();
#endif
    m_parts->window.reset();
    m_parts->state.reset();
}

AppState& StartedApplication::state() const
{
    return *m_parts->state;
}

MainWindow& StartedApplication::window() const
{
    return *m_parts->window;
}

std::unique_ptr<StartedApplication> startApplication(int* exitCode)
{
    *exitCode = 0;
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setOrganizationName(QStringLiteral("quorvel"));
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setQuitOnLastWindowClosed(true);
    // Qt's raster engine cuts every antialiased fill of more than about a hundred spans into
    // slices for the global thread pool and waits for them. The fills of this interface are small,
    // so waking several threads per fill costs more than the fill (most of all on virtual
    // machines, where each wake-up is dear); with one worker a fill costs one hand-over. Nothing
    // else of the application uses that pool. startup_memory_bench (scripts/bench.sh) measures
    // what this buys: the signed-in window's first paint within twice that of a window with one
    // line of text.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    // 1. One instance per user and environment: a later start hands its callback URL over and
    // leaves. A production start never hands over to a development instance, nor the reverse.
    const bool production = Constants::isProduction(UserDefaults::standard());
    const QList<QUrl> urls = SingleInstance::schemeUrls(QApplication::arguments().mid(1));
    if (SingleInstance::forwardToRunning(production, urls))
        return nullptr;
    std::unique_ptr<StartedApplication> started(new StartedApplication(production));
    StartedApplication::Parts& parts = *started->m_parts;
    if (!parts.instance.listen())
        std::fprintf(stderr, "quorvel: cannot listen on %s: %s\n", qPrintable(parts.instance.path()),
                     qPrintable(parts.instance.error()));

    // 2. The environment switch. Pointing the application at another backend is a development
    // aid only: production never talks to anything but its own services.
    if (production && hasBaseUrlOverride()) {
        fail(QStringLiteral("The QUORVEL_*_BASE_URL variables are only honoured in the development environment "
                            "(set environment=Dev in %1).")
                 .arg(UserDefaults::standard().filePath()));
        *exitCode = 1;
        return nullptr;
    }
    const Constants::Deployment& deployment = Constants::current();
    SecretStore::setSharedService(Constants::bundleIdentifier());

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    kit::Icons::initialize();
    kit::Fonts::applyDefault();
    kit::Theme::instance()->watchDesktop();
    QApplication::setPalette(kit::Theme::palette(kit::Theme::instance()->isDark()));

    // 3./4. The object store must open before anything reads or writes it; it is never
    // recreated over a file that cannot be opened.
    ModelContainer* store = nullptr;
    try {
        store = &ModelContainer::shared();
    } catch (const StoreError& error) {
        fail(QStringLiteral("The local store %1 could not be opened: %2")
                 .arg(ModelContainer::defaultFilePath(), error.description()));
        *exitCode = 1;
        return nullptr;
    }
    // What an earlier version left readable by everyone in the data directory becomes the user's alone.
    AgentsManager::shared().makeDataDirectoryPrivate();
    // What interrupted installs and package transfers of earlier runs left goes, in the background.
    AgentsManager::shared().removeLeftovers();

    UrlOpener* urlOpener = &parts.desktopOpener;
#ifdef QUORVEL_TEST_HOOK
    // Builds with the test driver: a driver named by the environment steps through the window,
    // and the pages the application opens are recorded for it instead of reaching a browser.
    if (const QString hookPath = TestHook::socketPathFromEnvironment(); !hookPath.isEmpty()) {
        parts.hook = std::make_unique<TestHook>();
        if (!parts.hook->listen(hookPath)) {
            std::fprintf(stderr, "quorvel: cannot listen on the test hook %s\n", qPrintable(hookPath));
            *exitCode = 1;
            return nullptr;
        }
        parts.hook->setUrlOpener(&parts.recordingOpener);
        urlOpener = &parts.recordingOpener;
    }
#endif
    AppServices services{
        deployment,
        UserDefaults::standard(),
        SecretStore::shared(),
        APIManager::shared(),
        AgentsManager::shared(),
        WalletManager::shared(),
        *store,
        *urlOpener,
        parts.processLauncher,
    };
    parts.state = std::make_unique<AppState>(std::move(services));
    kit::Translations::install(parts.state->language());
    kit::ToastCenter::shared()->follow(parts.state.get());

    parts.window = std::make_unique<MainWindow>(parts.state.get());
    MainWindow* window = parts.window.get();
    QObject::connect(window, &MainWindow::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&parts.instance, &SingleInstance::activated, window, [window](const QList<QUrl>& handed) {
        if (handed.isEmpty()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
        for (const QUrl& url : handed)
            window->openUrl(url);
    });
#ifdef QUORVEL_TEST_HOOK
    if (parts.hook)
        parts.hook->setMainWindow(window, [window] { return window->currentPage(); });
#endif
    window->show();
    window->restore();
    // A callback URL given to the very first start (the browser started the application).
    for (const QUrl& url : urls)
        QTimer::singleShot(0, window, [window, url] { window->openUrl(url); });
    return started;
}

} // namespace quorvel
