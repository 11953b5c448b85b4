#pragma once
// The Terminal tab of an agent's bottom panel: asks for the agent's folder and environment the
// first time the tab is shown, then runs the user's login shell there on a pseudo-terminal.
// A shell that ends says so and is started again by the next key; the shell is hung up (and
// killed when it lingers) when the view goes away.

#include "model/Agent.h"
#include "ui/agents/TerminalLaunch.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QTimer;

namespace quorvel {

class TerminalPty;
class TerminalScreen;
class TerminalView;

class AgentTerminalView : public QWidget {
    Q_OBJECT
public:
    using Environment = QMap<QString, QString>;
    // Asks for the agent's folder and environment; the answer comes through prepareCompletion(),
    // at once or later.
    using Preparation = std::function<void(AgentTerminalView* view)>;

    AgentTerminalView(AgentPtr agent, Preparation preparation, QWidget* parent = nullptr);
    ~AgentTerminalView() override;

    const AgentPtr& agent() const { return m_agent; }

    // The preparation's answer: the shell's folder and the agent's environment, both absent when
    // the preparation failed. Ends the spinner and starts the shell.
    void prepareCompletion(std::optional<QString> directory, std::optional<Environment> environment);
    // Whether the preparation is still awaited.
    bool isPreparing() const { return m_preparing; }

    // What the shell launch reads of this machine; the system's values unless a test sets others.
    void setLaunchContext(TerminalLaunchContext context) { m_context = std::move(context); }

    // Gives the terminal the keyboard focus when it is visible; never while hidden.
    void focusTerminal();

    // The parts of the running terminal (null while preparing).
    TerminalView* terminalView() const { return m_view; }
    TerminalScreen* terminalScreen() const { return m_screen; }
    TerminalPty* terminalPty() const { return m_pty; }
    // Whether a shell runs now.
    bool isShellRunning() const;
    // How many shells have been started.
    int shellStarts() const { return m_starts; }

signals:
    // A shell was started (the first or a restart).
    void shellStarted();
    // The runtime's Python folder was typed into the shell as the first PATH entry.
    void pythonPathExported();
    // The shell ended with this status.
    void shellFinished(int exitCode);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startShell();
    void printNotice(const QString& text);
    void applyColors();

    AgentPtr m_agent;
    Preparation m_preparation;
    std::optional<TerminalLaunchContext> m_context;
    bool m_requested = false;
    bool m_preparing = true;
    std::optional<QString> m_directory;
    std::optional<Environment> m_environment;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_spinner = nullptr;
    TerminalScreen* m_screen = nullptr;
    TerminalView* m_view = nullptr;
    TerminalPty* m_pty = nullptr;
    QTimer* m_exportTimer = nullptr;
    QByteArray m_pendingExport;
    int m_starts = 0;
    bool m_applyingColors = false;
};

} // namespace quorvel
