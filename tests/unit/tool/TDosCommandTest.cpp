#include "tool/TDosCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunEndCases.h"
#include "common/PathRules.h"
#include "tool/LineCutter.h"

namespace {

// Every event the runner delivers, with what IsRunning answered at that moment.
struct Event {
    enum Kind { Line, Terminated, StartError } kind;
    std::string text;  // the line, or the error text
    TOutputType type = otEntireLine;
    uint32_t exitCode = 0;
    bool replaced = false;
    bool running = false;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    switch (e.kind) {
        case Event::Line:
            return os << (e.type == otEntireLine ? "E[" : "B[") << e.text.substr(0, 60) << "]";
        case Event::Terminated:
            return os << "T(" << e.exitCode << (e.replaced ? ",replaced" : "") << ")";
        case Event::StartError:
            return os << "Err[" << e.text << "]";
    }
    return os;
}

std::string describe(const std::vector<Event>& events) {
    std::ostringstream os;
    for (const Event& e : events) os << e << ' ';
    return os.str();
}

// Spins the event loop until the condition holds; false after the timeout.
template <class Condition>
bool spinUntil(Condition condition, int timeoutMs = 10000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

QStringList openDescriptors() {
    QStringList result;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        result << fd + "->" + QFile::symLinkTarget(fds.filePath(fd));
    return result;
}

int openDescriptorCount() {
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files).size());
}

struct ProcessInfo {
    char state;
    long long parent;
    long long group;
};

std::vector<ProcessInfo> allProcesses() {
    std::vector<ProcessInfo> processes;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');  // the name may hold blanks and brackets
        if (close < 0) continue;
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');  // state, ppid, pgrp, ...
        if (fields.size() < 3 || fields[0].isEmpty()) continue;
        processes.push_back({fields[0][0], fields[1].toLongLong(), fields[2].toLongLong()});
    }
    return processes;
}

bool isDead(const ProcessInfo& p) {
    return p.state == 'Z' || p.state == 'X';
}

// Processes of ours that died without being reaped.
int zombieChildren() {
    int count = 0;
    for (const ProcessInfo& p : allProcesses()) count += isDead(p) && p.parent == ::getpid();
    return count;
}

// Processes of the group that are still alive (zombies don't count: orphans may be reparented to a
// process that never reaps them, as in some containers).
int liveProcessesInGroup(pid_t group) {
    int count = 0;
    for (const ProcessInfo& p : allProcesses()) count += !isDead(p) && p.group == group;
    return count;
}

class RunnerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_runner.OnNewLine = [this](TDosCommand* sender, const std::string& line, TOutputType type) {
            EXPECT_EQ(sender, &m_runner);
            m_events.push_back({Event::Line, line, type, 0, false, m_runner.IsRunning()});
            if (m_onLine) m_onLine(line, type);
        };
        m_runner.OnTerminated = [this](TDosCommand* sender, uint32_t exitCode) {
            EXPECT_EQ(sender, &m_runner);
            ++m_terminatedTotal;
            m_events.push_back({Event::Terminated,
                                {},
                                otEntireLine,
                                exitCode,
                                m_runner.TerminatedRunWasReplaced(),
                                m_runner.IsRunning()});
            if (m_onTerminated) m_onTerminated(exitCode);
        };
        m_runner.OnStartError = [this](const std::string& message) {
            m_events.push_back({Event::StartError, message, otEntireLine, 0, false, m_runner.IsRunning()});
        };
    }

    void TearDown() override {
        m_runner.Stop();
        // Every run ends before the next test (no process outlives its test).
        EXPECT_TRUE(spinUntil([this] { return m_terminatedTotal == m_started; }, 3000));
    }

    // Writes an executable /bin/sh script and returns its path, quoted for a command line.
    std::string script(const std::string& name, const std::string& body) {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("#!/bin/sh\n" + body + "\n").c_str());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return kodra::quoted(path.toStdString(), kodra::PathStyle::Posix);
    }

    void execute(const std::string& commandLine) {
        m_runner.CommandLine = commandLine;
        const std::size_t before = m_events.size();
        m_runner.Execute();
        ++m_started;
        // Nothing is ever delivered from inside Execute.
        EXPECT_EQ(m_events.size(), before) << describe(m_events);
        EXPECT_TRUE(m_runner.IsRunning());
    }

    int terminatedCount() const {
        int n = 0;
        for (const Event& e : m_events) n += e.kind == Event::Terminated;
        return n;
    }

    bool waitForTerminated(int count, int timeoutMs = 10000) {
        return spinUntil([&] { return terminatedCount() >= count; }, timeoutMs);
    }

    std::vector<std::string> entireLines() const {
        std::vector<std::string> lines;
        for (const Event& e : m_events)
            if (e.kind == Event::Line && e.type == otEntireLine) lines.push_back(e.text);
        return lines;
    }

    // A beginning of line is never empty and always the start of what follows it: the next entire
    // line, or a longer beginning of the same line.
    void expectBeginningsArePrefixes() const {
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const Event& e = m_events[i];
            if (e.kind != Event::Line || e.type != otBeginningOfLine) continue;
            EXPECT_FALSE(e.text.empty());
            if (i + 1 < m_events.size() && m_events[i + 1].kind == Event::Line) {
                EXPECT_EQ(m_events[i + 1].text.compare(0, e.text.size(), e.text), 0) << describe(m_events);
            }
        }
    }

    // The first entire line of a script that starts with `echo $$`: the process group.
    pid_t groupFromFirstLine() {
        EXPECT_TRUE(spinUntil([this] { return !entireLines().empty(); }));
        if (entireLines().empty()) return 0;
        return static_cast<pid_t>(std::stol(entireLines().front()));
    }

    QTemporaryDir m_dir;
    TDosCommand m_runner;
    std::vector<Event> m_events;
    std::function<void(const std::string&, TOutputType)> m_onLine;
    std::function<void(uint32_t)> m_onTerminated;
    int m_started = 0;  // runs started through execute()
    int m_terminatedTotal = 0;
};

// Output cut into lines, whatever the reads: the entire lines of each case, then its end.
TEST_F(RunnerTest, OutputIsCutIntoLines) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"CR-only progress",
         "printf 'Progress: 45%%\\r'; sleep 0.1; printf 'Progress: 46%%\\r'",
         {"Progress: 45%", "Progress: 46%"}},
        {"CR LF split across reads", "printf 'a\\r'; sleep 0.2; printf '\\nb\\r\\n'", {"a", "b"}},
        {"CR LF CR LF", "printf 'x\\r\\n\\r\\n'", {"x", ""}},
        {"byte 0", "printf 'a\\000b\\n'", {"ab"}},
        {"stderr in the same stream",
         "echo out; sleep 0.1; echo err >&2; sleep 0.1; echo out2",
         {"out", "err", "out2"}},
        {"8-bit text", "printf '\\303\\244\\346\\227\\245\\n'", {"\xc3\xa4\xe6\x97\xa5"}},
    };
    for (const Case& c : cases) {
        m_events.clear();
        execute(script("cut.sh", c.body));
        ASSERT_TRUE(waitForTerminated(1)) << c.name;
        EXPECT_EQ(entireLines(), c.lines) << c.name << ": " << describe(m_events);
        expectBeginningsArePrefixes();
        ASSERT_EQ(m_events.back().kind, Event::Terminated) << c.name;
        EXPECT_EQ(m_events.back().exitCode, 0u) << c.name;
        EXPECT_FALSE(m_events.back().replaced) << c.name;
        EXPECT_TRUE(m_events.back().running) << c.name;
        EXPECT_FALSE(m_runner.IsRunning()) << c.name;
    }
}

