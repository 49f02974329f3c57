// kodra-extract.exe as it runs on Windows: its job file run by the command interpreter, each file's part
// started in a job object by the runner without Qt. The test program stands in for mkvextract
// (KODRA_TEST_CHILD; TestChild.cpp): it records its arguments and writes no output, so the file fails for
// its outputs not written, the way a tool that writes nothing fails, and nothing is left behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
