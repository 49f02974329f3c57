// kodra-extract.exe as it runs on Windows: each file's runs of the tool started directly, in a job object
// that kills on close, by the runner without Qt; the job file written beside as the record of the job. The
// test program stands in for mkvextract (KODRA_TEST_CHILD; TestChild.cpp): it records its arguments and
// writes no output, so the file fails for its outputs not written, the way a tool that writes nothing
// fails, and nothing is left behind. Where outputs must be written, or a tool held, the stand-in does it
// (KODRA_STANDIN_TOOL; tests/standin/StandinTool.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/PathRules.h"
#include "common/Utf8Program.h"
#include "tool/ProcessTree.h"

namespace fs = std::filesystem;
using namespace kodra;

namespace {

std::string tempFolder() {
    wchar_t path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, path);
    return narrowed(path);
}

std::string readAll(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(fs::u8path(path), std::ios::binary) << text;
}

// A copy of the stand-in as mkvextract.exe in `folder`, doing what `controls` say (StandinTool.cpp).
std::string standIn(const std::string& folder, const std::string& controls) {
    fs::create_directories(fs::u8path(folder));
    const std::string tool = folder + "mkvextract.exe";
    fs::copy_file(fs::u8path(KODRA_STANDIN_TOOL), fs::u8path(tool));
    writeFile(folder + "standin.txt", controls);
    return tool;
}

// What kodra-extract printed (line ends as on POSIX) and its exit code, started in a tree of the test's.
std::pair<std::string, uint32_t> runExtract(const std::string& arguments) {
    ProcessTree tree;
    PipedChild child(tree, quoted(KODRA_EXTRACT, PathStyle::Windows) + " " + arguments);
    if (!child.started()) return {"(not started)", 9999};
    std::string output;
    for (char c : child.readAll())
        if (c != '\r') output += c;
    return {output, child.wait()};
}

bool processGone(DWORD pid) {
    const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!h) return true;
    const bool gone = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return gone;
}

std::vector<DWORD> pidsIn(const std::string& path) {
    std::vector<DWORD> out;
    std::istringstream lines(readAll(path));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(std::stoul(line));
    return out;
}

// Waits until `done` holds, a few seconds at most; whether it did.
bool soon(const std::function<bool()>& done, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        ::Sleep(20);
    }
    return done();
}