TEST_F(RunnerTest, TextWithoutLineEndNeverBecomesAnEntireLine) {
    execute(script("abc.sh", "printf abc; sleep 0.2"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_TRUE(entireLines().empty()) << describe(m_events);
    expectBeginningsArePrefixes();
    // Once after its read (while the process still runs) and once more at the end.
    ASSERT_GE(m_events.size(), 3u) << describe(m_events);
    const Event& afterRead = m_events[m_events.size() - 3];
    const Event& atEnd = m_events[m_events.size() - 2];
    EXPECT_EQ(afterRead.type, otBeginningOfLine);
    EXPECT_EQ(afterRead.text, "abc");
    EXPECT_EQ(atEnd.type, otBeginningOfLine);
    EXPECT_EQ(atEnd.text, "abc");
}

// A line of a megabyte arrives as its first 64 KiB: handed out as a beginning while it grows up to them,
// not again at every read after, then entire; the line after it is the tool's own.
TEST_F(RunnerTest, MegabyteLineArrivesCutAtItsCap) {
    const std::size_t cap = kodra::LineCutter::kMostLineBytes;
    execute(script("long.sh", "head -c 1048576 /dev/zero | tr '\\000' x; echo; echo after"));
    ASSERT_TRUE(waitForTerminated(1));
    const std::vector<std::string> lines = entireLines();
    ASSERT_EQ(lines.size(), 2u) << describe(m_events);
    EXPECT_TRUE(lines[0] == std::string(cap, 'x')) << lines[0].size() << " bytes";
    EXPECT_EQ(lines[1], "after");
    expectBeginningsArePrefixes();
    for (std::size_t i = 0; i < m_events.size() && m_events[i].type == otBeginningOfLine; ++i) {
        EXPECT_LE(m_events[i].text.size(), cap) << "event " << i;
        if (i > 0) {
            EXPECT_GT(m_events[i].text.size(), m_events[i - 1].text.size()) << "event " << i;
        }
    }
}

TEST_F(RunnerTest, ExitStatusIsReported) {
    struct Case {
        const char* body;
        uint32_t exitCode;
    };
    const std::vector<Case> cases = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}};
    for (const Case& c : cases) {
        m_events.clear();
        execute(script("exit.sh", c.body));
        ASSERT_TRUE(waitForTerminated(1)) << c.body;
        EXPECT_EQ(m_events.back().exitCode, c.exitCode) << c.body;
    }
}

// A run of several lines (a file's runs of the tool): one after another while each exits with 0 or 1, every
// line of theirs delivered, one terminated event with the end of the last that ran.
TEST_F(RunnerTest, ExecuteLinesRunsThemOneAfterAnother) {
    const struct {
        std::vector<std::string> bodies;
        std::vector<std::string> lines;
        uint32_t exitCode;
    } cases[] = {
        {{"echo a; exit 1", "echo b", "echo c; exit 1"}, {"a", "b", "c"}, 1},
        {{"echo a", "echo b; exit 2", "echo c"}, {"a", "b"}, 2},
    };
    for (const auto& c : cases) {
        m_events.clear();
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < c.bodies.size(); ++i)
            lines.push_back(script("part" + std::to_string(i) + ".sh", c.bodies[i]));
        m_runner.ExecuteLines(lines);
        ++m_started;
        ASSERT_TRUE(waitForTerminated(1)) << describe(m_events);
        EXPECT_EQ(entireLines(), c.lines) << describe(m_events);
        EXPECT_EQ(terminatedCount(), 1) << describe(m_events);
        EXPECT_EQ(m_events.back().exitCode, c.exitCode) << describe(m_events);
    }
}

TEST_F(RunnerTest, ArgumentArrivesIntact) {
    const std::string argument =
        "a  b \"q\" 'x' $HOME `id` $(id) \\ \xc3\xa4\xc3\xb6\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac *";
    const std::string echo = script("args.sh", "printf '%s\\n' \"$#\" \"$1\" \"$2\"");
    execute(echo + " " + kodra::quoted(argument, kodra::PathStyle::Posix) + " " +
            kodra::quoted("", kodra::PathStyle::Posix));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"2", argument, ""})) << describe(m_events);
}

TEST_F(RunnerTest, EnvironmentIsPassedWhenSet) {
    const std::string show = script("env.sh", "echo \"${KODRA_ONE-unset}\" \"${HOME-unset}\"");
    m_runner.SetEnvironment({"KODRA_ONE=1"});
    execute(show);
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"1 unset"}));
}

