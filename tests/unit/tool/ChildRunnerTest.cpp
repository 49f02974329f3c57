// The runner without Qt on real processes: small /bin/sh scripts, each a file's part of a job, driven
// through wait() as kodra-extract drives it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "RunEndCases.h"
#include "common/PathRules.h"
#include "tool/ChildRunner.h"
#include "tool/LineCutter.h"

using namespace kodra;

namespace {

// What one file's run gave: its whole lines, the last unfinished one, its ends; and every line handed out,
// whole or not, by its size.
struct Seen {
    std::vector<std::string> lines;
    std::string partial;
    std::vector<RunEnd> ends;
    std::vector<std::pair<bool, std::size_t>> pieces;
};

std::string shell(const std::string& script) {
    return "/bin/sh -c " + quoted(script, PathStyle::Posix);
}

// Runs the scripts, file i the i-th, and waits until the runner is idle; onLine may act on a line.
std::map<std::size_t, Seen> runAll(const std::vector<std::string>& scripts, const std::vector<std::string>& env = {},
                                   const std::function<void(ChildRunner&, const RunEvent&)>& onLine = {}) {
    ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{scripts[file]}; },
                       env.empty() ? std::vector<std::string>{"PATH=/usr/bin:/bin"} : env);
    for (std::size_t i = 0; i < scripts.size(); ++i) runner.start(i);
    std::map<std::size_t, Seen> seen;
    while (!runner.idle()) {
        for (const RunEvent& event : runner.wait(100)) {
            Seen& s = seen[event.file];
            if (event.kind == RunEvent::Kind::Ended) {
                s.ends.push_back(event.end);
            } else if (event.whole) {
                s.lines.push_back(event.text);
                s.partial.clear();
                s.pieces.emplace_back(true, event.text.size());
                if (onLine) onLine(runner, event);
            } else {
                s.partial = event.text;
                s.pieces.emplace_back(false, event.text.size());
            }
        }
    }
    return seen;
}

// The state and group of a process from /proc/PID/stat ("1585 (sh) S 1584 1585 ..."); a zombie counts as
// gone: it runs nothing, and where the system's first process doesn't reap orphans it stays for good.
bool running(const std::string& pid, pid_t* group = nullptr) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    char state = 0;
    int parent = 0, pgrp = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d %d", &state, &parent, &pgrp) != 3) return false;
    if (group) *group = pgrp;
    return state != 'Z' && state != 'X';
}

bool groupGone(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        pid_t pgrp = 0;
        if (name.find_first_not_of("0123456789") == std::string::npos && running(name, &pgrp) && pgrp == group)
            return false;
    }
    return true;
}

}  // namespace

// Lines in the order written, both streams through one pipe; the end's status; what the child gets.
TEST(ChildRunner, LinesAndEnds) {
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> lines;
        std::string partial;
        uint32_t status;
    } cases[] = {
        {"lines, CR LF, an unfinished last one",
         "printf 'a\\nb\\r\\nProgress: 5%%\\rc'",
         {"a", "b", "Progress: 5%"},
         "c",
         0},
        {"both streams in the order written",
         "echo out; echo err >&2; echo out2; exit 3",
         {"out", "err", "out2"},
         "",
         3},
        {"ended by a signal", "echo x; kill -9 $$", {"x"}, "", 137},
        {"standard input is empty", "cat; echo done", {"done"}, "", 0},
        {"the environment given, and only it", "echo \"$KODRA_SEEN\" \"${HOME:-no home}\"", {"given no home"}, "", 0},
        {"no descriptor of the program's",
         "for fd in 3 4 5 6 7 8 9; do if { true >&$fd; } 2>/dev/null; then echo $fd; fi; done; echo checked",
         {"checked"},
         "",
         0},
        {"signals the program ignores are the defaults again",
         "grep SigIgn /proc/$$/status",
         {"SigIgn:\t0000000000000000"},
         "",
         0},
    };
    ::signal(SIGPIPE, SIG_IGN);  // as kodra-extract does
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seen = runAll({shell(c.script)}, {"PATH=/usr/bin:/bin", "KODRA_SEEN=given"});
        ASSERT_EQ(seen.count(0), 1u);
        const Seen& s = seen.at(0);
        EXPECT_EQ(s.lines, c.lines);
        EXPECT_EQ(s.partial, c.partial);
        ASSERT_EQ(s.ends.size(), 1u);
        EXPECT_EQ(s.ends[0].status, c.status);
        EXPECT_FALSE(s.ends[0].stopped || s.ends[0].notStarted);
    }
    ::signal(SIGPIPE, SIG_DFL);
}

