/*
 * Runs real programs through runStreamingProcess and checks which lines reach the log subject, in
 * what order, and whether the process was still running; two plain tests feed OutputLineSplitter
 * by hand. The fixture's constructor stores the lines of its own process in m_received, which the
 * tests read directly or through out() and err(). The same listener creates a numbered file per
 * stored line, and Python code from acknowledged() waits for those files, so a test can prove that
 * lines arrive live. Nothing clears m_received, so the lines of several runs in one test add up.
 */
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/OutputLineSplitter.h"
#include "runtime/ProcessError.h"
#include "runtime/ProcessStreaming.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::test::runTask;

namespace {

// One line as it arrived. The time and the running state are sampled inside the slot, because they
// can't be recovered once the run has ended.
struct Received {
    AgentProcessLog::Kind kind;
    QString line;
    qint64 atMs;
    bool processRunning;
};

class ProcessStreamingTest : public ::testing::Test {
protected:
    ProcessStreamingTest()
    {
        QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [this](const AgentProcessLog& log) {
            // A test may run a second process on the same subject; its lines must neither be
            // counted here nor create acknowledgement files.
            if (log.process.data() != &m_record)
                return;
            // Stored before the file name below is built, so the first line gives size 1 and ack1,
            // which is what acked(1) waits for.
            m_received.push_back({log.kind, log.line, m_clock.elapsed(), m_record.isRunning()});
            // Acknowledges the line to a program that waits for it (see acknowledged below).
            QFile ack(m_temp.filePath(QStringLiteral("ack%1").arg(m_received.size())));
            // Opening for writing creates the empty file, and its existence is the whole signal.
            // It lies in the program's working directory, so the Python side finds it by its bare
            // name.
            ack.open(QIODevice::WriteOnly);
        });
    }

    void run(const QString& program, const QStringList& arguments, QMap<QString, QString> environment = {})
    {
        // Only a default: a test that checks the exact environment passes its own PATH.
        if (!environment.contains("PATH"))
            environment.insert("PATH", "/usr/bin:/bin");
        m_clock.start();
        // Returns once the program has ended and its lines are delivered; a ProcessError from the
        // task comes out of this call.
        runTask(runStreamingProcess(&m_record, program, arguments, environment, m_temp.path(), &m_subject));
    }
    // With -u Python doesn't buffer its output. Otherwise a printed line could stay inside the
    // program while acked() waits for it to arrive.
    void python(const QString& code) { run("/usr/bin/python3", {"-u", "-c", code}); }

    // Python that defines acked(n): waits until the test has received its n-th line, so the next
    // line is written only after the one before has arrived (gives up after ten seconds).
    static QString acknowledged(const QString& code)
    {
        // Giving up adds a line on standard error and ends the program, so the test's comparison
        // of lines fails instead of hanging.
        return QStringLiteral("import os, sys, time\n"
                              "def acked(n):\n"
                              "    for _ in range(2000):\n"
                              "        if os.path.exists(f'ack{n}'): return\n"
                              "        time.sleep(0.005)\n"
                              "    sys.stderr.write('never acknowledged\\n'); sys.exit(1)\n")
            + code;
    }

    QStringList lines(AgentProcessLog::Kind kind) const
    {
        QStringList result;
        for (const Received& r : m_received) {
            if (r.kind == kind)
                result.append(r.line);
        }
        return result;
    }
    QStringList out() const { return lines(AgentProcessLog::Kind::StandardOutput); }
    QStringList err() const { return lines(AgentProcessLog::Kind::StandardError); }

    QTemporaryDir m_temp;
    AgentProcessLogSubject m_subject;
    AgentProcess m_record{test::makeAgent(42)};
    std::vector<Received> m_received;
    QElapsedTimer m_clock;
};

} // namespace