TEST_F(RunnerTest, StandardInputStaysOpen) {
    // `read` only returns at end of input: the run must be going until it is stopped.
    execute(script("stdin.sh", "echo $$; read x; echo got-eof"));
    groupFromFirstLine();
    EXPECT_FALSE(spinUntil([this] { return terminatedCount() > 0; }, 300));
    m_runner.Stop();
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines().size(), 1u) << describe(m_events);
    EXPECT_EQ(m_events.back().exitCode, TDosCommand::kStoppedExitCode);
}

TEST_F(RunnerTest, ExecuteWhileRunningReplacesTheRun) {
    execute(script("slow.sh", "echo $$; sleep 100"));
    const pid_t oldGroup = groupFromFirstLine();
    m_events.clear();
    execute(script("fast.sh", "echo second"));
    ASSERT_TRUE(waitForTerminated(2));
    ASSERT_TRUE(spinUntil([this] { return !m_runner.IsRunning(); }));

    // The old run's end says 259 and "replaced"; the new run runs to its own end.
    std::vector<Event> oldEnd, newEnd;
    for (const Event& e : m_events) {
        EXPECT_TRUE(e.running) << "IsRunning false at " << e << ": " << describe(m_events);
        if (e.kind == Event::Terminated) (e.replaced ? oldEnd : newEnd).push_back(e);
    }
    ASSERT_EQ(oldEnd.size(), 1u) << describe(m_events);
    ASSERT_EQ(newEnd.size(), 1u) << describe(m_events);
    EXPECT_EQ(oldEnd[0].exitCode, TDosCommand::kStoppedExitCode);
    EXPECT_EQ(newEnd[0].exitCode, 0u);
    EXPECT_EQ(entireLines(), std::vector<std::string>{"second"});
    EXPECT_TRUE(spinUntil([&] { return liveProcessesInGroup(oldGroup) == 0; }));
}

// The window's terminated handler ends with "if IsRunning, Stop": for a replaced run's end it must
// not reach the newer run, and a Stop there must not end it.
TEST_F(RunnerTest, ReplacedRunsEndDoesNotStopTheNewerRun) {
    m_onTerminated = [this](uint32_t) {
        if (!m_runner.TerminatedRunWasReplaced() && m_runner.IsRunning()) m_runner.Stop();
    };
    execute(script("slow.sh", "echo $$; sleep 100"));
    groupFromFirstLine();
    m_events.clear();
    execute(script("newer.sh", "sleep 0.3; echo newer-done"));
    ASSERT_TRUE(waitForTerminated(2));
    EXPECT_EQ(entireLines(), std::vector<std::string>{"newer-done"}) << describe(m_events);
    EXPECT_EQ(m_events.back().exitCode, 0u);
    EXPECT_FALSE(m_runner.IsRunning());
}

