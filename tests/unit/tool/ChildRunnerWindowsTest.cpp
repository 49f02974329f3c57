// The runner without Qt on Windows, on real processes: the test program stands in for the job file's
// parts (KODRA_TEST_CHILD is TestChild.exe; TestChild.cpp says what it does).
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/PathRules.h"
#include "tool/ChildRunner.h"

using namespace kodra;

namespace {

const std::string kChild = quoted(KODRA_TEST_CHILD, PathStyle::Windows);

struct Seen {
    std::vector<std::string> lines;
    std::vector<RunEnd> ends;
};

std::map<std::size_t, Seen> runAll(const std::vector<std::string>& lines,
                                   const std::function<void(ChildRunner&, const RunEvent&)>& onLine = {}) {
    ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{lines[file]}; }, {});
    for (std::size_t i = 0; i < lines.size(); ++i) runner.start(i);
    std::map<std::size_t, Seen> seen;
    while (!runner.idle()) {
        for (const RunEvent& event : runner.wait(100)) {
            if (event.kind == RunEvent::Kind::Ended) {
                seen[event.file].ends.push_back(event.end);
            } else if (event.whole) {
                seen[event.file].lines.push_back(event.text);
                if (onLine) onLine(runner, event);
            }
        }
    }
    return seen;
}

}  // namespace

// Both streams in the order written, each file's own, one end each with its exit code.
TEST(ChildRunnerWindows, LinesAndEndsOfSeveralAtOnce) {
    const auto seen = runAll({kChild + " lines 50", kChild + " exit 3", kChild + " lines 50"});
    std::vector<std::string> expected;
    for (int i = 1; i <= 50; ++i)
        expected.insert(expected.end(), {"out " + std::to_string(i), "err " + std::to_string(i)});
    for (std::size_t file : {0u, 2u}) {
        EXPECT_EQ(seen.at(file).lines, expected);
        ASSERT_EQ(seen.at(file).ends.size(), 1u);
        EXPECT_EQ(seen.at(file).ends[0].status, 0u);
    }
    ASSERT_EQ(seen.at(1).ends.size(), 1u);
    EXPECT_EQ(seen.at(1).ends[0].status, 3u);
}

// A file's part of several lines (its runs of the tool, started directly): each starts once the one before has
// ended with 0 or 1; the first that exits with 2 or more, or can't start, ends the part with its end.
TEST(ChildRunnerWindows, AFilesLinesOneAfterAnother) {
    const std::string missing = "\"C:\\nonexistent\\mkvextract.exe\" x";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> printed;
        uint32_t status;
        bool notStarted;
    } cases[] = {
        {"every line, warnings only between",
         {kChild + " exit 1", kChild + " lines 1", kChild + " exit 1"},
         {"out 1", "err 1"},
         1,
         false},
        {"a failure ends the part",
         {kChild + " lines 1", kChild + " exit 2", kChild + " lines 1"},
         {"out 1", "err 1"},
         2,
         false},
        {"a later line that can't start", {kChild + " lines 1", missing}, {"out 1", "err 1"}, 127, true},
    };
    ChildRunner runner([&](std::size_t file) { return cases[file].lines; }, {});
    for (std::size_t i = 0; i < std::size(cases); ++i) runner.start(i);
    std::map<std::size_t, Seen> seen;
    while (!runner.idle()) {
        for (const RunEvent& event : runner.wait(100)) {
            if (event.kind == RunEvent::Kind::Ended)
                seen[event.file].ends.push_back(event.end);
            else if (event.whole)
                seen[event.file].lines.push_back(event.text);
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i].lines, cases[i].printed);
        ASSERT_EQ(seen[i].ends.size(), 1u);
        EXPECT_EQ(seen[i].ends[0].status, cases[i].status);
        EXPECT_EQ(seen[i].ends[0].notStarted, cases[i].notStarted);
    }
}

