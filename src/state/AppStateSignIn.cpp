// Sign-in through the browser (authorization code with PKCE), sign-out and the display settings.

#include "state/AppState.h"

#include "api/APIManager.h"
#include "model/UserDefaults.h"
#include "state/UrlOpener.h"

#include <QTimer>
#include <QUrlQuery>

namespace quorvel {

QUrl AppState::redirectURI() const
{
    // The service's domain: the parent of the sign-in, API and console hosts, in both environments.
    return QUrl(QStringLiteral("quorvel://quorvel.app"));
}

QUrl AppState::authorizeURL(const WebSignInAuthReq& request) const
{
    QString base = m_services.deployment.ssoBaseURL.toString();
    return QUrl(base + QStringLiteral("/#/authorize?") + request.authorizeQuery());
}

void AppState::signInWithBrowser()
{
    const std::optional<WebSignInAuthReq> request = WebSignInAuthReq::make(redirectURI());
    if (!request)
        return;
    setWebSignInAuthReq(request);
    m_services.urlOpener.openUrl(authorizeURL(*request));
}

void AppState::cancelSignIn()
{
    setWebSignInAuthReq(std::nullopt);
}

std::optional<AppState::SignInCallback> AppState::readSignInCallback(const QUrl& url)
{
    if (url.scheme() != QStringLiteral("quorvel") || !url.isValid())
        return std::nullopt;
    const QUrlQuery query(url);
    SignInCallback callback{query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded),
                            query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)};
    if (callback.state.isEmpty() || callback.code.isEmpty())
        return std::nullopt;
    return callback;
}

bool AppState::handleOpenURL(const QUrl& url)
{
    if (m_user)
        return false;
    const std::optional<SignInCallback> callback = readSignInCallback(url);
    if (!callback)
        return false;
    const QString& state = callback->state;
    const QString& code = callback->code;
    if (!m_webSignInAuthReq || m_webSignInAuthReq->state != state)
        return false;
    // The browser may hand the same callback over twice (a reload, a second click): one exchange
    // per request, since the service accepts each code only once.
    if (m_exchangingState == state)
        return false;
    m_exchangingState = state;
    const WebSignInAuthReq request = *m_webSignInAuthReq;
    start(
        this, completeSignIn(code, request), [] {}, [](std::exception_ptr) {});
    return true;
}

QCoro::Task<void> AppState::completeSignIn(QString code, WebSignInAuthReq request)
{
    QPointer<AppState> self(this);
    std::exception_ptr failure;
    try {
        UserPtr user = co_await m_services.api.signIn(request, code);
        if (!self)
            co_return;
        co_await saveUser(user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (m_exchangingState == request.state)
        m_exchangingState.clear();
    if (failure)
        showError(failure);
    // Only this request is done: a sign-in started meanwhile keeps its own request.
    if (!m_webSignInAuthReq || m_webSignInAuthReq->state == request.state)
        setWebSignInAuthReq(std::nullopt);
}

QCoro::Task<void> AppState::signOut()
{
    UserPtr user = m_user;
    if (!user)
        co_return;
    QPointer<AppState> self(this);
    try {
        co_await m_services.api.signOut(user);
    } catch (const std::exception& e) {
        if (self)
            writeDebug(QStringLiteral("Sign-out request failed: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!self)
        co_return;
    co_await saveUser(nullptr);
}

void AppState::setLanguage(Language language)
{
    if (language == m_language)
        return;
    m_services.defaults.setValue(settingsKey(QStringLiteral("language")), rawValue(language));
    m_services.defaults.synchronize();
    setLanguageValue(language);
}

void AppState::setTheme(Theme theme)
{
    if (theme == m_theme)
        return;
    m_services.defaults.setValue(settingsKey(QStringLiteral("theme")), rawValue(theme));
    m_services.defaults.synchronize();
    setThemeValue(theme);
    if (theme == Theme::System) {
        // Give the window a moment to drop its forced scheme, then let it take the desktop's again.
        QTimer::singleShot(100, this, [this] { Q_EMIT windowReactivationRequested(); });
    }
}

void AppState::setAgentSort(AgentSort sort)
{
    if (sort == m_agentSort)
        return;
    m_services.defaults.setValue(settingsKey(QStringLiteral("agentSort")), static_cast<qlonglong>(rawValue(sort)));
    m_services.defaults.synchronize();
    setAgentSortValue(sort);
}

} // namespace quorvel
