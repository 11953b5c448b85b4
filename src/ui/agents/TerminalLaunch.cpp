/*
 * Works out what a shell start needs as plain values, in two stages. systemContext reads the
 * account, the process environment, the home folder and the locale into a context; build then
 * picks the shell, merges the variables and chooses the folder from that context and the agent's
 * answer, a later setting of a variable replacing an earlier one. The Python folder travels
 * separately from the variables, and pythonPathExport turns it into a command to type once the
 * shell runs.
 */
#include "ui/agents/TerminalLaunch.h"

#include "runtime/AgentPreparation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <clocale>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

// A relative path is refused because its meaning would depend on the current folder. The isFile
// test is needed as well, since folders carry the execute permission too.
bool executableFile(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

TerminalLaunchContext TerminalLaunchContext::systemContext()
{
    TerminalLaunchContext context;
    // The entry lies in storage that a later lookup may overwrite, so the shell is copied at once.
    // Without an entry it stays empty and build moves on to the next candidate.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_shell)
        context.accountShell = QString::fromLocal8Bit(entry->pw_shell);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        context.processEnvironment.insert(key, env.value(key));
    context.homeDirectory = QDir::homePath();
    // Creating the locale is the test: it fails when the locale is not installed, and it leaves
    // the process's own locale alone.
    if (locale_t probe = ::newlocale(LC_ALL_MASK, "en_US.UTF-8", locale_t(nullptr))) {
        context.hasEnglishUtf8Locale = true;
        ::freelocale(probe);
    }
    return context;
}

TerminalLaunch TerminalLaunch::build(const TerminalLaunchContext& context, const std::optional<QString>& directory,
                                     const std::optional<QMap<QString, QString>>& environment)
{
    const auto isExecutable = context.isExecutable ? context.isExecutable : executableFile;

    TerminalLaunch launch;
    const QString candidates[] = {
        context.accountShell,
        context.processEnvironment.value(QStringLiteral("SHELL")),
        QStringLiteral("/bin/bash"),
    };
    // Used unchecked when no candidate passes. For example, with an empty account shell and
    // SHELL=/usr/bin/fish being executable, fish is taken and bash is not tried.
    launch.program = QStringLiteral("/bin/sh");
    for (const QString& candidate : candidates) {
        if (isExecutable(candidate)) {
            launch.program = candidate;
            break;
        }
    }
    // Asks for a login shell, which reads the user's profile. The program's own name is not in
    // this list; TerminalPty::start puts it in front.
    launch.arguments = {QStringLiteral("-l")};

    // The emulator's defaults first (the user's language replaces the default one), then the
    // application's, then the application's own variables of the agent's environment.
    std::vector<std::pair<QString, QString>> entries;
    // Replaces a value in place, so a key occurs once in the list. LANG, for example, starts as
    // en_US.UTF-8 and becomes de_DE.UTF-8 when the application runs with that.
    const auto set = [&entries](const QString& key, const QString& value) {
        auto existing = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
        if (existing == entries.end())
            entries.emplace_back(key, value);
        else
            existing->second = value;
    };
    set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    set(QStringLiteral("COLORTERM"), QStringLiteral("truecolor"));
    set(QStringLiteral("LANG"), context.hasEnglishUtf8Locale ? QStringLiteral("en_US.UTF-8") : QStringLiteral("C.UTF-8"));
    for (const char* name : {"LOGNAME", "USER", "DISPLAY", "HOME", "LANG", "LANGUAGE", "TZ"}) {
        const QString key = QString::fromLatin1(name);
        if (context.processEnvironment.contains(key))
            set(key, context.processEnvironment.value(key));
    }
    for (auto it = context.processEnvironment.cbegin(); it != context.processEnvironment.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("LC_")))
            set(it.key(), it.value());
    }
    if (environment) {
        for (const QString& key : AgentOwnVariables::names()) {
            const auto value = environment->constFind(key);
            // An entry is handed over as a C string and would be cut at a null character, so such
            // a value is left out whole.
            if (value != environment->cend() && !value->contains(QChar(0)))
                set(key, *value);
        }
        launch.pythonPath = environment->value(AgentOwnVariables::pythonFolder);
    }
    for (const auto& [key, value] : entries)
        launch.environment.append(key + QLatin1Char('=') + value);

    // A folder that is present but empty counts as absent.
    launch.workingDirectory = directory && !directory->isEmpty() ? *directory : context.homeDirectory;
    return launch;
}

QString TerminalLaunch::shellQuoted(const QString& text)
{
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QByteArray TerminalLaunch::pythonPathExport(const QString& pythonPath)
{
    // The folder /opt/my py gives export PATH='/opt/my py':"$PATH". The old PATH is in double
    // quotes so that the shell expands it when the line runs.
    const QString text = QStringLiteral("export PATH=") + shellQuoted(pythonPath) + QStringLiteral(":\"$PATH\"\nclear\n");
    return text.toUtf8();
}

} // namespace quorvel
