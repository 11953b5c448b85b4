#pragma once
// The start of the application, as the quorvel executable runs it and the start-up benchmark
// measures it: the single-instance check (a later start hands its "quorvel://" arguments to the
// running one), the settings with the environment switch, the state with the process-wide
// services, the object store, the window, and restore() reading the secrets with the window up.

#include <memory>

namespace quorvel {

class AppState;
class MainWindow;

// What a start leaves running: the state and its window (and the single-instance socket), in the
// application object's event loop. Destroyed before the application object.
class StartedApplication {
public:
    ~StartedApplication();
    StartedApplication(const StartedApplication&) = delete;
    StartedApplication& operator=(const StartedApplication&) = delete;

    AppState& state() const;
    MainWindow& window() const;

private:
    friend std::unique_ptr<StartedApplication> startApplication(int* exitCode);
    explicit StartedApplication(bool production);
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Starts the application in the QApplication that exists already, with its command-line
// arguments. Null when the process should end at once, with *exitCode set: 0 when a running
// instance took the arguments over, 1 when the start failed (the user has been told why).
std::unique_ptr<StartedApplication> startApplication(int* exitCode);

} // namespace quorvel