TEST(OutputLineSplitter, BreaksAcrossPieces)
{
    struct Case {
        std::vector<QByteArray> pieces;
        QStringList expected;
    };
    // A "\r" at the end of one piece and a "\n" at the start of the next are one break, so no
    // empty line may appear between "a" and "b". The two bytes of é arrive in separate pieces and
    // must be decoded together. Empty lines count, but empty input gives no line.
    const Case cases[] = {
        {{"a\nb\n"}, {"a", "b"}},
        {{"a\r\nb\r\n"}, {"a", "b"}},
        {{"a\r", "\nb"}, {"a", "b"}},
        {{"a\rb\r"}, {"a", "b"}},
        {{"\n\nx"}, {"", "", "x"}},
        {{"no break"}, {"no break"}},
        {{"h\xc3", "\xa9llo\n"}, {"h\u00e9llo"}},
        {{""}, {}},
    };
    for (const Case& c : cases) {
        OutputLineSplitter splitter;
        QStringList got;
        for (const QByteArray& piece : c.pieces)
            splitter.append(piece, [&](QString line) { got.append(line); });
        // Gives out the text after the last break, such as "x" in "\n\nx"; without this call it
        // would be missing.
        splitter.finish([&](QString line) { got.append(line); });
        EXPECT_EQ(got, c.expected) << c.pieces.front().toStdString();
    }
}

TEST(OutputLineSplitter, LineWithoutABreakIsGivenOutInPiecesOfTheLimit)
{
    // 200 KiB of two-byte characters with no break, in pieces of 4 KiB: the buffer never holds more
    // than the limit, every piece is whole characters, and together they are the text.
    const QString text(100 * 1024, QChar(0x00e9));
    const QByteArray bytes = text.toUtf8();
    OutputLineSplitter splitter;
    QStringList got;
    for (qsizetype at = 0; at < bytes.size(); at += 4096)
        splitter.append(bytes.mid(at, 4096), [&](QString line) { got.append(line); });
    // Checked before finish(), so these pieces must have come from append() itself while the text
    // was still arriving.
    EXPECT_GE(got.size(), 3);
    splitter.finish([&](QString line) { got.append(line); });
    for (const QString& line : got) {
        EXPECT_LE(line.toUtf8().size(), OutputLineSplitter::kMaxLineBytes);
        // A cut through the middle of a two-byte character would decode to replacement characters.
        EXPECT_FALSE(line.contains(QChar::ReplacementCharacter));
    }
    EXPECT_EQ(got.join(QString()), text);

    // A cut falls between lines' ends as usual: the next break still ends the line it is in.
    OutputLineSplitter small(4);
    QStringList lines;
    // With a limit of 4, ten letters give "abcd" and "efgh", and the break ends the remaining
    // "ij". "k" ends at its "\r\n", and "lm" waits for finish().
    small.append("abcdefghij\nk\r\nlm", [&](QString line) { lines.append(line); });
    small.finish([&](QString line) { lines.append(line); });
    EXPECT_EQ(lines, (QStringList{"abcd", "efgh", "ij", "k", "lm"}));
}

TEST_F(ProcessStreamingTest, StandardErrorOnlyArrivesAsItIsWritten)
{
    // Each line is written only once the one before has arrived: lines collected until the end
    // would leave the program waiting, and it would give up.
    python(acknowledged("for i in range(3):\n"
                        "    sys.stderr.write(f'e{i}\\n'); sys.stderr.flush(); acked(i + 1)\n"));
    EXPECT_EQ(err(), (QStringList{"e0", "e1", "e2"}));
    EXPECT_TRUE(out().isEmpty());
    ASSERT_EQ(m_received.size(), 3u);
    // The program still waits for its acknowledgement when a line is received, so it must be
    // running even for the last one.
    for (const Received& r : m_received)
        EXPECT_TRUE(r.processRunning);
}

TEST_F(ProcessStreamingTest, BurstOnStandardErrorBeforeAnyOutputDoesNotStall)
{
    // 4 MB on standard error, far more than a pipe holds, before one byte on standard output.
    python("import sys\n"
           "line = 'x' * 99 + '\\n'\n"
           "for i in range(40000): sys.stderr.write(line)\n"
           "sys.stderr.flush()\n"
           "print('done')\n");
    // 40000 lines of 100 bytes. If standard error were not read while standard output is silent,
    // the program would block on a full pipe and never print "done".
    EXPECT_EQ(err().size(), 40000);
    EXPECT_EQ(out(), QStringList{"done"});
}

