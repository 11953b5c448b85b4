#pragma once
// The runtime archives that the stand-in serves for desktop agents, built from what is on this
// machine: "python-env.zip" (a folder "python" whose bin/python runs the system's python3),
// "dependencies.zip" (the agent program agent.py, the workspace templates and one small program
// per catalogue module), "python-modules.zip" (the same module programs under "modules") and
// "chromium.zip" (a folder "chromium" whose chrome-linux/chrome starts the system's browser when
// there is one).

#include <QString>
#include <QStringList>

namespace quorvel::standin {

class StandinRuntimeArchives {
public:
    // The archive file names, as the runtime manifest names them under "/files/".
    static QStringList names();

    // Writes every archive into the folder; moduleNames are the catalogue's module names (a
    // program "<name>.py" each). Returns an empty text, or what went wrong.
    static QString build(const QString& folder, const QStringList& moduleNames);

    // The agent program: it tells its name, reads its skills and runs each step's module once,
    // then writes a line every 20 s until it is stopped.
    static QByteArray agentProgram();
};

} // namespace quorvel::standin
