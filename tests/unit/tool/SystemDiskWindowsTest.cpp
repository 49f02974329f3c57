// The system's disk on Windows, on real files: the download mark (the Zone.Identifier stream) read from a
// file and given to another, as the job gives the outputs of a downloaded input their mark.
//
// Under wine the stream is a file of its own beside the file ("film.mkv:Zone.Identifier" in the folder):
// read and written as Windows reads and writes a stream, but left behind by a rename, where Windows' file
// system carries the stream along. The case that needs the stream to travel says so and skips there.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/Utf8Program.h"
#include "tool/JobDisk.h"

using namespace kodra;

namespace {

bool underWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// A folder of the test's own in the temporary folder, removed at the end.
struct Folder {
    Folder() {
        wchar_t temp[MAX_PATH];
        const DWORD n = ::GetTempPathW(MAX_PATH, temp);
        path = narrowed(std::wstring(temp, n)) + "kodra-mark-" + std::to_string(::GetCurrentProcessId()) +
               "-\xce\xb1\xce\xb2\\";  // Greek letters, outside the code page
        std::string reason;
        disk.makePrivateFolder(path, reason);
    }
    ~Folder() { disk.removeTree(path); }
    void write(const std::string& name, const std::string& text) {
        std::string reason;
        ASSERT_TRUE(disk.writeFile(path + name, text, false, reason)) << reason;
    }
    SystemDisk disk;
    std::string path;
};

const std::string kInternet =
    "[ZoneTransfer]\r\nZoneId=3\r\nReferrerUrl=https://example.com/\r\n"
    "HostUrl=https://example.com/f\xc3\xa9lm.mkv\r\n";

}  // namespace

TEST(SystemDiskWindows, AFileWithoutAMarkHasNone) {
    Folder f;
    f.write("film.mkv", "x");
    EXPECT_EQ(f.disk.downloadMark(f.path + "film.mkv"), std::nullopt);
    EXPECT_EQ(f.disk.downloadMark(f.path + "nothing.mkv"), std::nullopt);
}

// What one file's mark says is what the other's says afterwards, byte for byte, and a mark given again
// replaces the one before; the file's own content stays.
TEST(SystemDiskWindows, AMarkGivenIsTheMarkRead) {
    Folder f;
    f.write("in.mkv", "input");
    f.write("out.exe", "program");
    std::string reason;
    ASSERT_TRUE(f.disk.setDownloadMark(f.path + "in.mkv", kInternet, reason)) << reason;
    const std::optional<std::string> mark = f.disk.downloadMark(f.path + "in.mkv");
    ASSERT_TRUE(mark);
    EXPECT_EQ(*mark, kInternet);
    ASSERT_TRUE(f.disk.setDownloadMark(f.path + "out.exe", "[ZoneTransfer]\r\nZoneId=1\r\n", reason)) << reason;
    ASSERT_TRUE(f.disk.setDownloadMark(f.path + "out.exe", *mark, reason)) << reason;
    EXPECT_EQ(f.disk.downloadMark(f.path + "out.exe"), kInternet);
    EXPECT_EQ(f.disk.readFile(f.path + "out.exe", 100), std::string("program"));
    EXPECT_EQ(f.disk.fileSize(f.path + "out.exe"), 7u);
}

// The job gives the mark in the work folder and then renames the output into place: the mark must arrive.
TEST(SystemDiskWindows, AMarkGoesWithTheRename) {
    if (underWine()) GTEST_SKIP() << "wine keeps a stream as a file of its own beside the file: a rename leaves it";
    Folder f;
    f.write("work.exe", "program");
    std::string reason;
    ASSERT_TRUE(f.disk.setDownloadMark(f.path + "work.exe", kInternet, reason)) << reason;
    ASSERT_EQ(f.disk.move(f.path + "work.exe", f.path + "placed.exe", false, reason), MoveResult::Moved) << reason;
    EXPECT_EQ(f.disk.downloadMark(f.path + "placed.exe"), kInternet);
}
