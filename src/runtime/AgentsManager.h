#pragma once
// The agent runtime host: the data directory with the agents' folders and the shared runtime
// components, runtime downloads, the preparation and sandboxed launch of desktop agents, and agent
// packages. Every operation runs on the main thread; only transfers, unpacking and reading the
// agents' output run elsewhere and hand their results back to it.
//
// Layout of the data directory D:
//   D/.cache                    staging folders and archives of agent packages
//   D/<component>.zip           a runtime component while it downloads
//   D/.<component>.unpacking-<uuid>   a runtime component while it unpacks
//   D/.<component>.old-<uuid>   a replaced runtime component until it is removed
//   D/python, D/dependencies, D/chromium   the runtime components
//   D/Agent_<id>                one agent's folder

#include "model/Agent.h"
#include "model/User.h"
#include "runtime/AgentPreparation.h"
#include "wallet/Wallet.h"
#include "wallet/core/Keystore.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace quorvel {

class APIManager;
class AgentProcess;
class AgentProcessLogSubject;

class AgentsManager : public QObject {
    Q_OBJECT
public:
    // The environment of an agent's process: variable name to value.
    using Environment = QMap<QString, QString>;
    // Receives one progress value, on the main thread.
    using ProgressCallback = std::function<void(double)>;

    // A host over `directory`; without one every folder operation fails (see below). `api` is the
    // backend client of runtime lookups and package uploads; it must outlive the host.
    AgentsManager(std::optional<QString> directory, APIManager& api, QObject* parent = nullptr);
    ~AgentsManager() override;

    // The process-wide host over Constants::dataDirectory() with APIManager::shared(), created on
    // first use.
    static AgentsManager& shared();

    // The data directory; set once and never changed.
    const std::optional<QString>& directory() const { return m_directory; }

    // The folder "Agent_<id>", created with its parents when nothing is at its path (the data
    // directory and the agent's folder private: mode 0700).
    // Throws AgentError::invalidAgentFile without a data directory, FileSystemError when it cannot
    // be created.
    QString agentDirectory(qint64 agentId) const;
    // D/.cache, with the same rules.
    QString cacheDirectory() const;
    // The agent's folder's "data", created when absent; a link in its place is refused
    // (FileSystemError), so the folder shown is always inside the agent's.
    QString agentDataDirectory(qint64 agentId) const;
    // Makes what earlier versions left readable by everyone the user's alone, once at start: the
    // data directory and every agent's folder (0700), each agent's MEMORY.md and USER.md (0600).
    // Links are left as they are; what cannot be changed is skipped. Nothing without a data directory.
    void makeDataDirectoryPrivate() const;
    // Removes the agent's folder with everything in it, removing links as links and never
    // descending through one; a missing folder is no error.
    void removeAgentDirectory(qint64 agentId) const;
    // Copies the workspace ("code", "data", "skills" and the five personal files and AGENTS.md) of
    // one agent into another agent's folder; links are left out (see FileCopier); throws the first
    // failure.
    QCoro::Task<void> copyAgentFiles(qint64 sourceAgentId, qint64 targetAgentId);
    // Fills the agent's folder from D/dependencies: every visible entry is copied, replacing older
    // copies, except that the agent's personal files are only created, never overwritten; its
    // MEMORY.md and USER.md are private (0600). Returns the agent's folder. Throws
    // AgentError::invalidZentrovaDirectory without a data directory.
    QCoro::Task<QString> seedTemplateFiles(qint64 agentId);

    // Removes, on a worker thread, what interrupted installs, upgrades and package transfers of
    // earlier runs left in the data directory: D/.<component>.unpacking-<uuid> and
    // D/.<component>.old-<uuid>, D/.cache/<UUID> and D/.cache/<UUID>.zip. Called once at start,
    // before anything installs or transfers; returns at once. Links among them are removed as
    // links, nothing is followed; what cannot be removed goes to the debug output.
    void removeLeftovers();

    // The path of the entry `relative` inside the data directory (no checks, nothing created).
    QString dataPath(const QString& relative) const;

