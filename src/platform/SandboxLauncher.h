#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Where the sandbox launcher of desktop agents is and how it is called. The launcher
// ("quorvel-sandbox") runs an agent's interpreter under bubblewrap with the profile that ships
// beside it: the system and the shared runtime read-only, the agent's own folder writable, the
// network shared, nothing else of the home folder visible. It refuses to run anything
// unconfined: its own failures end it with status 125 and one line on standard error.
class SandboxLauncher {
public:
    // The launcher's file name, "quorvel-sandbox".
    static QString executableName();
    // The launcher beside the application's executable, else the one of the build tree.
    static QString executablePath();
    // The sandbox profile that ships beside the launcher.
    static QString profilePath();
    // The launcher's arguments: -D ZENTROVA_DIR=<dataDirectory> -f <profile> <python> -u <agentProgram>.
    // Each path is passed as it is, as one argument.
    static QStringList arguments(const QString& dataDirectory, const QString& profile, const QString& python,
                                 const QString& agentProgram);
};

} // namespace quorvel
