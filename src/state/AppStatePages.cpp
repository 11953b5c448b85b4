// Pages of the web console, the agent's data folder and pages the backend names.

#include "state/AppState.h"

#include "runtime/AgentsManager.h"
#include "state/UrlOpener.h"

namespace quorvel {

bool AppState::openWebPage(const QUrl& url)
{
    // Addresses that come from the backend open only as web pages: a file or custom-scheme URL
    // would hand local files or other programs to whoever controls the reply.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")) || url.host().isEmpty()) {
        writeDebug(QStringLiteral("Not opening %1: not a web page").arg(url.toDisplayString()));
        return false;
    }
    return m_services.urlOpener.openUrl(url);
}

void AppState::signUpWithBrowser()
{
    const QString text = m_services.deployment.ssoBaseURL.toString() + QStringLiteral("/#/signup?uri=")
        + m_services.deployment.consoleURL.toString();
    m_services.urlOpener.openUrl(QUrl(text));
}

void AppState::openWalletConsole()
{
    m_services.urlOpener.openUrl(QUrl(m_services.deployment.consoleURL.toString() + QStringLiteral("/#/wallet")));
}

void AppState::openAgentDashboard(const AgentPtr& agent)
{
    if (!agent)
        return;
    const QString text
        = m_services.deployment.consoleURL.toString() + QStringLiteral("/#/dashboard?id=") + QString::number(agent->id());
    m_services.urlOpener.openUrl(QUrl(text));
}

void AppState::openAgentFolder(const AgentPtr& agent)
{
    if (!agent)
        return;
    QString folder;
    try {
        folder = m_services.agents.agentDataDirectory(agent->id());
    } catch (const std::exception& e) {
        writeDebug(QStringLiteral("Agent folder unavailable: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    m_services.urlOpener.openUrl(QUrl::fromLocalFile(folder));
}

} // namespace quorvel
