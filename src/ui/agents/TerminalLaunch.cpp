#include "ui/agents/TerminalLaunch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <clocale>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace quorvel {

namespace {

const QString kTerm = QStringLiteral("TERM");
const QString kColorTerm = QStringLiteral("COLORTERM");
const QString kPython = QStringLiteral("ZENTROVA_PYTHON");

bool executableFile(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Variables of the agent's environment that would let it pick the program or inject code into a
// shell that runs unconfined.
bool isLoaderOrShellVariable(const QString& key)
{
    return key == QLatin1String("SHELL") || key.startsWith(QLatin1String("LD_")) || key == QLatin1String("BASH_ENV")
        || key == QLatin1String("ENV");
}

// A name execve and every shell accept as one variable.
bool usableKey(const QString& key)
{
    return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QChar(0));
}

} // namespace

TerminalLaunchContext TerminalLaunchContext::systemContext()
{
    TerminalLaunchContext context;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_shell)
        context.accountShell = QString::fromLocal8Bit(entry->pw_shell);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        context.processEnvironment.insert(key, env.value(key));
    context.homeDirectory = QDir::homePath();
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
    launch.program = QStringLiteral("/bin/sh");
    for (const QString& candidate : candidates) {
        if (isExecutable(candidate)) {
            launch.program = candidate;
            break;
        }
    }
    launch.arguments = {QStringLiteral("-l")};

    // The emulator's defaults first, then the agent's variables; a key the agent sets replaces
    // the default in place, except the terminal type, which describes this emulator.
    std::vector<std::pair<QString, QString>> entries;
    entries.emplace_back(kTerm, QStringLiteral("xterm-256color"));
    entries.emplace_back(kColorTerm, QStringLiteral("truecolor"));
    entries.emplace_back(QStringLiteral("LANG"),
                         context.hasEnglishUtf8Locale ? QStringLiteral("en_US.UTF-8") : QStringLiteral("C.UTF-8"));
    for (const char* name : {"LOGNAME", "USER", "DISPLAY", "LC_TYPE", "HOME"}) {
        const QString key = QString::fromLatin1(name);
        if (context.processEnvironment.contains(key))
            entries.emplace_back(key, context.processEnvironment.value(key));
    }
    if (environment) {
        for (auto it = environment->cbegin(); it != environment->cend(); ++it) {
            const QString& key = it.key();
            if (!usableKey(key) || isLoaderOrShellVariable(key) || it.value().contains(QChar(0)))
                continue;
            auto existing = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
            if (existing == entries.end())
                entries.emplace_back(key, it.value());
            else if (key != kTerm && key != kColorTerm)
                existing->second = it.value();
        }
        launch.pythonPath = environment->value(kPython);
    }
    for (const auto& [key, value] : entries)
        launch.environment.append(key + QLatin1Char('=') + value);

    launch.workingDirectory = directory && !directory->isEmpty() ? *directory : context.homeDirectory;
    return launch;
}

QString TerminalLaunch::shellQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QByteArray TerminalLaunch::pythonPathExport(const QString& pythonPath)
{
    const QString text = QStringLiteral("export PATH=") + shellQuoted(pythonPath) + QStringLiteral(":\"$PATH\"\nclear\n");
    return text.toUtf8();
}

} // namespace quorvel