// A line that can't be started is reported by wait, never from inside start.
TEST(ChildRunnerWindows, NotStarted) {
    for (const std::string& line : {std::string(" "), std::string("\"C:\\nonexistent\\tool.exe\" 1")}) {
        ChildRunner runner([&](std::size_t) { return std::vector<std::string>{line}; }, {});
        runner.start(2);
        const std::vector<RunEvent> events = runner.wait(0);
        ASSERT_EQ(events.size(), 1u) << line;
        EXPECT_EQ(events[0].file, 2u);
        EXPECT_TRUE(events[0].end.notStarted) << line;
        EXPECT_TRUE(runner.idle());
    }
}

// Stop ends the whole tree: every process that printed its id has ended once the runner is idle.
TEST(ChildRunnerWindows, StopLeavesNoProcess) {
    std::vector<HANDLE> processes;
    const auto seen = runAll({kChild + " tree 3"}, [&](ChildRunner& runner, const RunEvent& event) {
        if (event.text.rfind("pid ", 0) != 0) return;
        const DWORD pid = std::stoul(event.text.substr(4));
        processes.push_back(::OpenProcess(SYNCHRONIZE, FALSE, pid));
        if (processes.size() == 3) runner.stop(0);
    });
    ASSERT_EQ(processes.size(), 3u);
    ASSERT_EQ(seen.at(0).ends.size(), 1u);
    EXPECT_TRUE(seen.at(0).ends[0].stopped);
    for (HANDLE h : processes) {
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(::WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        ::CloseHandle(h);
    }
}

// The window's way of waiting: nothing but the ready event and dueInMs until the runner is idle, each event
// taken by wait(0), as its event loop does it. Lines and ends come so, and so does the end of a line that
// can't start (dueInMs 0: no reader signals it).
TEST(ChildRunnerWindows, DrivenByItsReadyEvent) {
    const std::vector<std::string> lines = {kChild + " lines 50", kChild + " exit 3", " "};
    ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{lines[file]}; });
    for (std::size_t i = 0; i < lines.size(); ++i) runner.start(i);
    std::map<std::size_t, Seen> seen;
    while (!runner.idle()) {
        const int due = runner.dueInMs();
        ::WaitForSingleObject(runner.readyEvent(), due < 0 ? INFINITE : static_cast<DWORD>(due));
        for (const RunEvent& event : runner.wait(0)) {
            if (event.kind == RunEvent::Kind::Ended)
                seen[event.file].ends.push_back(event.end);
            else if (event.whole)
                seen[event.file].lines.push_back(event.text);
        }
    }
    EXPECT_EQ(seen[0].lines.size(), 100u);
    ASSERT_EQ(seen[0].ends.size(), 1u);
    EXPECT_EQ(seen[0].ends[0].status, 0u);
    ASSERT_EQ(seen[1].ends.size(), 1u);
    EXPECT_EQ(seen[1].ends[0].status, 3u);
    ASSERT_EQ(seen[2].ends.size(), 1u);
    EXPECT_TRUE(seen[2].ends[0].notStarted);
}

// The window's runner: the program's own environment until setEnvironment, then exactly what that gave.
TEST(ChildRunnerWindows, EnvironmentOfTheWindowsRuns) {
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KODRA_OWN", L"own"));
    const struct {
        const char* what;
        std::vector<std::string> environment;  // empty: setEnvironment not called
        std::vector<std::string> lines;
    } cases[] = {
        {"the program's own environment", {}, {"own", "unset"}},
        {"exactly the environment set", {"KODRA_SET=set \xc3\xa4"}, {"unset", "set \xc3\xa4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> commands = {kChild + " env KODRA_OWN", kChild + " env KODRA_SET"};
        ChildRunner runner([&](std::size_t file) { return std::vector<std::string>{commands[file]}; });
        if (!c.environment.empty()) runner.setEnvironment(c.environment);
        for (std::size_t i = 0; i < commands.size(); ++i) runner.start(i);
        std::map<std::size_t, std::string> printed;
        while (!runner.idle())
            for (const RunEvent& event : runner.wait(100))
                if (event.kind == RunEvent::Kind::Line && event.whole) printed[event.file] = event.text;
        EXPECT_EQ(printed[0], c.lines[0]);
        EXPECT_EQ(printed[1], c.lines[1]);
    }
    ::SetEnvironmentVariableW(L"KODRA_OWN", nullptr);
}