    // Downloads a runtime component to D/<name>.zip and, with `unzip`, unpacks it in place of
    // D/<name>: into D itself (the archive holds the folder <name>) when `unpackIntoDataDirectory`,
    // else into D/<name>. Progress goes from `base` to `base + span`: the transfer covers the first
    // half when unzipping (all of it otherwise), the unpack the second half, sampled at most every
    // 0.5 s. The transfer must answer with a 2xx status and the archive must unpack completely
    // before the old folder is replaced; on any failure the working component stays in place.
    // The replaced folder is removed link-safely (see ConfinedFolder): at once when no agent runs,
    // else once none runs any more (a running sandbox still writes the old browser profile), or
    // at the next start.
    QCoro::Task<void> downloadDependency(QString name, QUrl source, bool unzip, bool unpackIntoDataDirectory, double base,
                                         double span, ProgressCallback progress = {});
    // Aborts every transfer in flight (runtime components, agent packages): each fails at once
    // with the HTTP client's cancellation. Used when the application quits.
    void abortDownloads();

    // Where the runtime components put what agents use (plain paths inside the data directory).
    // The browser is the Linux build of the "chromium" archive: D/chromium/chrome-linux/chrome.
    static const QString chromiumExecutableRelativePath;
    QString pythonInterpreterPath() const; // D/python/bin/python
    QString pythonBinDirectory() const; // D/python/bin
    QString chromiumExecutablePath() const; // D/chromium/chrome-linux/chrome
    QString chromiumUserDataPath() const; // D/chromium/user-data

    // The agent's skills as the preparation uses them: id, SKILL.md text and module settings.
    static QList<AgentSkillSetup> skillSetups(const Agent& agent);

    // The application's own environment, as a map.
    static Environment processEnvironment();
    // What a desktop agent takes over from the application's environment: HOME, PATH, the locale
    // (LANG, LANGUAGE, LC_*) and TZ, nothing else. The desktop session's addresses stay outside
    // the sandbox: no session bus, keyring, SSH or GPG agent, user runtime folder or display (the
    // agent's browser runs without a window; it shares the user's browser profile, not the screen).
    static Environment agentBaseEnvironment(const Environment& application);

    // Whether a variable the runtime or a skill gives is refused: a name the dynamic loader, a
    // shell or the interpreter reads before the program starts (LD_*, GCONV_PATH, GLIBC_TUNABLES,
    // BASH_ENV, ENV, PROMPT_COMMAND, PS1, BASH_FUNC_*, PYTHONSTARTUP, ...), or anything but a
    // plain name (letters, digits and "_", not starting with a digit).
    static bool isRefusedVariable(const QString& name);

    // Fills the agent's folder and builds its environment (steps after the runtime lookup):
    // templates from D/dependencies, the runtime's files (a path that is absolute, has a ".."
    // component or passes through a link is skipped with a debug line; content that is not padded
    // Base64 of UTF-8 text is skipped), one SKILL.md per skill (a link in place of a skill's folder
    // is refused with a FileSystemError, one in place of a file replaced by the file), and the
    // environment in this order: the base environment, the runtime's env, the wallet keys, each
    // skill module's env then setting data (an empty value never replaces an existing one), the
    // browser paths, ZENTROVA_PYTHON and PATH. A refused variable (isRefusedVariable) of the
    // runtime or a module is left out with a debug line. Throws the file system's errors.
    QCoro::Task<PreparedAgent> prepareAgentFolder(AgentPreparation preparation);

    // The working folder (the user's home folder) and environment of the agent terminal: the
    // application's environment with ZENTROVA_PYTHON and the runtime's Python first on PATH.
    QPair<QString, Environment> terminalEnvironment() const;
    // The same from a given base environment and home folder.
    QPair<QString, Environment> terminalEnvironment(Environment base, QString home) const;

    // Prepares a desktop agent's run: asks the backend for the agent's runtime (with the user's
    // token; its failure is thrown before anything is written), then prepareAgentFolder() with
    // the runtime, the agent's skills, the keys of the keystore's derivation for the agent's id
    // (none without a keystore) and agentBaseEnvironment() of the application's environment.
    QCoro::Task<PreparedAgent> prepareAgent(AgentPtr agent, std::optional<Keystore> keystore, UserPtr user);
    // The same with the loaded wallet (or none): its keystore gives the keys.
    QCoro::Task<PreparedAgent> prepareAgent(AgentPtr agent, WalletPtr wallet, UserPtr user);
    // runPreparedAgent() with prepareAgent() for the record's agent.
    QCoro::Task<void> runAgent(AgentProcess* record, std::optional<Keystore> keystore, UserPtr user,
                               AgentProcessLogSubject* subject);
    QCoro::Task<void> runAgent(AgentProcess* record, WalletPtr wallet, UserPtr user, AgentProcessLogSubject* subject);

