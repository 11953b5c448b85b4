// The agent terminal: the launch rules without a window, the screen model on libvterm, and the
// whole tab with real shells on a real pseudo-terminal (bash, and a recording stand-in shell).
#include "ui/agents/AgentTerminalView.h"
#include "ui/agents/TerminalLaunch.h"
#include "ui/agents/TerminalPty.h"
#include "ui/agents/TerminalScreen.h"
#include "ui/agents/TerminalView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>

using namespace quorvel;

namespace {

using Env = QMap<QString, QString>;

// Splits each entry at its first '=', so a value may itself contain one: "A=B=C" gives A with the
// value "B=C". When a name occurs twice the later entry wins, so duplicates go unnoticed here;
// compare keysOf() to catch them.
QMap<QString, QString> toMap(const QStringList& entries)
{
    QMap<QString, QString> map;
    for (const QString& e : entries) {
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        map.insert(e.left(eq), e.mid(eq + 1));
    }
    return map;
}

// Keeps the order and any duplicates of the entries, which toMap() loses. Tests that compare the
// complete list therefore also fail on a name passed twice or in a different place.
QStringList keysOf(const QStringList& entries)
{
    QStringList keys;
    for (const QString& e : entries)
        keys.append(e.left(e.indexOf(QLatin1Char('='))));
    return keys;
}

// A made-up account, independent of the machine the test runs on. With no executables given, every
// path counts as not executable, /usr/bin/fish from $SHELL included, so a test must name each
// shell that it wants to be found.
TerminalLaunchContext context(QStringList executables = {})
{
    TerminalLaunchContext c;
    c.homeDirectory = QStringLiteral("/home/ada");
    c.processEnvironment = {{"HOME", "/home/ada"},      {"USER", "ada"},   {"LOGNAME", "ada"},
                            {"SHELL", "/usr/bin/fish"}, {"DISPLAY", ":1"}, {"PATH", "/usr/bin:/bin"}};
    // The list is captured by value because the function outlives this call inside the returned
    // context.
    c.isExecutable = [executables](const QString& p) { return executables.contains(p); };
    return c;
}

// Joins the scrollback and the screen, oldest line first: negative indices count back into the
// scrollback, 0 is the top row of the screen. Each row ends at a newline, so a search text matches
// within one row unless it contains a newline itself.
QString screenText(const TerminalScreen& screen)
{
    QStringList lines;
    for (int i = -screen.scrollbackSize(); i < screen.rows(); ++i)
        lines.append(screen.lineText(i));
    return lines.join(QLatin1Char('\n'));
}

// A file that cannot be opened reads as empty. The polling tests rely on this: until the shell has
// created its record file, the count of newlines is simply 0 and the wait goes on.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString recordingShell()
{
    return qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/ui/agents/recording-shell.sh");
}

// Signal 0 delivers nothing and just checks that the process exists. A process that has ended but
// has not been reaped still exists for kill(), so this turns true after the parent has collected
// it; a refusal with EPERM does not count as gone.
bool processGone(pid_t pid)
{
    return ::kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Launch rules

TEST(TerminalLaunchTest, ShellComesFromTheAccountNeverFromTheAgent)
{
    struct Case {
        const char* name;
        QString account;
        QStringList executables;
        QString expected;
    };
    // The order of preference, one step per row. In the second row zsh is the account's shell but
    // not executable, so $SHELL (/usr/bin/fish) is taken; in the fourth fish is not executable
    // either, which leaves bash. The last row expects /bin/sh although it is not listed as
    // executable.
    const Case cases[] = {
        {"account shell", "/usr/bin/zsh", {"/usr/bin/zsh", "/usr/bin/fish", "/bin/bash"}, "/usr/bin/zsh"},
        {"account shell missing: $SHELL", "/usr/bin/zsh", {"/usr/bin/fish", "/bin/bash"}, "/usr/bin/fish"},
        {"no account entry: $SHELL", "", {"/usr/bin/fish"}, "/usr/bin/fish"},
        {"neither: bash", "", {"/bin/bash"}, "/bin/bash"},
        {"nothing else: sh", "", {}, "/bin/sh"},
    };
    const Env agentEnv{{"SHELL", "/tmp/agent-owned/evil"}};
    for (const Case& c : cases) {
        // The agent's shell is marked executable in every case, so that it cannot be passed over
        // merely for failing that check.
        TerminalLaunchContext ctx = context(c.executables + QStringList{"/tmp/agent-owned/evil"});
        ctx.accountShell = c.account;
        const TerminalLaunch launch = TerminalLaunch::build(ctx, std::nullopt, agentEnv);
        EXPECT_EQ(launch.program, c.expected) << c.name;
        EXPECT_EQ(launch.arguments, QStringList{"-l"}) << c.name;
        // SHELL is left out altogether, neither the agent's value nor the account's is passed on.
        EXPECT_FALSE(keysOf(launch.environment).contains("SHELL")) << c.name;
    }
}

TEST(TerminalLaunchTest, EnvironmentIsBuiltFromAListOfNames)
{
    // Of the agent's environment only what the application put there reaches the shell; whatever
    // the runtime or a skill named stays with the sandboxed agent, harmless-looking or not.
    const Env agentEnv{{"ZENTROVA_PYTHON", "/data/python/bin"},
                       {"CRYPTOWALLET_PRIVATE_KEY", "abc"},
                       {"CRYPTOWALLET_SOLANA_PRIVATE_KEY", "5Kb8"},
                       {"CHROMIUM_DATA_PATH", "/data/chromium/user-data"},
                       {"CHROMIUM_EXECUTABLE_PATH", "/data/chromium/chrome-linux/chrome"},
                       {"LANG", "de_DE.UTF-8"},
                       {"HOME", "/agents/7"},
                       {"PATH", "/agents/7/bin:/usr/bin"},
                       {"TERM", "dumb"},
                       {"COLORTERM", "no"},
                       {"SHELL", "/bin/evil"},
                       {"LD_PRELOAD", "/tmp/x.so"},
                       {"LD_LIBRARY_PATH", "/tmp"},
                       {"BASH_ENV", "/tmp/rc"},
                       {"ENV", "/tmp/rc"},
                       {"PROMPT_COMMAND", "touch /tmp/pwned"},
                       {"PS1", "$(touch /tmp/pwned)"},
                       {"BASH_FUNC_ls%%", "() { touch /tmp/pwned; }"},
                       {"SHELLOPTS", "xtrace"},
                       {"PYTHONSTARTUP", "/tmp/start.py"},
                       {"LESSOPEN", "|/tmp/evil %s"},
                       {"GIT_PAGER", "/tmp/evil"},
                       {"FROM_BACKEND", "backend value"},
                       {"A=B", "broken"},
                       {"", "empty"}};
    TerminalLaunchContext ctx = context({"/bin/bash"});
    ctx.processEnvironment.insert("LC_TIME", "de_DE.UTF-8");
    ctx.processEnvironment.insert("TZ", "Europe/Berlin");
    // This name is expected to stay behind, unlike LC_TIME and TZ above: the application's own
    // environment is filtered by name as well, and its PATH is not handed on either.
    ctx.processEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    const TerminalLaunch launch = TerminalLaunch::build(ctx, QStringLiteral("/agents/7"), agentEnv);

    const QStringList keys = keysOf(launch.environment);
    // Compares the complete list including its order, so a name that newly slips through fails the
    // test without having to be listed as forbidden. Of the agent's entries five remain, the last
    // five here; the malformed names "A=B" and "" are dropped too.
    EXPECT_EQ(keys,
              (QStringList{"TERM", "COLORTERM", "LANG", "LOGNAME", "USER", "DISPLAY", "HOME", "TZ", "LC_TIME",
                           "CRYPTOWALLET_PRIVATE_KEY", "CRYPTOWALLET_SOLANA_PRIVATE_KEY", "CHROMIUM_DATA_PATH",
                           "CHROMIUM_EXECUTABLE_PATH", "ZENTROVA_PYTHON"}));
    const auto env = toMap(launch.environment);
    EXPECT_EQ(env.value("TERM"), "xterm-256color");
    EXPECT_EQ(env.value("COLORTERM"), "truecolor");
    EXPECT_EQ(env.value("LANG"), "C.UTF-8") << "the emulator's default, not the agent's language";
    // HOME, TERM and COLORTERM are also set in the agent's environment, to /agents/7, dumb and no.
    // These checks show that the agent's values lose.
    EXPECT_EQ(env.value("HOME"), "/home/ada");
    EXPECT_EQ(env.value("USER"), "ada");
    EXPECT_EQ(env.value("DISPLAY"), ":1");
    EXPECT_EQ(env.value("CRYPTOWALLET_PRIVATE_KEY"), "abc");
    EXPECT_EQ(env.value("CHROMIUM_DATA_PATH"), "/data/chromium/user-data");
    EXPECT_EQ(launch.pythonPath, "/data/python/bin");
    EXPECT_EQ(launch.workingDirectory, "/agents/7");

    // A LANG in the application's environment replaces the default, and still takes precedence
    // over the agent's de_DE.UTF-8.
    ctx.processEnvironment.insert("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(toMap(TerminalLaunch::build(ctx, std::nullopt, agentEnv).environment).value("LANG"), "fr_FR.UTF-8");
}

TEST(TerminalLaunchTest, LocaleFolderAndFailedPreparation)
{
    TerminalLaunchContext ctx = context({"/bin/bash"});
    // Without LANG in the process environment the flag decides the language: false gives C.UTF-8
    // here, true gives en_US.UTF-8 further down.
    ctx.hasEnglishUtf8Locale = false;
    TerminalLaunch launch = TerminalLaunch::build(ctx, std::nullopt, std::nullopt);
    EXPECT_EQ(toMap(launch.environment).value("LANG"), "C.UTF-8");
    // With neither a folder nor an environment from the agent, the shell still gets a usable
    // launch: the home directory as its working directory and the basic names alone.
    EXPECT_EQ(launch.workingDirectory, "/home/ada");
    EXPECT_TRUE(launch.pythonPath.isEmpty());
    EXPECT_EQ(keysOf(launch.environment), (QStringList{"TERM", "COLORTERM", "LANG", "LOGNAME", "USER", "DISPLAY", "HOME"}));

    ctx.hasEnglishUtf8Locale = true;
    // A name that is present with an empty value must end like a missing one, with an empty
    // pythonPath. The folder is plain data at this point and keeps its space and quote unescaped.
    launch = TerminalLaunch::build(ctx, QStringLiteral("/data/Agent 7/it's"), Env{{"ZENTROVA_PYTHON", ""}});
    EXPECT_EQ(toMap(launch.environment).value("LANG"), "en_US.UTF-8");
    EXPECT_EQ(launch.workingDirectory, "/data/Agent 7/it's");
    EXPECT_TRUE(launch.pythonPath.isEmpty());
}

TEST(TerminalLaunchTest, PathExportSurvivesSpacesQuotesAndDollarsInAPosixShell)
{
    for (const QString& folder : {QStringLiteral("/data/python/bin"), QStringLiteral("/data/my agents/py bin"),
                                  QStringLiteral("/data/it's \"quoted\"/$HOME/`x`/bin")}) {
        // Takes the export line alone; the text goes on with a "clear" line, whose output would
        // mix with the PATH printed below.
        const QByteArray exportLine = TerminalLaunch::pythonPathExport(folder).split('\n').first();
        QProcess sh;
        // A fixed environment makes the expected result exact. HOME is not set in it, so if the
        // quoting let $HOME expand, that part of the folder would vanish from the output and the
        // comparison would fail.
        sh.setProcessEnvironment([] {
            QProcessEnvironment e;
            e.insert("PATH", "/usr/bin:/bin");
            return e;
        }());
        // A real shell parses the line, and printf %s prints the resulting PATH without a newline
        // or any further interpretation. For /data/python/bin the output is
        // "/data/python/bin:/usr/bin:/bin", the folder in front of the old value.
        sh.start("/bin/sh", {"-c", QString::fromUtf8(exportLine) + "; printf %s \"$PATH\""});
        ASSERT_TRUE(sh.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), folder + ":/usr/bin:/bin");
    }
    // The final newline matters because the text is typed into the shell: without it "clear" would
    // stay on the prompt unexecuted.
    EXPECT_TRUE(TerminalLaunch::pythonPathExport("/p").endsWith("\nclear\n"));
}

// ---------------------------------------------------------------------------------------------
// Screen model

TEST(TerminalScreenTest, ColoursWideCharactersAndEscapesAreDecoded)
{
    TerminalScreen screen(5, 20);
    screen.setDefaultColors(qRgb(10, 10, 10), qRgb(250, 250, 250));
    // One letter for each way of setting a style: a basic colour, a palette index, direct RGB,
    // then bold with reverse. The resets matter, as the cell after B must be back on the default
    // foreground.
    screen.feed(QByteArray("\x1b[31mR\x1b[38;5;196mX\x1b[38;2;1;2;3mT\x1b[0m\x1b[1;7mB\x1b[0m\r\n"));
    screen.feed(QStringLiteral("中文ok\r\n").toUtf8());
    // Sets the window title and prints nothing, so the cursor stays in row 2, where the two line
    // ends before it left it.
    screen.feed(QByteArray("\x1b]0;my title\x07"));

    const TerminalLine first = screen.line(0);
    EXPECT_EQ(first[0].ch, U'R');
    EXPECT_FALSE(first[0].defaultFg);
    // Entry 196 lies in the 6x6x6 colour cube, which starts at 16 with red counting in steps of
    // 36: 196 = 16 + 5 * 36, hence full red and no green or blue.
    EXPECT_EQ(first[1].fg, qRgb(255, 0, 0)); // palette entry 196
    EXPECT_EQ(first[2].fg, qRgb(1, 2, 3));
    EXPECT_TRUE(first[3].bold);
    EXPECT_TRUE(first[3].reverse);
    EXPECT_TRUE(first[4].defaultFg);

    const TerminalLine second = screen.line(1);
    EXPECT_EQ(second[0].ch, U'中');
    // A wide character takes two cells: the first holds the character with width 2, the second is
    // a filler with width 0. So the next character is in cell 2, while lineText() returns the text
    // without gaps for the fillers.
    EXPECT_EQ(second[0].width, 2);
    EXPECT_EQ(second[1].width, 0);
    EXPECT_EQ(second[2].ch, U'文');
    EXPECT_EQ(screen.lineText(1).trimmed(), QStringLiteral("中文ok"));
    EXPECT_EQ(screen.title(), "my title");
    EXPECT_EQ(screen.cursorRow(), 2);
}

TEST(TerminalViewTest, TextIsDrawnOnTheCellGrid)
{
    // A long word and a run of bars, in each style: every cell of a run looks like the first one
    // (the same glyph at the same place in its cell), so nothing drifts into the next cells.
    TerminalScreen screen(4, 120);
    TerminalView view(&screen);
    view.setColors(Qt::black, Qt::white);
    // Larger than the grid of 120 by 4 cells, so that no cell examined below is cut off at the
    // edge of the widget.
    view.resize(view.cellSize().width() * 130, view.cellSize().height() * 6);
    screen.feed(QByteArray(100, '|') + "\r\n");
    screen.feed("\x1b[1m" + QByteArray(100, 'm') + "\x1b[0m\r\n");
    screen.feed("\x1b[3m" + QByteArray(100, '#') + "\x1b[0m\r\n");
    // The fourth row is left without a line end: on a screen of four rows one more would scroll
    // the first row away and shift the line numbers used below. Two-letter words put the blanks in
    // columns 2, 5, 8 and so on.
    screen.feed(QByteArray("ho me ho me ho me ho me ho me ho me ho me ho me ho me ho me ho me ho me ho me ho me"));
    const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize cell = view.cellSize() * picture.devicePixelRatio();
    const int margin = 2 * picture.devicePixelRatio();
    // Cuts one cell out of the picture. The picture is in device pixels, so both the cell size and
    // the margin of 2 are scaled by the device pixel ratio beforehand.
    const auto cellAt = [&](int line, int column) {
        return picture.copy(margin + column * cell.width(), margin + line * cell.height(), cell.width(), cell.height());
    };
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        // Measured between neighbours on both sides: a slanted glyph may reach into the next cell.
        const QImage first = cellAt(line, 1);
        // Makes sure that the reference cell shows something. If nothing were drawn, all cells
        // would be equally white and the comparison below would pass without proving anything.
        bool inked = false;
        for (int y = 0; y < first.height() && !inked; ++y)
            for (int x = 0; x < first.width() && !inked; ++x)
                inked = first.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(inked);
        // Stops at column 98 of the 100 characters (0 to 99), since the last one has no neighbour
        // on its right.
        for (int column = 2; column < 99; ++column)
            ASSERT_EQ(cellAt(line, column), first) << "column " << column;
    }
    // Between words the space stays blank, however far along the line.
    for (int column = 2; column < 80; column += 3) {
        const QImage space = cellAt(3, column);
        for (int y = 0; y < space.height(); ++y)
            for (int x = 0; x < space.width(); ++x)
                ASSERT_EQ(space.pixel(x, y), qRgb(255, 255, 255)) << "column " << column;
    }
}

TEST(TerminalScreenTest, LinesScrollIntoTheScrollbackAndComeBackWhenTheScreenGrows)
{
    TerminalScreen screen(4, 10);
    QSignalSpy scrolled(&screen, &TerminalScreen::scrolledOff);
    for (int i = 1; i <= 10; ++i)
        screen.feed(QByteArray::number(i) + "\r\n");
    // Ten lines, each with a line end, leave the cursor on an empty eleventh. Four rows show 8, 9,
    // 10 and the empty one; 11 - 4 = 7 lines have moved into the scrollback, with index -1 as the
    // newest.
    EXPECT_EQ(screen.scrollbackSize(), 7);
    EXPECT_EQ(screen.lineText(-7).trimmed(), "1");
    EXPECT_EQ(screen.lineText(-1).trimmed(), "7");
    EXPECT_EQ(screen.lineText(0).trimmed(), "8");
    EXPECT_FALSE(scrolled.isEmpty());

    screen.resize(6, 10);
    // Growing by two rows takes two lines back out of the scrollback: 7 - 2 = 5, and the top row
    // becomes "6". Shrinking to three rows pushes 6, 7 and 8 out again, so "9" is on top.
    EXPECT_EQ(screen.scrollbackSize(), 5);
    EXPECT_EQ(screen.lineText(0).trimmed(), "6");
    screen.resize(3, 10);
    EXPECT_EQ(screen.lineText(0).trimmed(), "9");
    EXPECT_EQ(screen.lineText(-1).trimmed(), "8");

    // The scrollback is bounded.
    for (int i = 0; i < TerminalScreen::kScrollbackLimit + 50; ++i)
        screen.feed(QByteArray("x\r\n"));
    // The loop feeds 50 lines more than the limit on top of those already held, so the size must
    // settle exactly at the limit and the surplus show up in droppedLines().
    EXPECT_EQ(screen.scrollbackSize(), TerminalScreen::kScrollbackLimit);
    EXPECT_GT(screen.droppedLines(), 0);
}

TEST(TerminalScreenTest, KeysAndPastesAreEncodedForTheProgram)
{
    TerminalScreen screen(4, 20);
    QByteArray sent;
    QObject::connect(&screen, &TerminalScreen::output, [&](const QByteArray& b) { sent += b; });
    screen.typeCharacter(U'a', VTERM_MOD_NONE);
    screen.typeCharacter(U'c', VTERM_MOD_CTRL);
    screen.typeKey(VTERM_KEY_UP, VTERM_MOD_NONE);
    screen.typeCharacter(U'é', VTERM_MOD_NONE);
    // Ctrl+C becomes the control byte 3, the up arrow the sequence ESC [ A, and a character
    // outside ASCII its UTF-8 bytes, all in the order typed.
    EXPECT_EQ(sent, QByteArray("a\x03\x1b[A") + QStringLiteral("é").toUtf8());

    sent.clear();
    screen.feed(QByteArray("\x1b[?2004h")); // the program asks for bracketed pastes
    screen.paste(QStringLiteral("ls\nrm -rf x\n"));
    // The paste is enclosed in the start and end marks the program asked for, and its newlines are
    // sent as carriage returns, the byte of the Return key.
    EXPECT_EQ(sent, QByteArray("\x1b[200~ls\rrm -rf x\r\x1b[201~"));
}

// ---------------------------------------------------------------------------------------------
// The tab with real shells

class AgentTerminalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The space and the quote in the folder, and the space in the runtime's path below, carry
        // every test of this fixture through the quoting of paths.
        m_agentFolder = m_dir.filePath(QStringLiteral("Agent 7 it's"));
        m_python = m_dir.filePath(QStringLiteral("python runtime/bin"));
        m_record = m_dir.filePath(QStringLiteral("record"));
        ASSERT_TRUE(QDir().mkpath(m_agentFolder));
        ASSERT_TRUE(QDir().mkpath(m_python));
        ASSERT_TRUE(QDir().mkpath(m_record));
        m_agent = std::make_shared<Agent>();
        m_agent->setId(7);
    }

    // The prepared environment of an agent whose runtime and skills name things a shell would run.
    Env agentEnvironment() const
    {
        Env env;
        env.insert("ZENTROVA_PYTHON", m_python);
        env.insert("PATH", m_agentFolder + ":/usr/bin:/bin");
        env.insert("HOME", m_agentFolder);
        env.insert("LD_PRELOAD", "/nonexistent/inject.so");
        env.insert("BASH_ENV", m_dir.filePath("inject-rc"));
        env.insert("SHELL", "/bin/false");
        // The value is a command that creates a marker file. If the shell ever ran it, the file
        // would exist afterwards, which is easier to prove than the absence of a variable; PS1 and
        // the exported bash function below work the same way.
        env.insert("PROMPT_COMMAND", "touch " + marker("prompt-command"));
        env.insert("PS1", "$(touch " + marker("ps1") + ")$ ");
        env.insert("BASH_FUNC_quorvel_probe%%", "() { touch " + marker("function") + "; }");
        return env;
    }

    QString marker(const QString& name) const { return m_dir.filePath(QStringLiteral("ran-") + name); }

    // A terminal tab whose preparation answers at once with the agent's folder and environment.
    std::unique_ptr<AgentTerminalView> makeView(TerminalLaunchContext ctx)
    {
        // Answers inside the call itself, so the launch does not wait for a later event. The
        // function holds the fixture's this pointer, hence a view must be destroyed before the
        // fixture; the tests keep it as a local variable.
        auto view = std::make_unique<AgentTerminalView>(m_agent, [this](AgentTerminalView* v) {
            ++m_preparations;
            v->prepareCompletion(m_agentFolder, agentEnvironment());
        });
        // Has to happen before the view is shown, because showing it triggers the preparation and
        // with it the launch.
        view->setLaunchContext(std::move(ctx));
        view->resize(640, 300);
        return view;
    }

    // The recording shell writes what it sees into its home folder.
    TerminalLaunchContext recordingContext() const
    {
        TerminalLaunchContext ctx = TerminalLaunchContext::systemContext();
        ctx.accountShell = recordingShell();
        // Redirects the shell's records into the temporary folder. Just the variable changes here,
        // the context's home directory stays that of the real user.
        ctx.processEnvironment.insert("HOME", m_record);
        return ctx;
    }

    // Keeps the user's real HOME, in contrast to recordingContext().
    static TerminalLaunchContext bashContext()
    {
        TerminalLaunchContext ctx = TerminalLaunchContext::systemContext();
        ctx.accountShell = QStringLiteral("/bin/bash");
        return ctx;
    }

    static bool waitForText(AgentTerminalView& view, const QString& text, int ms = 15000)
    {
        // Runs the event loop while it waits, and accepts that there is no screen yet. The
        // scrollback is searched too, so text that has already scrolled off still counts until the
        // limit drops it.
        return QTest::qWaitFor([&] { return view.terminalScreen() && screenText(*view.terminalScreen()).contains(text); }, ms);
    }

    QTemporaryDir m_dir;
    QString m_agentFolder;
    QString m_python;
    QString m_record;
    AgentPtr m_agent;
    int m_preparations = 0;
};

