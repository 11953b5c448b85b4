#pragma once
// Starts a program that the application does not watch afterwards (the browser of the top bar).
// The application uses DetachedProcessLauncher; tests record the command line instead.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quorvel {

// A program that could not be started; what() is the system's reason.
class ProcessLaunchError : public std::runtime_error {
public:
    explicit ProcessLaunchError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts program with the arguments (one element each), inheriting the environment, working
    // folder and standard streams. Throws ProcessLaunchError when it cannot be started.
    virtual void startDetached(const QString& program, const QStringList& arguments) = 0;
};

// Starts the program as a detached child of the system.
class DetachedProcessLauncher final : public ProcessLauncher {
public:
    void startDetached(const QString& program, const QStringList& arguments) override;
};

} // namespace quorvel
