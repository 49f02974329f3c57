#pragma once
// How a run ended, one table for both runners (ChildRunnerTest.cpp drives kodra-extract's, TDosCommandTest.cpp
// the window's): each case a /bin/sh command line, when the test asks the runner to stop it, and the end the
// runner must report for it. stopped: a stop was asked before the end was reported, however the run then
// ended; notStarted: the line could not be started, which a started program's exit status 127 is not.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include "common/PathRules.h"
#include "tool/JobRun.h"

namespace kodra::test {

struct RunEndCase {
    enum class Stop { Never, AtItsFirstLine, RightAfterTheStart };
    const char* what;
    std::string commandLine;
    Stop stop;
    RunEnd end;  // for a start that exec refuses, its reason is the program's name: the system words the rest
    bool execRefuses = false;
};

// The cases; writes the file that exec refuses into the tests' temporary folder.
inline std::vector<RunEndCase> runEndCases() {
    const auto sh = [](const std::string& script) { return "/bin/sh -c " + quoted(script, PathStyle::Posix); };
    const auto end = [](uint32_t status, bool stopped, bool notStarted, std::string reason) {
        RunEnd e;
        e.status = status;
        e.stopped = stopped;
        e.notStarted = notStarted;
        e.reason = std::move(reason);
        return e;
    };
    using Stop = RunEndCase::Stop;
    const std::string missing = "/nonexistent/kodra-tool --version";
    // An executable file that is no program: the line starts as far as exec, which refuses it.
    const std::string refused = testing::TempDir() + "kodra-exec-refuses";
    std::ofstream(refused, std::ios::binary) << "\177ELF, but no more";
    ::chmod(refused.c_str(), 0700);
    return {
        {"exit 0", sh("exit 0"), Stop::Never, end(0, false, false, "")},
        {"exit 3", sh("echo started; exit 3"), Stop::Never, end(3, false, false, "")},
        {"exit 127 of a started script", sh("exit 127"), Stop::Never, end(127, false, false, "")},
        {"killed by its own signal", sh("kill -9 $$"), Stop::Never, end(137, false, false, "")},
        {"stopped while running: ended by SIGTERM", sh("echo running; sleep 1000"), Stop::AtItsFirstLine,
         end(143, true, false, "")},
        {"stopped while running, SIGTERM ignored: killed after the grace", sh("trap '' TERM; echo running; sleep 1000"),
         Stop::AtItsFirstLine, end(137, true, false, "")},
        {"a line that can't start", missing, Stop::Never, end(127, false, true, missing + " doesn't exist.")},
        {"a line that can't start, stopped before its end was reported", missing, Stop::RightAfterTheStart,
         end(127, true, true, missing + " doesn't exist.")},
        {"a program that exec refuses", quoted(refused, PathStyle::Posix), Stop::Never, end(127, false, true, refused),
         true},
    };
}

// The end a runner reported for the case.
inline void expectEnd(const RunEnd& seen, const RunEndCase& c) {
    using Fields = std::tuple<uint32_t, bool, bool>;
    EXPECT_EQ(Fields(seen.status, seen.stopped, seen.notStarted),
              Fields(c.end.status, c.end.stopped, c.end.notStarted));
    if (!c.execRefuses) {
        EXPECT_EQ(seen.reason, c.end.reason);
        return;
    }
    const std::string error = std::strerror(ENOEXEC);
    EXPECT_EQ(seen.reason.rfind(c.end.reason + ": ", 0), 0u) << seen.reason;
    EXPECT_TRUE(seen.reason.size() >= error.size() &&
                seen.reason.compare(seen.reason.size() - error.size(), error.size(), error) == 0)
        << seen.reason;
}

}  // namespace kodra::test