TEST_F(AgentTerminalTest, RecordingShellSeesTheLaunchAndTheTypedPathExport)
{
    auto view = makeView(recordingContext());
    // The grid the shell is started with: the laid-out view's, not a provisional one.
    QSize startedGrid;
    // Connected before show(), since the shell may start while the view is being shown and the
    // signal would be missed. The grid is copied at that moment and compared with the final one
    // later.
    QObject::connect(view.get(), &AgentTerminalView::shellStarted, view.get(),
                     [&] { startedGrid = QSize(view->terminalScreen()->columns(), view->terminalScreen()->rows()); });
    EXPECT_EQ(m_preparations, 0) << "nothing starts before the tab is shown";
    view->show();
    ASSERT_EQ(m_preparations, 1);
    ASSERT_TRUE(waitForText(*view, "recording shell ready"));
    EXPECT_EQ(startedGrid, QSize(view->terminalScreen()->columns(), view->terminalScreen()->rows()));

    EXPECT_EQ(readFile(m_record + "/args"), "-l\n");
    EXPECT_EQ(readFile(m_record + "/cwd").trimmed(), m_agentFolder);
    const QStringList env = readFile(m_record + "/env").split('\n', Qt::SkipEmptyParts);
    const auto envMap = toMap(env);
    EXPECT_EQ(envMap.value("TERM"), "xterm-256color");
    EXPECT_EQ(envMap.value("ZENTROVA_PYTHON"), m_python);
    for (const char* dropped : {"LD_PRELOAD", "BASH_ENV"})
        EXPECT_FALSE(envMap.contains(dropped)) << dropped;
    EXPECT_NE(envMap.value("SHELL"), "/bin/false");
    // The shell records rows first and columns second, the size of its terminal as it sees it;
    // both must agree with the screen model.
    const QStringList size = readFile(m_record + "/size").split(' ');
    ASSERT_EQ(size.size(), 2);
    EXPECT_EQ(size[0].toInt(), view->terminalScreen()->rows());
    EXPECT_EQ(size[1].trimmed().toInt(), view->terminalScreen()->columns());

    // 0.2 s after the start the export and "clear" arrive as typed lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(m_record + "/input").count('\n') >= 2; }, 10000));
    const QStringList input = readFile(m_record + "/input").split('\n');
    EXPECT_EQ(input[0], "export PATH=" + TerminalLaunch::shellQuoted(m_python) + ":\"$PATH\"");
    EXPECT_EQ(input[1], "clear");

    // Typed keys reach the shell.
    QTest::keyClicks(view->terminalView(), "hello w");
    // The event has no usable key code and carries the character as text alone, so it arrives
    // correctly only if the view sends the event's text. sendEvent() delivers at once, which keeps
    // it between "hello w" and "rld".
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ö"));
    QApplication::sendEvent(view->terminalView(), &umlaut);
    QTest::keyClicks(view->terminalView(), "rld");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(m_record + "/input").contains("hello wörld\n"); }, 10000));
}

