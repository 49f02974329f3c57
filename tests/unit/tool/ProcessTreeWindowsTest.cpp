// The Windows process tree without Qt, as the runner uses it: the whole command line to process
// creation, the child suspended until it is in the job, one pipe for both output streams, and a stop
// that ends the whole tree. KODRA_TEST_CHILD is TestChild.exe (TestChild.cpp says what it does).
#include "tool/ProcessTree.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/PathRules.h"
#include "common/Utf8Program.h"

namespace {

const std::string kChild = kodra::quoted(KODRA_TEST_CHILD, kodra::PathStyle::Windows);

// Reads lines "pid P" until `count` of them came (or the output ended); the ids in order.
std::vector<DWORD> readPids(kodra::PipedChild& child, std::size_t count, std::string& seen) {
    std::vector<DWORD> pids;
    std::string pending;
    char chunk[256];
    while (pids.size() < count) {
        const std::size_t got = child.read(chunk, sizeof chunk);
        if (got == 0) break;
        pending.append(chunk, got);
        seen.append(chunk, got);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.rfind("pid ", 0) == 0) pids.push_back(std::stoul(line.substr(4)));
        }
    }
    return pids;
}

std::string tempFolder() {
    wchar_t path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, path);
    return kodra::narrowed(path);
}

std::string writeBatch(const std::string& name, const std::string& text) {
    const std::string path = tempFolder() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ProcessTreeWindows, StopLeavesNoProcessOfTheTree) {
    struct Case {
        const char* name;
        std::string commandLine;
        std::size_t printers;  // processes that print their id
        std::size_t processes;
    };
    const std::vector<Case> cases = {
        {"three of the test program", kChild + " tree 3", 3, 3},
        // The wizard's case: the command interpreter runs the batch, the batch runs the tool, and
        // the tool has a child of its own.
        {"a batch, the tool under it and its child", writeBatch("kodra-tree.bat", "@" + kChild + " tree 2\r\n"), 2, 3},
    };
    for (const Case& c : cases) {
        kodra::ProcessTree tree;
        kodra::PipedChild child(tree, c.commandLine);
        ASSERT_TRUE(child.started()) << c.name;
        std::string output;
        const std::vector<DWORD> printed = readPids(child, c.printers, output);
        ASSERT_EQ(printed.size(), c.printers) << c.name << ": " << output;
        std::set<DWORD> pids(printed.begin(), printed.end());
        pids.insert(::GetProcessId(child.process()));  // the top of the tree, the interpreter for a batch
        ASSERT_EQ(pids.size(), c.processes) << c.name << ": " << output;
        // Handles taken before the stop: an id can't be reused while one is open.
        std::vector<HANDLE> processes;
        for (DWORD pid : pids) {
            const HANDLE h = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
            ASSERT_NE(h, nullptr) << c.name << ": pid " << pid;
            processes.push_back(h);
        }
        for (HANDLE h : processes) EXPECT_EQ(::WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << c.name;

        EXPECT_FALSE(tree.stop()) << c.name << ": nothing is left for later";
        // The output ends only once every process holding the pipe has gone.
        child.readAll();
        EXPECT_EQ(child.wait(), kodra::ProcessTree::kEndedExitCode) << c.name;
        for (HANDLE h : processes) {
            EXPECT_EQ(::WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << c.name;
            DWORD code = 0;
            ::GetExitCodeProcess(h, &code);
            EXPECT_EQ(code, kodra::ProcessTree::kEndedExitCode) << c.name;
            ::CloseHandle(h);
        }
    }
}

// The tree's job kills on close: whatever of it is left when the tree goes (the runner lets a tree go at its
// run's end, the system when the program ends in any way) ends with it, and nothing else is asked to end it.
TEST(ProcessTreeWindows, WhatIsLeftEndsWithTheTree) {
    std::vector<HANDLE> processes;
    {
        kodra::ProcessTree tree;
        kodra::PipedChild child(tree, kChild + " tree 3");
        ASSERT_TRUE(child.started());
        std::string output;
        for (DWORD pid : readPids(child, 3, output)) {
            const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
            ASSERT_NE(h, nullptr) << pid;
            processes.push_back(h);
        }
        ASSERT_EQ(processes.size(), 3u) << output;
        for (HANDLE h : processes) EXPECT_EQ(::WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    for (HANDLE h : processes) {
        EXPECT_EQ(::WaitForSingleObject(h, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
        ::CloseHandle(h);
    }
}

TEST(ProcessTreeWindows, ExitCodesArrive) {
    struct Case {
        std::string commandLine;
        uint32_t exitCode;
    };
    const std::vector<Case> cases = {
        {kChild + " exit 0", 0},
        {kChild + " exit 3", 3},
        {kChild + " exit 255", 255},
        {kChild + " exit 70000", 70000},
        // A batch gives the exit code of its last command: mkvextract's 2 must reach the runner.
        {writeBatch("kodra-exit.bat", "@" + kChild + " exit 0\r\n@" + kChild + " exit 2\r\n"), 2},
    };
    for (const Case& c : cases) {
        kodra::ProcessTree tree;
        kodra::PipedChild child(tree, c.commandLine);
        ASSERT_TRUE(child.started()) << c.commandLine;
        child.readAll();
        EXPECT_EQ(child.wait(), c.exitCode) << c.commandLine;
    }
}

TEST(ProcessTreeWindows, BothStreamsArriveInTheOrderWritten) {
    kodra::ProcessTree tree;
    kodra::PipedChild child(tree, kChild + " lines 200");
    ASSERT_TRUE(child.started());
    std::string expected;
    for (int i = 1; i <= 200; ++i) expected += "out " + std::to_string(i) + "\nerr " + std::to_string(i) + "\n";
    EXPECT_EQ(child.readAll(), expected);
    EXPECT_EQ(child.wait(), 0u);
}

TEST(ProcessTreeWindows, WholeCommandLineGoesToProcessCreation) {
    // Only a blank line names nothing; any other line is process creation's to judge.
    EXPECT_FALSE(kodra::planStart("", nullptr));
    EXPECT_FALSE(kodra::planStart(" \t ", nullptr));
    const std::string line = R"("C:\Program Files\MKVToolNix\mkvextract.exe" "D:\a b\100%.mkv" chapters -)";
    const auto plan = kodra::planStart(line, nullptr);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->commandLine, line);

    kodra::ProcessTree tree;
    kodra::PipedChild missing(tree, R"("C:\no such folder\mkvextract.exe" --version)");
    EXPECT_FALSE(missing.started());
}

}  // namespace
