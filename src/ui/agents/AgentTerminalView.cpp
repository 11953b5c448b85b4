#include "ui/agents/AgentTerminalView.h"

#include "model/AssetCatalog.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Theme.h"
#include "ui/agents/TerminalPty.h"
#include "ui/agents/TerminalScreen.h"
#include "ui/agents/TerminalView.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// Delay before the runtime's Python folder is put first on PATH, so the login scripts have run.
constexpr int kExportDelayMs = 200;

} // namespace

AgentTerminalView::AgentTerminalView(AgentPtr agent, Preparation preparation, QWidget* parent)
    : QWidget(parent), m_agent(std::move(agent)), m_preparation(std::move(preparation))
{
    setObjectName(QStringLiteral("agentTerminal"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(6, 6, 6, 6);

    auto* spinnerBox = new QWidget(this);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    auto* spinner = new QProgressBar(spinnerBox);
    spinner->setObjectName(QStringLiteral("agentTerminal.spinner"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumSize(48, 6);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_spinner = spinnerBox;
    m_stack->addWidget(m_spinner);

    m_exportTimer = new QTimer(this);
    m_exportTimer->setSingleShot(true);
    m_exportTimer->setInterval(kExportDelayMs);
    connect(m_exportTimer, &QTimer::timeout, this, [this] {
        if (m_pty && m_pty->isRunning() && !m_pendingExport.isEmpty()) {
            m_pty->write(m_pendingExport);
            m_pendingExport.clear();
            emit pythonPathExported();
        }
        m_pendingExport.clear();
    });
    setAutoFillBackground(true);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &AgentTerminalView::applyColors);
    applyColors();
}

AgentTerminalView::~AgentTerminalView()
{
    if (m_pty)
        m_pty->terminate();
}

bool AgentTerminalView::isShellRunning() const
{
    return m_pty && m_pty->isRunning();
}

void AgentTerminalView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_requested)
        return;
    m_requested = true;
    // The answer may come back at once, from inside this call.
    if (m_preparation)
        m_preparation(this);
    else
        prepareCompletion(std::nullopt, std::nullopt);
}

void AgentTerminalView::hideEvent(QHideEvent* event)
{
    // A hidden terminal keeps no keyboard focus, so typing cannot reach it.
    if (m_view && m_view->hasFocus())
        m_view->clearFocus();
    QWidget::hideEvent(event);
}

void AgentTerminalView::prepareCompletion(std::optional<QString> directory, std::optional<Environment> environment)
{
    const bool first = m_preparing;
    m_preparing = false;
    m_directory = std::move(directory);
    m_environment = std::move(environment);
    if (!first)
        return;

    m_screen = new TerminalScreen(24, 80, this);
    m_view = new TerminalView(m_screen, this);
    m_pty = new TerminalPty(this);
    m_stack->addWidget(m_view);
    m_stack->setCurrentWidget(m_view);
    // Laid out now, so the shell starts with the grid the view shows. Otherwise it started with
    // the grid of a widget not yet given its place, and a shell that read its size before the
    // resize reached it kept the wrong one.
    m_stack->activate();
    applyColors();

    connect(m_screen, &TerminalScreen::output, m_pty, &TerminalPty::write);
    connect(m_pty, &TerminalPty::received, m_screen, [this](const QByteArray& bytes) { m_screen->feed(bytes); });
    connect(m_view, &TerminalView::gridResized, m_pty, &TerminalPty::resize);
    connect(m_pty, &TerminalPty::finished, this, [this](int code) {
        m_exportTimer->stop();
        m_pendingExport.clear();
        printNotice(qtTrId("Terminal_Process_Exited").arg(code));
        emit shellFinished(code);
    });
    // A key typed while no shell runs starts a new one instead of going anywhere.
    connect(m_view, &TerminalView::keyTyped, this, [this](bool* consumed) {
        if (m_pty->isRunning())
            return;
        *consumed = true;
        startShell();
    });

    startShell();
    focusTerminal();
}

void AgentTerminalView::startShell()
{
    if (!m_pty || m_pty->isRunning())
        return;
    const TerminalLaunchContext context = m_context ? *m_context : TerminalLaunchContext::systemContext();
    const TerminalLaunch launch = TerminalLaunch::build(context, m_directory, m_environment);
    if (!m_pty->start(launch, m_screen->rows(), m_screen->columns())) {
        printNotice(qtTrId("Terminal_Start_Failed"));
        return;
    }
    ++m_starts;
    if (!launch.pythonPath.isEmpty()) {
        m_pendingExport = TerminalLaunch::pythonPathExport(launch.pythonPath);
        m_exportTimer->start();
    }
    emit shellStarted();
}

void AgentTerminalView::printNotice(const QString& text)
{
    if (!m_screen)
        return;
    // Reset the colours first so the notice reads plainly whatever the program left behind.
    m_screen->feed(QByteArray("\x1b[0m\r\n") + text.toUtf8() + QByteArray("\r\n"));
}

void AgentTerminalView::focusTerminal()
{
    if (m_view && m_view->isVisible())
        m_view->setFocus(Qt::OtherFocusReason);
}

void AgentTerminalView::applyColors()
{
    if (m_applyingColors)
        return;
    const QScopedValueRollback guard(m_applyingColors, true);
    const QColor background = kit::Colors::color(ColorResource::aBackground);
    const QColor foreground = kit::Colors::color(ColorResource::aPrimary);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    if (m_view)
        m_view->setColors(foreground, background);
}

void AgentTerminalView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColors();
}

} // namespace quorvel