// A line of a megabyte comes as its first 64 KiB, handed out as unfinished once it has reached them and not
// again at every read; the line after it is whole.
TEST(ChildRunner, ALongLineIsCutAtItsCap) {
    const std::size_t cap = kodra::LineCutter::kMostLineBytes;
    const auto seen = runAll({shell("head -c 1048576 /dev/zero | tr '\\000' x; echo; echo after")});
    const Seen& s = seen.at(0);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_TRUE(s.lines[0] == std::string(cap, 'x')) << s.lines[0].size() << " bytes";
    EXPECT_EQ(s.lines[1], "after");
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.ends[0].status, 0u);
    // Before the long line's end: beginnings that grow, up to the cap and no further.
    for (std::size_t i = 0; i < s.pieces.size() && !s.pieces[i].first; ++i) {
        EXPECT_LE(s.pieces[i].second, cap) << "piece " << i;
        if (i > 0) {
            EXPECT_GT(s.pieces[i].second, s.pieces[i - 1].second) << "piece " << i;
        }
    }
}

// How each run of the table both runners share ended, all of them at once.
TEST(ChildRunner, HowARunEnded) {
    using test::RunEndCase;
    const std::vector<RunEndCase> cases = test::runEndCases();
    ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{cases[file].commandLine}; },
                       {"PATH=/usr/bin:/bin"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        runner.start(i);
        if (cases[i].stop == RunEndCase::Stop::RightAfterTheStart) runner.stop(i);
    }
    std::vector<std::vector<RunEnd>> ends(cases.size());
    while (!runner.idle()) {
        for (const RunEvent& event : runner.wait(100)) {
            if (event.kind == RunEvent::Kind::Ended)
                ends[event.file].push_back(event.end);
            else if (event.whole && cases[event.file].stop == RunEndCase::Stop::AtItsFirstLine)
                runner.stop(event.file);
        }
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(ends[i].size(), 1u);
        test::expectEnd(ends[i][0], cases[i]);
    }
}

// A file's part of several lines: each starts once the one before has ended by itself with 0 or 1; the first
// that exits with 2 or more, can't start, or is stopped ends the part, and the part has that one end.
TEST(ChildRunner, AFilesLinesOneAfterAnother) {
    const std::string missing = "/nonexistent/tool 1";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool stopAtFirstLine;
        std::vector<std::string> printed;
        uint32_t status;
        bool notStarted;
        bool stopped;
    } cases[] = {
        {"every line, warnings only between",
         {shell("echo a; exit 1"), shell("echo b"), shell("echo c")},
         false,
         {"a", "b", "c"},
         0,
         false,
         false},
        {"the end of the last", {shell("echo a"), shell("echo b; exit 1")}, false, {"a", "b"}, 1, false, false},
        {"a failure ends the part", {shell("echo a; exit 2"), shell("echo b")}, false, {"a"}, 2, false, false},
        {"so does a signal", {shell("echo a; kill -9 $$"), shell("echo b")}, false, {"a"}, 137, false, false},
        {"a first line that can't start", {missing, shell("echo b")}, false, {}, 127, true, false},
        {"a later line that can't start", {shell("echo a"), missing}, false, {"a"}, 127, true, false},
        {"a stop: no further line", {shell("echo a; exec sleep 1000"), shell("echo b")}, true, {"a"}, 143, false, true},
    };
    ChildRunner runner([&](std::size_t file) { return cases[file].lines; }, {"PATH=/usr/bin:/bin"});
    for (std::size_t i = 0; i < std::size(cases); ++i) runner.start(i);
    std::map<std::size_t, Seen> seen;
    while (!runner.idle()) {
        for (const RunEvent& event : runner.wait(100)) {
            if (event.kind == RunEvent::Kind::Ended) {
                seen[event.file].ends.push_back(event.end);
            } else if (event.whole) {
                seen[event.file].lines.push_back(event.text);
                if (cases[event.file].stopAtFirstLine) runner.stop(event.file);
            }
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(seen[i].lines, c.printed);
        ASSERT_EQ(seen[i].ends.size(), 1u);
        EXPECT_EQ(seen[i].ends[0].status, c.status);
        EXPECT_EQ(seen[i].ends[0].notStarted, c.notStarted);
        EXPECT_EQ(seen[i].ends[0].stopped, c.stopped);
        if (c.notStarted) {
            EXPECT_EQ(seen[i].ends[0].reason, missing + " doesn't exist.");
        }
    }
}

