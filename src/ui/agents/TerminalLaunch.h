#pragma once
// How the agent terminal starts its shell: program, arguments, environment list and working
// folder, built from what the application state answers (the agent's folder and environment)
// and from what this machine offers (the user's login shell, locales, the application's own
// environment). Pure: nothing here touches a window or starts a process.
//
// The shell runs outside the sandbox, so nothing a server or an agent chose may reach it: the shell
// comes from the user's account, and its environment is built from a list of names, the agent's
// as well: the emulator's own, a few of the application's (who the user is, the home folder, the
// display, the language and time zone), and of the agent's environment only what the application itself put there
// (the wallet keys, the browser's paths and the runtime's Python folder). The runtime's and the
// skills' variables stay with the sandboxed agent.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvel {

// What the machine offers the launch; systemContext() reads the real values.
struct TerminalLaunchContext {
    // The login shell of the user's entry in the password database (empty when unknown).
    QString accountShell;
    // The application's own environment.
    QMap<QString, QString> processEnvironment;
    // The user's home folder.
    QString homeDirectory;
    // Whether the locale en_US.UTF-8 is installed.
    bool hasEnglishUtf8Locale = false;
    // Whether a path names an executable file; defaults to the file system's answer.
    std::function<bool(const QString&)> isExecutable;

    // The values of the running process and the current user.
    static TerminalLaunchContext systemContext();
};

struct TerminalLaunch {
    QString program;
    QStringList arguments;
    // "KEY=value" entries, each key once.
    QStringList environment;
    QString workingDirectory;
    // The runtime's Python folder to put first on PATH once the shell runs; empty for none.
    QString pythonPath;

    // The launch for an agent's terminal: `directory` and `environment` are the preparation's
    // answer (either may be absent after a failed preparation). Of `environment` only the
    // application's own variables (AgentOwnVariables) are taken.
    static TerminalLaunch build(const TerminalLaunchContext& context, const std::optional<QString>& directory,
                                const std::optional<QMap<QString, QString>>& environment);

    // The text typed into the shell to put `pythonPath` first on PATH and clear the screen; the
    // folder is quoted for POSIX shells, so spaces and quotes in it stay part of the path.
    static QByteArray pythonPathExport(const QString& pythonPath);
    // `text` as one single-quoted POSIX shell word.
    static QString shellQuoted(const QString& text);
};

} // namespace quorvel
