// The application version check, runtime component installs and the browser of the top bar.

#include "state/AppState.h"

#include "api/APIManager.h"
#include "model/Helpers.h"
#include "model/StorageRuntime.h"
#include "runtime/AgentsManager.h"
#include "state/ProcessLauncher.h"
#include "state/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>

namespace quorvel {

namespace {

// The platform number of this application in the backend's version records.
constexpr qint64 kPlatform = 5;

// Runtime archives come over TLS; plain http only from this machine (a local backend).
bool isAllowedDownload(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QStringList AppState::browserArguments(const QString& userDataDirectory)
{
    // The switches of an automation profile. Those that weaken the browser's own protections
    // (its sandbox, phishing checks, the self-XSS warning, software WebGL) are left out: the user
    // browses with this browser.
    QStringList arguments{
        QStringLiteral("--disable-field-trial-config"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-background-timer-throttling"),
        QStringLiteral("--disable-backgrounding-occluded-windows"),
        QStringLiteral("--disable-back-forward-cache"),
        QStringLiteral("--disable-breakpad"),
        QStringLiteral("--disable-component-extensions-with-background-pages"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-default-apps"),
        QStringLiteral("--disable-dev-shm-usage"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-features=AcceptCHFrame,AvoidUnnecessaryBeforeUnloadCheckSync,DestroyProfileOnBrowserClose,"
                       "DialMediaRouteProvider,GlobalMediaControls,HttpsUpgrades,LensOverlay,MediaRouter,PaintHolding,"
                       "ThirdPartyStoragePartitioning,Translate,AutoDeElevate"),
        QStringLiteral("--allow-pre-commit-input"),
        QStringLiteral("--disable-hang-monitor"),
        QStringLiteral("--disable-ipc-flooding-protection"),
        QStringLiteral("--disable-popup-blocking"),
        QStringLiteral("--disable-prompt-on-repost"),
        QStringLiteral("--disable-renderer-backgrounding"),
        QStringLiteral("--force-color-profile=srgb"),
        QStringLiteral("--metrics-recording-only"),
        QStringLiteral("--no-first-run"),
        // Sandboxed agents share this profile and cannot reach the desktop's keyring.
        QStringLiteral("--password-store=basic"),
        QStringLiteral("--use-mock-keychain"),
        QStringLiteral("--no-service-autorun"),
        QStringLiteral("--export-tagged-pdf"),
        QStringLiteral("--disable-search-engine-choice-screen"),
        QStringLiteral("--edge-skip-compat-layer-relaunch"),
        QStringLiteral("--enable-automation"),
        QStringLiteral("--disable-blink-features=AutomationControlled"),
    };
    arguments.append(QStringLiteral("--user-data-dir=") + userDataDirectory);
    return arguments;
}

void AppState::openBrowser()
{
    const QString executable = m_services.agents.chromiumExecutablePath();
    const QString profile = m_services.agents.chromiumUserDataPath();
    try {
        // The profile holds saved passwords in the clear (basic store): only this user may read it.
        if (QFileInfo::exists(QFileInfo(executable).path()) && QDir().mkpath(profile))
            QFile::setPermissions(profile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_services.processLauncher.startDetached(executable, browserArguments(profile));
    } catch (const std::exception& e) {
        showError(e);
    }
}

QCoro::Task<void> AppState::fetchLatestVersion(QString version)
{
    QPointer<AppState> self(this);
    Version latest = co_await m_services.api.fetchVersion(kPlatform, version);
    if (self)
        setLatestVersion(latest);
}

QCoro::Task<void> AppState::checkRuntimeVersions(QString runtimeVersion, QString python, QString dependencies, QString chromium)
{
    QPointer<AppState> self(this);
    const Runtime runtime = co_await m_services.api.fetchRuntimeVersion(kPlatform, runtimeVersion);
    if (!self)
        co_return;

    struct Component {
        RuntimeMessage::Category category;
        QString required;
        QString url;
        QString local;
    };
    const Component components[] = {
        {RuntimeMessage::Category::Python, runtime.pyEnvVersion, runtime.pyEnvUrl, python},
        {RuntimeMessage::Category::Dependencies, runtime.extraData.dependenciesVersion, runtime.extraData.dependenciesUrl,
         dependencies},
        {RuntimeMessage::Category::Chromium, runtime.extraData.chromiumVersion, runtime.extraData.chromiumUrl, chromium},
    };
    for (const Component& component : components) {
        if (!compareVersions(component.required, component.local))
            continue;
        // Two activations close together may both get here: a component listed once stays listed
        // once, so its archive is never written by two downloads at the same time.
        const bool listed = std::any_of(m_runtimeMessages.cbegin(), m_runtimeMessages.cend(),
                                        [&](const RuntimeMessage& m) { return m.category == component.category; });
        if (listed)
            continue;
        RuntimeMessage message;
        message.category = component.category;
        message.progress = 0;
        message.state = RuntimeMessage::State::Idle;
        message.version = component.required;
        message.downloadUrl = component.url;
        addRuntimeMessage(message);
        // An installed Python runtime is upgraded only when the user confirms it.
        if (component.category != RuntimeMessage::Category::Python || component.local.isEmpty())
            upgradeRuntime(message);
    }
}

void AppState::setRuntimeMessageState(RuntimeMessage::Category category, RuntimeMessage::State state, double progress)
{
    for (qsizetype i = 0; i < m_runtimeMessages.size(); ++i) {
        if (m_runtimeMessages[i].category != category)
            continue;
        if (m_runtimeMessages[i].state != state) {
            m_runtimeMessages[i].state = state;
            Q_EMIT runtimeMessagesChanged();
        }
        if (m_runtimeMessages[i].progress != progress) {
            m_runtimeMessages[i].progress = progress;
            Q_EMIT runtimeMessagesChanged();
        }
        return;
    }
}

void AppState::upgradeRuntime(const RuntimeMessage& message)
{
    // The listed entry decides: the caller's copy may be older than a download started since.
    for (const RuntimeMessage& listed : std::as_const(m_runtimeMessages)) {
        if (listed.category == message.category) {
            if (listed.state == RuntimeMessage::State::Downloading)
                return;
            break;
        }
    }
    if (message.state == RuntimeMessage::State::Downloading)
        return;
    const QUrl url(message.downloadUrl);
    if (!url.isValid() || message.downloadUrl.isEmpty())
        return;
    if (!isAllowedDownload(url)) {
        writeDebug(QStringLiteral("Runtime %1: refusing to download over %2").arg(rawValue(message.category), url.scheme()));
        setRuntimeMessageState(message.category, RuntimeMessage::State::Failed, 0);
        return;
    }

    setRuntimeMessageState(message.category, RuntimeMessage::State::Downloading, 0);
    startTask(
        nullptr, installRuntime(message, url), [] {}, [](std::exception_ptr) {});
}

QCoro::Task<void> AppState::installRuntime(RuntimeMessage message, QUrl url)
{
    QPointer<AppState> self(this);
    const RuntimeMessage::Category category = message.category;
    const bool intoDataDirectory = category != RuntimeMessage::Category::Dependencies;
    // Built outside the co_await expression: temporaries there are not safe with this compiler.
    AgentsManager::ProgressCallback progress = [self, category](double fraction) {
        if (self)
            self->setRuntimeMessageState(category, RuntimeMessage::State::Downloading, fraction);
    };
    const QString name = rawValue(category);
    try {
        co_await m_services.agents.downloadDependency(name, url, true, intoDataDirectory, 0, 1, progress);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        writeDebug(QStringLiteral("Runtime %1 install failed: %2").arg(rawValue(category), QString::fromUtf8(e.what())));
        setRuntimeMessageState(category, RuntimeMessage::State::Failed, 0);
        co_return;
    }
    if (!self)
        co_return;
    RuntimeMessageList remaining;
    for (const RuntimeMessage& m : std::as_const(m_runtimeMessages)) {
        if (m.category != category)
            remaining.append(m);
    }
    setRuntimeMessages(remaining);
    try {
        StorageRuntime::replace(StorageRuntime::make(category, message.version, url), m_services.store);
    } catch (const std::exception& e) {
        writeDebug(QStringLiteral("Runtime %1 could not be recorded: %2").arg(rawValue(category), QString::fromUtf8(e.what())));
    }
}

void AppState::openLatestAppPage()
{
    if (!m_latestVersion)
        return;
    const QUrl url(m_latestVersion->downloadUrl);
    if (!url.isValid() || m_latestVersion->downloadUrl.isEmpty())
        return;
    openWebPage(url);
}

} // namespace quorvel