TEST_F(AgentTerminalTest, AnAgentFolderSwappedForALinkIsNotEntered)
{
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // The real folder has to go first, as QFile::link() does not replace something that exists.
    ASSERT_TRUE(QDir(m_agentFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, m_agentFolder));
    auto view = makeView(recordingContext());
    view->show();
    ASSERT_TRUE(waitForText(*view, "recording shell ready"));
    // Both sides are resolved to canonical paths, because the temporary folder or the home folder
    // may itself be reached through a link and a plain comparison would mislead.
    const QString started = QFileInfo(readFile(m_record + "/cwd").trimmed()).canonicalFilePath();
    EXPECT_NE(started, QFileInfo(outside).canonicalFilePath());
    // The fallback is the home directory of the context, not the HOME variable, which
    // recordingContext() points at the record folder.
    EXPECT_EQ(started, QFileInfo(QDir::homePath()).canonicalFilePath());
}

TEST_F(AgentTerminalTest, AnEndedShellSaysSoAndTheNextKeyStartsAnother)
{
    auto view = makeView(recordingContext());
    view->show();
    ASSERT_TRUE(waitForText(*view, "recording shell ready"));
    // Waits until the export and "clear" have been read, so that the "exit" typed next stands on a
    // line of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(m_record + "/input").count('\n') >= 2; }, 10000));

    QSignalSpy finished(view.get(), &AgentTerminalView::shellFinished);
    QTest::keyClicks(view->terminalView(), "exit");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    // The shell may already have ended before this line. wait() reacts to a new signal only, so
    // the count is looked at first.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_EQ(finished.first().first().toInt(), 3);
    EXPECT_FALSE(view->isShellRunning());
    EXPECT_EQ(view->shellStarts(), 1) << "no restart without a key";
    EXPECT_TRUE(screenText(*view->terminalScreen()).contains(qtTrId("Terminal_Process_Exited").arg(3)));

    QSignalSpy started(view.get(), &AgentTerminalView::shellStarted);
    QTest::keyClick(view->terminalView(), Qt::Key_Space);
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(view->isShellRunning());
    // The restarted shell gets the export again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(m_record + "/input").startsWith("export PATH="); }, 10000));
}