// A line that can't be started is reported by wait, never from inside start.
TEST(ChildRunner, NotStarted) {
    const std::string notProgram = testing::TempDir() + "kodra-not-a-program";
    std::FILE* f = std::fopen(notProgram.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const std::string& line : {std::string("/nonexistent/tool 1"), notProgram + " 1", std::string("\"open")}) {
        SCOPED_TRACE(line);
        ChildRunner runner([&](std::size_t) { return std::vector<std::string>{line}; }, {"PATH=/usr/bin:/bin"});
        runner.start(4);
        EXPECT_FALSE(runner.idle());
        const std::vector<RunEvent> events = runner.wait(0);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].file, 4u);
        EXPECT_EQ(events[0].kind, RunEvent::Kind::Ended);
        EXPECT_TRUE(events[0].end.notStarted);
        EXPECT_EQ(events[0].end.reason, line + " doesn't exist.");
        EXPECT_TRUE(runner.idle());
    }
}

// Several at once: each file's lines in its own order, one end each.
TEST(ChildRunner, SeveralAtOnce) {
    std::vector<std::string> scripts;
    for (int i = 0; i < 4; ++i)
        scripts.push_back(shell("i=0; while [ $i -lt 200 ]; do echo " + std::to_string(i) + ".$i; i=$((i+1)); done"));
    const auto seen = runAll(scripts);
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [file, s] : seen) {
        ASSERT_EQ(s.lines.size(), 200u);
        for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(s.lines[k], std::to_string(file) + "." + std::to_string(k));
        EXPECT_EQ(s.ends.size(), 1u);
    }
}

