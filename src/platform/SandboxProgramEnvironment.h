#pragma once

#include <QMap>
#include <QString>

class QProcess;

namespace quorvel {

// The environment of a program the sandbox launcher runs, on its way there. It never becomes the
// launcher's own environment (which the dynamic loader of the launcher and of bubblewrap would
// read): it is written to a file in memory whose descriptor only the launcher's process inherits,
// and the launcher's environment holds nothing but that descriptor's number. Inside the sandbox
// the program gets exactly these variables.
class SandboxProgramEnvironment {
public:
    // Writes the variables; a name that is empty or holds "=" or a NUL character, or a value that
    // holds a NUL character, cannot be passed on and is left out.
    explicit SandboxProgramEnvironment(const QMap<QString, QString>& environment);
    ~SandboxProgramEnvironment();
    SandboxProgramEnvironment(const SandboxProgramEnvironment&) = delete;
    SandboxProgramEnvironment& operator=(const SandboxProgramEnvironment&) = delete;

    // Whether the file could be made; errorString() says why not.
    bool isValid() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }

    // The launcher's own environment: only the variable that names the descriptor.
    QMap<QString, QString> launcherEnvironment() const;
    // Lets `process`, the launcher before it starts, inherit the descriptor (and nothing else).
    // The variables stay readable for as long as this object lives.
    void handTo(QProcess& process) const;

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace quorvel