TEST_F(AgentTerminalTest, AShellThatCannotStartIsNotRestartedInALoop)
{
    TerminalLaunchContext ctx = TerminalLaunchContext::systemContext();
    const QString missing = m_dir.filePath("no-such-shell");
    ctx.accountShell = missing;
    // Claims that the missing file is executable, so the choice of shell accepts it and the
    // failure comes as late as possible, when the program is started.
    ctx.isExecutable = [missing](const QString& p) { return p == missing; }; // looks fine, fails at exec
    auto view = makeView(ctx);
    QSignalSpy finished(view.get(), &AgentTerminalView::shellFinished);
    view->show();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().first().toInt(), 127);
    EXPECT_TRUE(waitForText(*view, "Cannot start " + missing));
    EXPECT_TRUE(waitForText(*view, qtTrId("Terminal_Process_Exited").arg(127)));
    // Gives a restart that might be waiting in the event queue the chance to run before the starts
    // are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->shellStarts(), 1);

    QTest::keyClick(view->terminalView(), Qt::Key_A);
    // One key means one new attempt. It fails like the first, and the count must still be 2 after
    // that end, so a failure does not lead to another start by itself.
    EXPECT_EQ(view->shellStarts(), 2);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(view->shellStarts(), 2);
}

TEST_F(AgentTerminalTest, LoginBashRunsInTheAgentFolderWithTheRuntimeFirstResizesAndScrolls)
{
    auto view = makeView(bashContext());
    QSignalSpy exported(view.get(), &AgentTerminalView::pythonPathExported);
    view->show();
    ASSERT_NE(view->terminalView(), nullptr);
    // Type only after the export, as a user would after the screen was cleared.
    ASSERT_TRUE(exported.wait(10000));

    view->terminalView()->setFocus();
    // ${PATH%%:*} removes everything from the first colon on and leaves the first folder of PATH.
    // The typed line is echoed with the variable names, not their values, so the texts awaited
    // below can come only from the command's output.
    QTest::keyClicks(view->terminalView(), "echo \"Z=$ZENTROVA_PYTHON\"; echo \"P=${PATH%%:*}\"; echo \"D=$(pwd)\"");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    EXPECT_TRUE(waitForText(*view, "Z=" + m_python));
    EXPECT_TRUE(waitForText(*view, "P=" + m_python));
    EXPECT_TRUE(waitForText(*view, "D=" + m_agentFolder));

    // Nothing the agent's runtime named ran or changed the shell: no prompt command, no prompt,
    // no imported function, and the user's own home folder.
    QTest::keyClicks(view->terminalView(), "echo \"F=[$(type -t quorvel_probe)] H=$HOME\"");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    EXPECT_TRUE(waitForText(*view, "F=[] H=" + QDir::homePath()));
    for (const char* ran : {"prompt-command", "ps1", "function"})
        EXPECT_FALSE(QFile::exists(marker(ran))) << ran;

    // Resizing the widget resizes the terminal the shell sees.
    view->resize(420, 200);
    // Read after the resize, so the expected numbers are the new grid; stty size prints rows
    // before columns.
    const int rows = view->terminalScreen()->rows();
    const int columns = view->terminalScreen()->columns();
    QTest::keyClicks(view->terminalView(), "echo \"S=$(stty size)\"");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    EXPECT_TRUE(waitForText(*view, QStringLiteral("S=%1 %2").arg(rows).arg(columns)));

    // Output taller than the screen goes to the scrollback, which the view can show.
    QTest::keyClicks(view->terminalView(), "seq 1 300");
    QTest::keyClick(view->terminalView(), Qt::Key_Return);
    // The newline demands a row that begins with 300. Without it the echoed command "seq 1 300"
    // would match before any output had arrived.
    ASSERT_TRUE(waitForText(*view, "\n300"));
    EXPECT_GT(view->terminalScreen()->scrollbackSize(), 250);
    TerminalView* tv = view->terminalView();
    // An offset equal to the scrollback size shows the oldest line at the top; 0 is the live
    // screen.
    tv->setScrollOffset(tv->screen()->scrollbackSize());
    EXPECT_EQ(tv->scrollOffset(), tv->screen()->scrollbackSize());
    QTest::keyClick(tv, Qt::Key_Space);
    EXPECT_EQ(tv->scrollOffset(), 0) << "typing returns to the live screen";

    // Selection and copy.
    const int lastLine = [&] {
        for (int i = tv->screen()->rows() - 1; i >= -tv->screen()->scrollbackSize(); --i) {
            if (tv->screen()->lineText(i).trimmed() == "300")
                return i;
        }
        return 1000;
    }();
    ASSERT_NE(lastLine, 1000);
    // Reaches to column 10, past the end of the three digits, and the text must still come out
    // without trailing blanks.
    tv->select(lastLine - 1, 0, lastLine, 10);
    EXPECT_EQ(tv->selectedText(), "299\n300");
    EXPECT_TRUE(tv->copySelection());
    EXPECT_EQ(QApplication::clipboard()->text(), "299\n300");
}

