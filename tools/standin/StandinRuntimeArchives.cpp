/*
 * Packs four zip files that give a desktop agent its Python, its program, its modules and its
 * browser. build() first filters the module names and looks up the system's programs, then writes
 * the archives from texts held in this code. Interpreter and browser are not copied: small shell
 * launchers that exec the programs found take their place, so the archives suit the machine they
 * were built on. An exception thrown while writing is turned into the text that build() returns.
 */
#include "standin/StandinRuntimeArchives.h"

#include "standin/ArchiveBuilder.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <exception>

namespace quorvel::standin {

namespace {

// The raw string needs its PY delimiter because the Python text itself contains a parenthesis
// followed by a quote, which would end a plain raw string. The program must run with the unpacked
// dependencies as its working folder: it looks for skills/ there and puts that folder first on
// sys.path to import the modules. A skill's line "Call mail.py: " makes it import mail and call
// run().
const char* const kAgentProgram
    = R"PY("""The stand-in's desktop agent: it tells who it is, reads its skills, runs each step's module
once, then stays up and writes a line now and then until it is stopped."""
import glob
import importlib
import os
import re
import signal
import sys
import time

NAME = os.environ.get("AGENT_NAME", "agent")


def say(text):
    print(text, flush=True)


def stop(*_):
    say(NAME + " stops")
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
say(NAME + " started")
if not os.environ.get("CRYPTOWALLET_PRIVATE_KEY"):
    print("no wallet key: create the wallet and this agent's accounts to give it one", file=sys.stderr, flush=True)

sys.path.insert(0, os.getcwd())
skills = sorted(glob.glob("skills/skill*/SKILL.md"))
say("%d skill(s) found" % len(skills))
for path in skills:
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    found = re.search(r"^name: (.*)$", text, re.M)
    say("skill " + (found.group(1) if found else path))
    for module in re.findall(r"^Call (\w+)\.py: $", text, re.M):
        try:
            say("  " + module + ": " + importlib.import_module(module).run())
        except Exception as error:  # a module that is missing or fails is reported, not fatal
            print("  " + module + ": " + str(error), file=sys.stderr, flush=True)

beat = 0
while True:
    time.sleep(20)
    beat += 1
    say("%s is waiting for work (%d)" % (NAME, beat))
)PY";

// One arg() call fills both places of %1. The name lands unescaped in Python source, so callers
// must pass plain names, as build() does. run() has to return a text, since the agent joins the
// result to a string.
QByteArray moduleProgram(const QString& name)
{
    return QStringLiteral("\"\"\"The %1 module of the stand-in: it only says what it would do.\"\"\"\n\n\n"
                          "def run():\n    return \"%1 would run here\"\n")
        .arg(name)
        .toUtf8();
}

// exec replaces the shell with the program, so a signal such as SIGTERM reaches the program
// itself, and "$@" hands the arguments on unsplit. The two-argument arg() fills both places in one
// pass, so a "%2" inside the description would not be replaced.
QByteArray launcher(const QString& program, const QString& what)
{
    return QStringLiteral("#!/bin/sh\n# %1, found when the stand-in started.\nexec '%2' \"$@\"\n").arg(what, program).toUtf8();
}

// A program of the system's own folders, which the sandbox shows to agents (a user's own
// folders, where tools like version managers put their shims, it hides).
QString systemProgram(const QStringList& names, const QString& fallback)
{
    // Giving findExecutable a list of folders makes it search these alone and not PATH.
    static const QStringList folders{QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/local/bin")};
    // The order of names outranks the order of folders: chromium in /usr/local/bin is taken before
    // chromium-browser in /usr/bin.
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty())
            return found;
    }
    return fallback;
}

} // namespace

// These names must stay equal to the file names that build() writes.
QStringList StandinRuntimeArchives::names()
{
    return {QStringLiteral("python-env.zip"), QStringLiteral("python-modules.zip"), QStringLiteral("dependencies.zip"),
            QStringLiteral("chromium.zip")};
}

QByteArray StandinRuntimeArchives::agentProgram()
{
    return kAgentProgram;
}

QString StandinRuntimeArchives::build(const QString& folder, const QStringList& moduleNames)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create %1").arg(folder);
    // Only plain names become file names (and shell words) here.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    QStringList modules;
    for (const QString& name : moduleNames) {
        // Other names are dropped without an error, and a repeated name is kept once so that no
        // archive gets the same entry twice: mail, a-b, mail leaves just mail.
        if (plainName.match(name).hasMatch() && !modules.contains(name))
            modules.append(name);
    }
    // Python falls back to a fixed path, so its launcher is written even if nothing was found; the
    // browser falls back to an empty text, which selects the stub script below.
    const QString python = systemProgram({QStringLiteral("python3")}, QStringLiteral("/usr/bin/python3"));
    const QString browser = systemProgram({QStringLiteral("chromium"), QStringLiteral("chromium-browser")}, QString());
    try {
        ArchiveBuilder(folder + QStringLiteral("/python-env.zip"))
            .folder("python/")
            .file("python/bin/python", launcher(python, QStringLiteral("The system's Python")), 0755)
            .close();

        // Both archives are open together because the loop below puts each module program into
        // both: at the top level here, beside agent.py where the agent imports it, and under
        // modules/ in the other.
        ArchiveBuilder dependencies(folder + QStringLiteral("/dependencies.zip"));
        ArchiveBuilder pythonModules(folder + QStringLiteral("/python-modules.zip"));
        dependencies.file("agent.py", kAgentProgram)
            .file("AGENTS.md", "# Agents\n\nA desktop agent of the stand-in backend: agent.py runs it.\n")
            .file("IDENTITY.md", "# Identity\n\nA demo agent. Edit this file: later runs keep your version.\n");
        pythonModules.folder("modules/");
        for (const QString& name : std::as_const(modules)) {
            const QByteArray program = moduleProgram(name);
            dependencies.file((name + QStringLiteral(".py")).toUtf8().constData(), program);
            pythonModules.file((QStringLiteral("modules/") + name + QStringLiteral(".py")).toUtf8().constData(), program);
        }
        dependencies.close();
        pythonModules.close();

        ArchiveBuilder chromium(folder + QStringLiteral("/chromium.zip"));
        chromium.folder("chromium/");
        // The path chrome-linux/chrome exists in either case; without a browser it is a script
        // that explains itself on stderr and exits with 1.
        if (browser.isEmpty()) {
            chromium.file("chromium/chrome-linux/chrome",
                          "#!/bin/sh\necho 'No browser was found when the stand-in started.' >&2\nexit 1\n", 0755);
        } else {
            chromium.file("chromium/chrome-linux/chrome", launcher(browser, QStringLiteral("The system's browser")), 0755);
        }
        chromium.close();
    } catch (const std::exception& error) {
        return QStringLiteral("cannot write the runtime archives in %1: %2").arg(folder, QString::fromUtf8(error.what()));
    }
    return {};
}

} // namespace quorvel::standin