// Stop ends the whole tree, the child and what it started: at once when it heeds SIGTERM, by force after
// the grace when it doesn't, and at once by endAllNow. The runner is idle only when nothing of it is left.
TEST(ChildRunner, StopLeavesNoProcess) {
    const struct {
        const char* what;
        std::string script;
        bool endNow;
    } cases[] = {
        {"heeds SIGTERM", "sleep 1000 & echo $$ $!; wait", false},
        {"ignores SIGTERM", "trap '' TERM; sleep 1000 & echo $$ $!; while :; do wait; done", false},
        {"ignores SIGTERM, ended now", "trap '' TERM; sleep 1000 & echo $$ $!; while :; do wait; done", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pid_t group = 0, grandchild = 0;
        const auto seen = runAll({shell(c.script)}, {}, [&](ChildRunner& runner, const RunEvent& event) {
            std::sscanf(event.text.c_str(), "%d %d", &group, &grandchild);
            runner.stop(0);
            runner.stop(0);  // twice: one stop
            if (c.endNow) runner.endAllNow();
        });
        ASSERT_GT(group, 0);
        ASSERT_EQ(seen.at(0).ends.size(), 1u);
        EXPECT_TRUE(seen.at(0).ends[0].stopped);
        EXPECT_TRUE(groupGone(group));
        EXPECT_FALSE(running(std::to_string(grandchild)));
    }
}

// The runner turns idle only once nothing of a stopped tree is left, zombies awaiting their reaping included:
// the moment it is idle, no process of any group is there. Each tree's grandchild ignores SIGTERM, so only
// the forced end ends it, and the group outlives that forced end until the killed grandchild is reaped. The
// forced end comes after the grace, or at once from endAllNow (the last round, with no stop before it).
TEST(ChildRunner, IdleOnlyOnceTheGroupIsGone) {
    const std::string script = "sh -c \"trap '' TERM; echo ready; exec sleep 1000\" & echo $$; wait";
    const int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        const bool endAllNow = round == rounds - 1;
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t trees = 8;
        ChildRunner runner([&](std::size_t) { return std::vector<std::string>{shell(script)}; },
                           {"PATH=/usr/bin:/bin"});
        for (std::size_t i = 0; i < trees; ++i) runner.start(i);
        std::vector<pid_t> groups(trees, 0);
        std::vector<bool> ready(trees, false);
        std::size_t readyTrees = 0;
        while (!runner.idle()) {
            for (const RunEvent& event : runner.wait(100)) {
                if (event.kind != RunEvent::Kind::Line || !event.whole) continue;
                if (event.text == "ready")
                    ready[event.file] = true;
                else
                    groups[event.file] = static_cast<pid_t>(std::atol(event.text.c_str()));
                // Ended once the grandchild has its trap, whichever of the two lines comes first.
                if (!ready[event.file] || groups[event.file] <= 0) continue;
                if (!endAllNow)
                    runner.stop(event.file);
                else if (++readyTrees == trees)
                    runner.endAllNow();
            }
        }
        for (std::size_t i = 0; i < trees; ++i) {
            SCOPED_TRACE("tree " + std::to_string(i));
            ASSERT_GT(groups[i], 0);
            errno = 0;
            EXPECT_EQ(::kill(-groups[i], 0), -1);
            EXPECT_EQ(errno, ESRCH);
        }
    }
}

// Something the child started that holds the pipe open doesn't hold the run's end back; what it writes
// later is not the run's.
TEST(ChildRunner, AnEndWhileTheOutputIsHeldOpen) {
    pid_t holder = 0;
    const auto seen = runAll({shell("(sleep 1000; echo late) & echo $!")}, {},
                             [&](ChildRunner&, const RunEvent& e) { holder = std::atoi(e.text.c_str()); });
    ASSERT_GT(holder, 0);
    EXPECT_EQ(seen.at(0).lines.size(), 1u);
    ASSERT_EQ(seen.at(0).ends.size(), 1u);
    EXPECT_EQ(seen.at(0).ends[0].status, 0u);
    ::kill(holder, SIGKILL);
}

// wakeRunners ends a wait at once (a signal handler's call): a wait for a long time with nothing running.
TEST(ChildRunner, WokenFromASignalHandler) {
    ChildRunner runner([](std::size_t) { return std::vector<std::string>{shell("sleep 1000")}; },
                       {"PATH=/usr/bin:/bin"});
    runner.start(0);
    struct sigaction action {};
    action.sa_handler = [](int) { wakeRunners(); };
    ::sigaction(SIGUSR1, &action, nullptr);
    ::kill(::getpid(), SIGUSR1);
    EXPECT_TRUE(runner.wait(1000 * 1000 * 1000).empty());  // woken, not after the timeout
    runner.stop(0);
    while (!runner.idle()) runner.wait(100);
    ::signal(SIGUSR1, SIG_DFL);
}