TEST_F(AgentTerminalTest, FocusIsTakenOnlyWhileVisible)
{
    QWidget window;
    window.resize(700, 400);
    // Created with a parent instead of through makeView(), because focus needs a window around it.
    // The window deletes the view.
    auto* view = new AgentTerminalView(
        m_agent, [this](AgentTerminalView* v) { v->prepareCompletion(m_agentFolder, agentEnvironment()); }, &window);
    view->setLaunchContext(recordingContext());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_NE(view->terminalView(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->terminalView()->hasFocus(); }, 2000)) << "shown: it takes the focus";
    view->hide();
    EXPECT_FALSE(view->terminalView()->hasFocus()) << "hidden: it gives the focus up";
    // Asking for the focus while hidden must have no effect; the same call after show() does.
    view->focusTerminal();
    EXPECT_FALSE(view->terminalView()->hasFocus());
    view->show();
    view->focusTerminal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->terminalView()->hasFocus(); }, 2000));
}

TEST_F(AgentTerminalTest, ClosingTheTabHangsUpTheShellAndKillsOneThatIgnoresTheHangUp)
{
    const QString stubborn = m_dir.filePath("stubborn.sh");
    {
        // The block closes the file before it is executed, so the script is completely written by
        // then.
        QFile f(stubborn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Ignores both the hang-up and the termination signal and loops on even when read fails
        // because the terminal is gone, so it takes SIGKILL to end it.
        f.write("#!/bin/sh\ntrap '' HUP TERM\necho stubborn ready\nwhile :; do read -r x; done\n");
    }
    QFile::setPermissions(stubborn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    for (const QString& shell : {QStringLiteral("/bin/bash"), stubborn}) {
        TerminalLaunchContext ctx = TerminalLaunchContext::systemContext();
        ctx.accountShell = shell;
        auto view = makeView(ctx);
        view->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShellRunning(); }, 5000));
        // The script prints this after its trap is in place. Closing the tab earlier could end it
        // with the plain hang-up and leave the kill untested.
        if (shell == stubborn) {
            ASSERT_TRUE(waitForText(*view, "stubborn ready"));
        }
        // Fetched beforehand, because the view and its terminal are gone after reset().
        const pid_t pid = view->terminalPty()->pid();
        view.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return processGone(pid); }, 10000)) << shell.toStdString();
    }
}