TEST_F(RunnerTest, StopWithoutRunDoesNothing) {
    m_runner.Stop();
    EXPECT_FALSE(m_runner.IsRunning());
    execute(script("one.sh", "echo one"));
    ASSERT_TRUE(waitForTerminated(1));
    m_runner.Stop();  // after the end: nothing to stop either
    execute(script("two.sh", "echo two"));
    ASSERT_TRUE(waitForTerminated(2));
    EXPECT_EQ(terminatedCount(), 2) << describe(m_events);
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(RunnerTest, StopInsideTerminatedHandlerOnlyReleases) {
    std::vector<bool> running;
    m_onTerminated = [&](uint32_t) {
        running.push_back(m_runner.IsRunning());
        if (m_runner.IsRunning()) m_runner.Stop();
        running.push_back(m_runner.IsRunning());
    };
    execute(script("hi.sh", "echo hi"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_events.back().exitCode, 0u);
    // A later run shows that no second event of the first one was pending.
    m_onTerminated = nullptr;
    execute(script("next.sh", "echo next"));
    ASSERT_TRUE(waitForTerminated(2));
    EXPECT_EQ(terminatedCount(), 2) << describe(m_events);
}

TEST_F(RunnerTest, ExecuteInsideTerminatedHandlerStartsTheNextRun) {
    const std::string second = script("second.sh", "echo second");
    m_onTerminated = [&](uint32_t) {
        m_onTerminated = nullptr;
        m_runner.CommandLine = second;
        m_runner.Execute();
        ++m_started;
    };
    execute(script("first.sh", "echo first"));
    ASSERT_TRUE(waitForTerminated(2));
    ASSERT_TRUE(spinUntil([this] { return !m_runner.IsRunning(); }));
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(terminatedCount(), 2) << describe(m_events);
}

TEST_F(RunnerTest, StopEndsTheWholeProcessGroup) {
    const QString termFile = m_dir.filePath("got-term");
    const std::string quotedTermFile = kodra::quoted(termFile.toStdString(), kodra::PathStyle::Posix);
    // The grandchild says when its trap is set: a SIGTERM before that would end it without a note.
    const QString readyFile = m_dir.filePath("trap-set");
    const std::string quotedReadyFile = kodra::quoted(readyFile.toStdString(), kodra::PathStyle::Posix);
    struct Case {
        const char* name;
        std::string body;
        bool grandchildGetsTerm;
    };
    const std::vector<Case> cases = {
        // The grandchild notes SIGTERM: it must come to the whole group, not to the script alone.
        {"SIGTERM to the group",
         "sh -c 'trap \"echo term > " + quotedTermFile + "; exit 0\" TERM; : > " + quotedReadyFile +
             "; while :; do sleep 0.05; done' & " + "echo $$; wait",
         true},
        // Ignored SIGTERM (inherited by the grandchild): only the SIGKILL after the grace time ends it.
        {"SIGTERM ignored", "trap '' TERM; sleep 100 & echo $$; wait; echo woke", false},
    };
    for (const Case& c : cases) {
        m_events.clear();
        QFile::remove(termFile);
        QFile::remove(readyFile);
        execute(script("tree.sh", c.body));
        const pid_t group = groupFromFirstLine();
        ASSERT_GT(group, 0);
        ASSERT_TRUE(spinUntil([&] { return liveProcessesInGroup(group) >= 2; })) << c.name;
        if (c.grandchildGetsTerm) {
            ASSERT_TRUE(spinUntil([&] { return QFile::exists(readyFile); })) << c.name;
        }
        const int alive = liveProcessesInGroup(group);
        m_runner.Stop();
        EXPECT_FALSE(m_runner.IsRunning());
        if (!c.grandchildGetsTerm) {
            // Stop returns without waiting for the tree: with SIGTERM ignored nothing of the group can end
            // before the SIGKILL, which is due after the grace time, from the event loop that hasn't run yet.
            EXPECT_EQ(liveProcessesInGroup(group), alive) << c.name << ": Stop waited for the tree to end";
        }
        ASSERT_TRUE(waitForTerminated(1)) << c.name;
        EXPECT_EQ(m_events.back().exitCode, TDosCommand::kStoppedExitCode) << c.name;
        EXPECT_EQ(entireLines().size(), 1u) << c.name << ": " << describe(m_events);
        EXPECT_TRUE(spinUntil([&] { return liveProcessesInGroup(group) == 0; })) << c.name;
        if (c.grandchildGetsTerm) {
            QFile file(termFile);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "term\n") << c.name;
        }
    }
}

TEST_F(RunnerTest, StoppedRunDeliversNoMoreText) {
    // Stop from inside the line handler: the rest of the output, already written, is dropped.
    m_onLine = [this](const std::string& line, TOutputType type) {
        if (type == otEntireLine && line == "2") m_runner.Stop();
    };
    execute(script("many.sh", "for i in 1 2 3 4 5; do echo $i; done; printf tail; sleep 100"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"1", "2"})) << describe(m_events);
    EXPECT_EQ(m_events.back().kind, Event::Terminated);
    EXPECT_EQ(m_events.back().exitCode, TDosCommand::kStoppedExitCode);
}