bool anyJobFile(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
        if (entry.path().filename().u8string().rfind("kodraX-", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(KodraExtractWindows, AJobThroughItsJobFile) {
    const std::string dir = tempFolder() + "kodra-extract-windows\\", out = dir + "out", log = dir + "args.txt";
    fs::remove_all(fs::u8path(dir));
    fs::create_directories(fs::u8path(dir));
    const std::string input = dir + "film.mkv";
    fs::copy_file(fs::u8path(KODRA_TEST_DATA "/plain.mkv"), fs::u8path(input));
    ::_wputenv_s(L"KODRA_ARGS_LOG", widened(log).c_str());

    ProcessTree tree;
    PipedChild child(tree, quoted(KODRA_EXTRACT, PathStyle::Windows) + " " + quoted(out, PathStyle::Windows) +
                               " --tool " + quoted(KODRA_TEST_CHILD, PathStyle::Windows) + " " +
                               quoted(input, PathStyle::Windows));
    ASSERT_TRUE(child.started());
    std::string output;
    for (char c : child.readAll())
        if (c != '\r') output += c;
    EXPECT_EQ(child.wait(), 1u) << output;
    EXPECT_EQ(output.substr(0, output.find("(")),
              "Failed: " + input +
                  ": an output not written\nlisted\nNot written: film_track1.avi\nExtraction failed: 1 failed ")
        << output;

    // The tool was given the input and an output in the job's work folder, file 1's.
    const std::string args = readAll(log);
    const std::string work = out + "\\.kodra-";
    EXPECT_EQ(args.rfind("call\n" + input + "\ntracks\n0:" + work, 0), 0u) << args;
    EXPECT_NE(args.find("\\1\\film_track1.avi\n"), std::string::npos) << args;
    EXPECT_TRUE(fs::is_empty(fs::u8path(out)));  // the work folder is gone
    EXPECT_FALSE(anyJobFile(tempFolder()));
    fs::remove_all(fs::u8path(dir));
}

// A job whose every path holds what cmd expands or reads as its own: the temporary folder (the job file's) and
// the output folder with '%USERNAME%', '%OS%' and '!OS!' (a user name with '%' gives that), '^' and '&'. The
// tool is started by kodra-extract itself, so nothing of cmd's touches the job: --dry-run prints each line
// as a prompt takes it ('%' single), and the job writes every output and leaves the input whole.
TEST(KodraExtractWindows, NothingOfCmdsChangesAJob) {
    const std::string hostile = "%USERNAME% !OS! %OS% ^ & (1)";
    const std::string dir = tempFolder() + "kodra-extract-cmd\\", temp = dir + "temp " + hostile + "\\";
    const std::string out = dir + "out " + hostile, input = dir + "film " + hostile + ".mkv";
    fs::remove_all(fs::u8path(dir));
    fs::create_directories(fs::u8path(temp));
    fs::copy_file(fs::u8path(KODRA_TEST_DATA "/plain.mkv"), fs::u8path(input));
    const std::string parent = dir + "parent.txt";
    const std::string tool = standIn(dir + "tool " + hostile + "\\", "parent=" + parent + "\n");
    const std::string arguments = quoted(out, PathStyle::Windows) + " --tool " + quoted(tool, PathStyle::Windows) +
                                  " " + quoted(input, PathStyle::Windows);
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TMP", widened(temp).c_str()));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TEMP", widened(temp).c_str()));

    const auto [dryRun, dryStatus] = runExtract("--dry-run " + arguments);
    EXPECT_EQ(dryStatus, 0u) << dryRun;
    const std::string output = out + "\\film " + hostile + "_track1.avi";
    EXPECT_NE(dryRun.find("  " + quoted(tool, PathStyle::Windows) + " " + quoted(input, PathStyle::Windows) +
                          " tracks 0:" + quoted(output, PathStyle::Windows) + "\n"),
              std::string::npos)
        << dryRun;

    const auto [printed, status] = runExtract(arguments);
    EXPECT_EQ(status, 0u) << printed;
    EXPECT_EQ(printed.rfind("Completed: " + input + "\n", 0), 0u) << printed;
    EXPECT_GT(fs::file_size(fs::u8path(output)), 0u);
    EXPECT_EQ(readAll(input), readAll(KODRA_TEST_DATA "/plain.mkv"));
    // Started by kodra-extract, no command interpreter between.
    std::string starter = readAll(parent);
    starter = starter.substr(starter.find_last_of("\\/") + 1);
    for (char& c : starter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(starter, "kodra-extract.exe\n") << readAll(parent);
    EXPECT_FALSE(anyJobFile(temp));
    ::SetEnvironmentVariableW(L"TMP", nullptr);
    ::SetEnvironmentVariableW(L"TEMP", nullptr);
    fs::remove_all(fs::u8path(dir));
}

// kodra-extract killed during a job (End task, a console closed) takes the job with it: the job object kills
// the tool and the tool's own child when kodra-extract's handle to it goes with kodra-extract. What it left
// (its job file, its work folder) is removed by the next kodra-extract that claims a job file there.
TEST(KodraExtractWindows, KilledItLeavesNoToolRunning) {
    const std::string dir = tempFolder() + "kodra-extract-killed\\", pids = dir + "pids.txt";
    const std::string temp = dir + "temp\\", out = dir + "out", input = dir + "film.mkv";
    fs::remove_all(fs::u8path(dir));
    fs::create_directories(fs::u8path(temp));
    const std::string tool = standIn(dir + "tool\\", "pids=" + pids + "\nchild=1\nhold=forever\n");
    fs::copy_file(fs::u8path(KODRA_TEST_DATA "/av_sub_chap_att.mkv"), fs::u8path(input));
    // A temporary folder of its own: the job file stays there after the kill, where no other test looks.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TMP", widened(temp).c_str()));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TEMP", widened(temp).c_str()));
    // Not in a job of the test's, which would end the tool at the test's end whatever kodra-extract does.
    std::wstring line =
        widened(quoted(KODRA_EXTRACT, PathStyle::Windows) + " " + quoted(out, PathStyle::Windows) + " --tool " +
                quoted(tool, PathStyle::Windows) + " " + quoted(input, PathStyle::Windows));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION extract{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &extract));
    ::CloseHandle(extract.hThread);
    const bool held = soon([&] { return pidsIn(pids).size() == 2; }, 60000);
    const std::vector<DWORD> tree = pidsIn(pids);
    ::TerminateProcess(extract.hProcess, 1);
    ::WaitForSingleObject(extract.hProcess, INFINITE);
    ::CloseHandle(extract.hProcess);
    ASSERT_TRUE(held) << readAll(pids);
    for (DWORD pid : tree) EXPECT_TRUE(soon([&] { return processGone(pid); })) << pid;

    EXPECT_TRUE(anyJobFile(temp));
    EXPECT_FALSE(fs::is_empty(fs::u8path(out)));  // the work folder
    // The next one, whose tool writes nothing, sweeps them away.
    const auto [printed, status] =
        runExtract(quoted(out, PathStyle::Windows) + " --tool " + quoted(KODRA_TEST_CHILD, PathStyle::Windows) + " " +
                   quoted(input, PathStyle::Windows));
    EXPECT_EQ(status, 1u) << printed;
    EXPECT_FALSE(anyJobFile(temp));
    EXPECT_TRUE(fs::is_empty(fs::u8path(out))) << printed;
    ::SetEnvironmentVariableW(L"TMP", nullptr);
    ::SetEnvironmentVariableW(L"TEMP", nullptr);
    fs::remove_all(fs::u8path(dir));
}