TEST_F(ProcessStreamingTest, EndsWithoutOutputOrFinalBreak)
{
    run("/bin/true", {});
    EXPECT_TRUE(m_received.empty());
    EXPECT_FALSE(m_record.isRunning());

    // Each stream ends in text without a break, which must still be delivered as a line when the
    // program exits.
    run("/bin/sh", {"-c", "printf 'first\\r\\nsecond\\r\\n'; printf 'last' >&2; printf 'tail'"});
    EXPECT_EQ(out(), (QStringList{"first", "second", "tail"}));
    EXPECT_EQ(err(), QStringList{"last"});
}

TEST_F(ProcessStreamingTest, StoppingEndsTheRunNormallyAfterTheLinesWritten)
{
    // Connected after the fixture's own slot, so "ready" is already stored when the program is
    // told to stop. The Python loop never ends by itself, and the requested stop must not surface
    // as a ProcessError.
    QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [this](const AgentProcessLog& log) {
        if (log.line == "ready")
            m_record.terminate();
    });
    python("import time\nprint('before'); print('ready')\nwhile True: time.sleep(1)\n");
    EXPECT_EQ(out(), (QStringList{"before", "ready"}));
    EXPECT_FALSE(m_record.isRunning());
    EXPECT_TRUE(m_record.isStopRequested());
}

TEST_F(ProcessStreamingTest, EnvironmentIsExactlyThePreparedOneAndArgumentsStayWhole)
{
    // Set in the test's own environment: if the child inherited anything, this variable would show
    // up in the list printed by env.
    qputenv("QUORVEL_NOT_INHERITED", "leak");
    run("/usr/bin/env", {}, {{"PATH", "/usr/bin:/bin"}, {"AGENT_VALUE", "a b=c"}, {"EMPTY", ""}});
    QStringList environment = out();
    environment.sort();
    EXPECT_EQ(environment, (QStringList{"AGENT_VALUE=a b=c", "EMPTY=", "PATH=/usr/bin:/bin"}));
    qunsetenv("QUORVEL_NOT_INHERITED");

    AgentProcess second(test::makeAgent(43));
    std::vector<QString> args;
    QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [&](const AgentProcessLog& log) {
        if (log.process == &second)
            args.push_back(log.line);
    });
    // The argument after the script becomes $0, so "sh" isn't part of "$@" and three arguments are
    // echoed. The brackets make lost spaces visible, and "$HOME;*" must come back unexpanded. The
    // last line, from pwd, proves the working directory.
    runTask(runStreamingProcess(
        &second, "/bin/sh",
        {"-c", "for a in \"$@\"; do echo \"[$a]\"; done; pwd", "sh", "/data dir/ü x", "  two  spaces ", "$HOME;*"},
        {{"PATH", "/bin"}}, m_temp.path(), &m_subject));
    EXPECT_EQ(args, (std::vector<QString>{"[/data dir/ü x]", "[  two  spaces ]", "[$HOME;*]", m_temp.path()}));
}

TEST_F(ProcessStreamingTest, ProgramThatCannotStartIsAnError)
{
    EXPECT_THROW(run(m_temp.path() + "/missing program", {}), ProcessError);
    EXPECT_TRUE(m_received.empty());
}

TEST_F(ProcessStreamingTest, LinesOfBothStreamsInterleaveInArrivalOrder)
{
    // The streams are separate pipes with no common order, so each write waits for the one before.
    // For i = 1, out1 is the third line and waits for ack3, err1 the fourth and waits for ack4.
    python(acknowledged("for i in range(3):\n"
                        "    print(f'out{i}'); acked(2 * i + 1)\n"
                        "    sys.stderr.write(f'err{i}\\n'); sys.stderr.flush(); acked(2 * i + 2)\n"));
    QStringList order;
    for (const Received& r : m_received)
        order.append(r.line);
    EXPECT_EQ(order, (QStringList{"out0", "err0", "out1", "err1", "out2", "err2"}));
}