TEST_F(RunnerTest, EmptyCommandLineDoesNothing) {
    m_runner.CommandLine.clear();
    m_runner.Execute();
    EXPECT_FALSE(m_runner.IsRunning());

    // Also with a run going: it goes on.
    execute(script("going.sh", "echo $$; sleep 0.3; echo end"));
    m_runner.CommandLine.clear();
    m_runner.Execute();
    EXPECT_TRUE(m_runner.IsRunning());
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(terminatedCount(), 1);
    EXPECT_EQ(m_events.back().exitCode, 0u);
    EXPECT_EQ(entireLines().back(), "end");
}

TEST_F(RunnerTest, RunThatCannotStartReportsEndThenError) {
    const QString notExecutable = m_dir.filePath("plain.txt");
    {
        QFile file(notExecutable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("echo never\n");
    }
    const std::vector<std::string> commandLines = {
        "/nonexistent/mkvextract chapters \"/x.mkv\"",
        "kodra-no-such-tool-anywhere --version",
        "\"" + notExecutable.toStdString() + "\"",
        "\"" + m_dir.path().toStdString() + "\" a-folder",
        "\"/bin/echo unterminated",
        "   ",
        "\"\" empty-program",
    };
    for (const std::string& commandLine : commandLines) {
        m_events.clear();
        execute(commandLine);
        ASSERT_TRUE(spinUntil([this] { return m_events.size() >= 2; })) << commandLine;
        ASSERT_EQ(m_events.size(), 2u) << commandLine << ": " << describe(m_events);
        EXPECT_EQ(m_events[0].kind, Event::Terminated) << commandLine;
        EXPECT_EQ(m_events[0].exitCode, TDosCommand::kNotStartedExitCode) << commandLine;
        EXPECT_TRUE(m_events[0].running) << commandLine;
        EXPECT_EQ(m_events[1].kind, Event::StartError) << commandLine;
        EXPECT_EQ(m_events[1].text, commandLine + " doesn't exist.");
        EXPECT_FALSE(m_runner.IsRunning()) << commandLine;
    }
}

TEST_F(RunnerTest, ReplacedRunThatCannotStartShowsNoError) {
    execute("/nonexistent/first");
    execute(script("ok.sh", "echo ok"));
    ASSERT_TRUE(waitForTerminated(2));
    ASSERT_TRUE(spinUntil([this] { return !m_runner.IsRunning(); }));
    for (const Event& e : m_events) EXPECT_NE(e.kind, Event::StartError) << describe(m_events);
    EXPECT_EQ(entireLines(), std::vector<std::string>{"ok"});
}

TEST_F(RunnerTest, ExceptionInLineHandlerDropsOnlyThatLine) {
    m_onLine = [](const std::string& line, TOutputType) {
        if (line == "b") throw std::runtime_error("handler failed");
    };
    execute(script("abc.sh", "echo a; echo b; echo c"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m_events.back().exitCode, 0u);
}

// A line handler that opens a modal dialog runs the event loop: meanwhile nothing more of the same
// run may reach it, and afterwards the rest comes in order.
TEST_F(RunnerTest, HandlerWithNestedEventLoopGetsLinesOneAtATime) {
    int depth = 0;
    bool reentered = false;
    bool nestedDone = false;
    m_onLine = [&](const std::string& line, TOutputType type) {
        if (depth > 0) reentered = true;
        if (type != otEntireLine || line != "1") return;
        ++depth;
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        --depth;
        nestedDone = true;
    };
    execute(script("seq.sh", "echo 1; sleep 0.1; echo 2; echo 3"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_TRUE(nestedDone);
    EXPECT_FALSE(reentered) << describe(m_events);
    EXPECT_EQ(entireLines(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(RunnerTest, LeavesNoDescriptorNoZombieAndLeaksNoDescriptorToTheTool) {
    // A descriptor of the program's without close-on-exec must not reach the tool.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    const int before = openDescriptorCount();

    execute(script("fd.sh", "test -e /proc/$$/fd/" + std::to_string(leaked) + " && echo inherited || echo clean"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(entireLines(), std::vector<std::string>{"clean"});

    m_events.clear();
    execute(script("slow.sh", "echo $$; sleep 100"));  // stopped
    groupFromFirstLine();
    m_runner.Stop();
    execute("/nonexistent/tool");              // can't start
    execute(script("slow2.sh", "sleep 100"));  // replaced at once
    execute(script("quick.sh", "echo quick"));
    ASSERT_TRUE(waitForTerminated(4));
    ASSERT_TRUE(spinUntil([this] { return !m_runner.IsRunning(); }));

    EXPECT_TRUE(spinUntil([&] { return openDescriptorCount() == before; }, 3000))
        << openDescriptors().join(' ').toStdString() << "; " << before << " before";
    EXPECT_TRUE(spinUntil([] { return zombieChildren() == 0; }, 3000)) << zombieChildren() << " zombies";
    ::close(leaked);
}

// The tool's end is its own, whatever it left behind holding its output: the end comes a while after the last
// line, while the process it started still runs (and writes nothing), and that one's later output is not the
// run's.
TEST_F(RunnerTest, EndComesWhileSomethingItStartedHoldsTheOutput) {
    execute(script("holder.sh", "(sleep 1000; echo late) & echo $!; sleep 0.2"));
    ASSERT_TRUE(waitForTerminated(1));
    EXPECT_EQ(m_events.back().exitCode, 0u) << describe(m_events);
    const std::vector<std::string> lines = entireLines();
    ASSERT_EQ(lines.size(), 1u) << describe(m_events);
    ::kill(static_cast<pid_t>(std::stol(lines[0])), SIGKILL);
}

// A job has a runner per file, most of them waiting or done at any time: a runner holds descriptors only
// while it has a run or a stopped tree, so that many of them exhaust nothing.
TEST(TDosCommandResources, IdleRunnersHoldNoDescriptor) {
    const int before = openDescriptorCount();
    std::vector<std::unique_ptr<TDosCommand>> runners(64);
    int ended = 0;
    for (auto& runner : runners) {
        runner = std::make_unique<TDosCommand>();
        runner->OnTerminated = [&ended](TDosCommand*, uint32_t) { ++ended; };
    }
    EXPECT_EQ(openDescriptorCount(), before);
    for (std::size_t i = 0; i < runners.size(); ++i) {
        runners[i]->CommandLine = "/bin/sh -c " + kodra::quoted("echo " + std::to_string(i), kodra::PathStyle::Posix);
        runners[i]->Execute();
        if (i % 2 == 1) runners[i]->Stop();
    }
    ASSERT_TRUE(spinUntil([&] { return ended == static_cast<int>(runners.size()); }));
    EXPECT_TRUE(spinUntil([&] { return openDescriptorCount() == before; }))
        << openDescriptors().join(' ').toStdString() << "; " << before << " before";
}

// How each run of the table both runners share ended, as the window's job reads it inside OnTerminated: a
// runner per case, all at once.
TEST(TDosCommandEnds, HowARunEnded) {
    using kodra::test::RunEndCase;
    const std::vector<RunEndCase> cases = kodra::test::runEndCases();
    std::vector<std::unique_ptr<TDosCommand>> runners;
    std::vector<std::vector<kodra::RunEnd>> ends(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto runner = std::make_unique<TDosCommand>();
        runner->SetEnvironment({"PATH=/usr/bin:/bin"});
        runner->OnNewLine = [&cases, i](TDosCommand* sender, const std::string&, TOutputType type) {
            if (type == otEntireLine && cases[i].stop == RunEndCase::Stop::AtItsFirstLine) sender->Stop();
        };
        runner->OnTerminated = [&ends, i](TDosCommand* sender, uint32_t) {
            ends[i].push_back(kodra::terminatedRunEnd(*sender));
        };
        runner->CommandLine = cases[i].commandLine;
        runner->Execute();
        if (cases[i].stop == RunEndCase::Stop::RightAfterTheStart) runner->Stop();
        runners.push_back(std::move(runner));
    }
    EXPECT_TRUE(
        spinUntil([&] { return std::all_of(ends.begin(), ends.end(), [](const auto& e) { return !e.empty(); }); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(ends[i].size(), 1u);
        kodra::test::expectEnd(ends[i][0], cases[i]);
    }
}

}  // namespace
