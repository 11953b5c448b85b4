// The preparation and run of a desktop agent as the application calls them: runtime lookup at the
// backend, then the folder, files and environment, then the sandboxed launch.
#include "runtime/AgentsManager.h"

#include "api/APIManager.h"
#include "model/Agent.h"
#include "model/Errors.h"
#include "model/User.h"
#include "runtime/AgentProcess.h"
#include "runtime/AgentWalletKeysLookup.h"
#include "wallet/core/Keystore.h"

namespace quorvel {

QCoro::Task<PreparedAgent> AgentsManager::prepareAgent(AgentPtr agent, std::optional<Keystore> keystore, UserPtr user)
{
    // As this is a coroutine, these errors reach the caller when it awaits the task, not at the
    // call.
    if (!agent)
        throw AgentError::unknown();
    if (!user)
        throw AgentError::invalidUser();
    // The manager may be destroyed while the request is suspended, so it is checked through this
    // pointer before its members are used again.
    const QPointer<AgentsManager> self(this);
    const AgentRuntime runtime = co_await m_api.fetchAgentRuntime(agent->id(), user);
    requireAlive(self);

    AgentPreparation preparation;
    preparation.agentId = agent->id();
    preparation.runtimeEnv = runtime.env;
    preparation.runtimeFiles = runtime.files;
    preparation.skills = skillSetups(*agent);
    // The pointer refers to the keystore held in this coroutine's own frame; without a wallet it
    // is null.
    preparation.walletKeys = agentWalletKeys(keystore ? &*keystore : nullptr, agent->id());
    preparation.baseEnvironment = agentBaseEnvironment(processEnvironment());
    const PreparedAgent prepared = co_await prepareAgentFolder(std::move(preparation));
    co_return prepared;
}

namespace {
// Keeps a missing wallet distinct from an empty keystore, so callers need no null check of their
// own.
std::optional<Keystore> keystoreOf(const WalletPtr& wallet)
{
    return wallet ? std::optional<Keystore>(wallet->keystore()) : std::nullopt;
}
} // namespace

QCoro::Task<PreparedAgent> AgentsManager::prepareAgent(AgentPtr agent, WalletPtr wallet, UserPtr user)
{
    // Not a coroutine itself: the optional keystore selects the other overload, which makes the
    // checks and owns the arguments.
    return prepareAgent(std::move(agent), keystoreOf(wallet), std::move(user));
}

QCoro::Task<void> AgentsManager::runAgent(AgentProcess* record, WalletPtr wallet, UserPtr user, AgentProcessLogSubject* subject)
{
    return runAgent(record, keystoreOf(wallet), std::move(user), subject);
}

QCoro::Task<void> AgentsManager::runAgent(AgentProcess* record, std::optional<Keystore> keystore, UserPtr user,
                                          AgentProcessLogSubject* subject)
{
    // The lambda holds its own copies and passes them by value into the preparation coroutine, so
    // that coroutine does not depend on the lambda's captures once it is suspended.
    AgentPtr agent = record->agent();
    std::function<QCoro::Task<PreparedAgent>()> prepare
        = [this, agent, keystore, user]() { return prepareAgent(agent, keystore, user); };
    co_await runPreparedAgent(record, std::move(prepare), subject);
}

QCoro::Task<QUrl> AgentsManager::exportAgentPackage(qint64 agentId, UserPtr user)
{
    // Checked before the access token is read from the user; the token's type then selects the
    // overload that packs and uploads.
    if (!user)
        throw AgentError::invalidUser();
    const QUrl url = co_await exportAgentPackage(agentId, user->accessToken());
    co_return url;
}

} // namespace quorvel