namespace {

// The window's way of waiting: nothing but the ready descriptor and dueInMs until the runner is idle, each
// event taken by wait(0), as an event loop does it; the ends of the cases run all at once, and every whole
// line given to onLine.
std::vector<std::vector<RunEnd>> endsByReadiness(const std::vector<test::RunEndCase>& cases,
                                                 const std::function<void(ChildRunner&, const RunEvent&)>& onLine) {
    ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{cases[file].commandLine}; });
    runner.setEnvironment({"PATH=/usr/bin:/bin"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        runner.start(i);
        if (cases[i].stop == test::RunEndCase::Stop::RightAfterTheStart) runner.stop(i);
    }
    std::vector<std::vector<RunEnd>> ends(cases.size());
    while (!runner.idle()) {
        pollfd ready{runner.readyDescriptor(), POLLIN, 0};
        ::poll(&ready, 1, runner.dueInMs());
        for (const RunEvent& event : runner.wait(0)) {
            if (event.kind == RunEvent::Kind::Ended)
                ends[event.file].push_back(event.end);
            else if (event.whole)
                onLine(runner, event);
        }
    }
    return ends;
}

}  // namespace

// Every end of the table comes so: an end that start gave (dueInMs 0), the forced end of a tree that ignores
// SIGTERM (only the time shows when it is due), and the end of a child that outlives its last line by a
// while, with its output held open by what it started (no output shows that end).
TEST(ChildRunner, DrivenByItsReadyDescriptor) {
    using test::RunEndCase;
    const std::vector<RunEndCase> cases = test::runEndCases();
    const auto table = endsByReadiness(cases, [&](ChildRunner& runner, const RunEvent& event) {
        if (cases[event.file].stop == RunEndCase::Stop::AtItsFirstLine) runner.stop(event.file);
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(table[i].size(), 1u);
        test::expectEnd(table[i][0], cases[i]);
    }

    RunEndCase held;
    held.what = "an end while the output is held open";
    held.commandLine = shell("sleep 1000 & echo $!; sleep 0.2");
    held.stop = RunEndCase::Stop::Never;
    pid_t holder = 0;
    const auto alone = endsByReadiness({held}, [&](ChildRunner&, const RunEvent& event) {
        holder = static_cast<pid_t>(std::atol(event.text.c_str()));
    });
    ASSERT_GT(holder, 0);
    ::kill(holder, SIGKILL);
    ASSERT_EQ(alone[0].size(), 1u);
    test::expectEnd(alone[0][0], held);
}

// The window's runner: the program's own environment until setEnvironment, then exactly what that gave;
// standard input a pipe that stays open, so that a read of it waits (and cat, given a while, is ended by
// timeout: 124) where kodra-extract's runner gives the end of its input at once.
TEST(ChildRunner, TheWindowsRuns) {
    ::setenv("KODRA_OWN", "own", 1);
    const struct {
        const char* what;
        std::vector<std::string> environment;  // empty: setEnvironment not called
        std::string script;
        std::vector<std::string> lines;
    } cases[] = {
        {"the program's own environment", {}, "echo \"${KODRA_OWN-unset}\"", {"own"}},
        {"exactly the environment set",
         {"PATH=/usr/bin:/bin", "KODRA_SET=set"},
         "echo \"${KODRA_OWN-unset}\" \"${KODRA_SET-unset}\"",
         {"unset set"}},
        {"standard input held open", {}, "timeout 0.2 cat; echo $?", {"124"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildRunner runner([&](std::size_t) { return std::vector<std::string>{shell(c.script)}; });
        if (!c.environment.empty()) runner.setEnvironment(c.environment);
        runner.start(0);
        std::vector<std::string> lines;
        std::vector<RunEnd> ends;
        while (!runner.idle()) {
            for (const RunEvent& event : runner.wait(100)) {
                if (event.kind == RunEvent::Kind::Ended)
                    ends.push_back(event.end);
                else if (event.whole)
                    lines.push_back(event.text);
            }
        }
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].status, 0u);
    }
    ::unsetenv("KODRA_OWN");
}
