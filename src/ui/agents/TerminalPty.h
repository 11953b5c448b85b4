#pragma once
// A child process on a pseudo-terminal: started with forkpty, read and written through the
// master side on the main thread's event loop, resized with the terminal, and ended with a
// hang-up followed by a kill when it does not go.

#include "ui/agents/TerminalLaunch.h"

#include <QByteArray>
#include <QObject>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace quorvel {

class TerminalPty : public QObject {
    Q_OBJECT
public:
    explicit TerminalPty(QObject* parent = nullptr);
    // Hangs up a running process and makes sure it is killed and reaped later.
    ~TerminalPty() override;

    // Starts `launch` on a new pseudo-terminal of the given size; false (with nothing running)
    // when the terminal or the process cannot be made. A program that cannot be executed still
    // starts: the child prints why and exits with status 127.
    bool start(const TerminalLaunch& launch, int rows, int columns);
    // Whether the process has started and not yet been reaped.
    bool isRunning() const { return m_pid > 0; }
    // The process id while running, else 0.
    pid_t pid() const { return m_pid; }

    // Sends bytes to the process as typed input; kept in order and written as the terminal takes them.
    void write(const QByteArray& bytes);
    // Tells the process the terminal's new size.
    void resize(int rows, int columns);
    // Hangs up the process now and kills it when it is still there after `graceMs`.
    void terminate(int graceMs = 2000);

signals:
    // Output of the process, in order.
    void received(const QByteArray& bytes);
    // The process has ended and its output has been delivered; `exitCode` is the exit status, or
    // 128 plus the signal number for a process ended by a signal.
    void finished(int exitCode);

private:
    void readOutput(int limit);
    void flushPending();
    void checkExit();
    void closeMaster();

    int m_master = -1;
    int m_pidfd = -1;
    pid_t m_pid = 0;
    QByteArray m_pending;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QSocketNotifier* m_exitNotifier = nullptr;
    QTimer* m_exitPoll = nullptr;
};

} // namespace quorvel