    // Runs a desktop agent: writes "Running(<id>)", prepares it with `prepare`, then starts
    // D/python/bin/python -u A/agent.py under the sandbox launcher (its name and arguments go to
    // the debug output) with exactly the prepared environment in A (handed to the launcher apart
    // from its own environment, see SandboxProgramEnvironment), and sends every line of its
    // standard output and standard error to `subject` on the main thread. Returns when the program
    // has exited, whatever its status. Throws what fails before the program runs: the
    // preparation, a missing launcher or profile, a launch the system refuses, and a sandbox the
    // launcher could not set up (the program never runs unconfined then). A second run of an agent
    // that is already running is refused ("Agent_<id> is already running"); a record stopped
    // before its launch ends without starting anything.
    QCoro::Task<void> runPreparedAgent(AgentProcess* record, std::function<QCoro::Task<PreparedAgent>()> prepare,
                                       AgentProcessLogSubject* subject);

    // Packs the agent's workspace ("code" and "data" without hidden entries, AGENTS.md,
    // IDENTITY.md, MEMORY.md, SOUL.md, BOOTSTRAP.md, each when present; links left out) into a
    // stored ZIP in the cache folder (an empty one when nothing is there), uploads it under "<UUID>.zip" with the user's access token and returns the
    // uploaded file's URL. After the upload the cache folder is removed (only this export's files
    // while an import is using it); a failure of that removal goes to the debug output and the
    // URL is still returned. A failed upload leaves the staging folder and archive in the cache.
    QCoro::Task<QUrl> exportAgentPackage(qint64 agentId, QString accessToken);
    QCoro::Task<QUrl> exportAgentPackage(qint64 agentId, UserPtr user);
    // Downloads a package (plain GET, no token) into the cache and unpacks it into the agent's
    // folder, off the main thread, refusing entries and links that would lead outside it and, before
    // writing, a package that unpacks to more than packageSizeLimit or than the disk has free; then
    // removes the archive. Every failure is thrown: an unsuccessful status, a transfer cut short,
    // a damaged archive, a refused entry or size.
    QCoro::Task<void> importAgentPackage(qint64 agentId, QUrl url);
    // The most an agent package may unpack to: 512 MiB.
    static constexpr quint64 packageSizeLimit = quint64(512) * 1024 * 1024;

    // The records of the runs in progress (preparing or running).
    QList<AgentProcess*> runningProcesses() const;
    // Whether a run of this agent is in progress.
    bool isAgentRunning(qint64 agentId) const;
    // Stops every run of the agent (see AgentProcess::terminate).
    void stopAgent(qint64 agentId);

signals:
    // Emitted whenever the set of running agent processes changes.
    void runningProcessesChanged();
    // Emitted when a removal started in the background (removeLeftovers(), or a replaced runtime
    // folder once no agent runs) has ended.
    void backgroundRemovalFinished();

private:
    void setPythonPath(Environment& environment) const;
    QString requireDirectory() const;
    static QString ensureFolder(const QString& path);

    void unregisterProcess(AgentProcess* record);
    // The names of what removeLeftovers() removes, relative to the data directory.
    QStringList leftovers() const;
    // Removes the replaced runtime folders that wait for the agents to end, when none runs.
    void removeRetiredComponentsWhenIdle();
    // Removes the entries `names` of the data directory on a worker thread, nobody awaiting it.
    void removeInBackground(QStringList names);
    // Removes the entries `names` of `directory` on a worker thread, each link-safely; a failure
    // goes to the debug output and the others are still removed.
    static QCoro::Task<void> removeEntries(QString directory, QStringList names);
    // Throws when the manager was released while a coroutine of it was suspended, so the
    // coroutine goes no further than its own locals.
    static void requireAlive(const QPointer<AgentsManager>& self);

    std::optional<QString> m_directory;
    QNetworkAccessManager* m_network = nullptr;
    QList<QPointer<AgentProcess>> m_running;
    APIManager& m_api;
    int m_importsInProgress = 0;
    // Replaced runtime folders (names in the data directory) that wait until no agent runs.
    QStringList m_retiredComponents;
};

} // namespace quorvel
