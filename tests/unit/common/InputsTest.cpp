// No output takes an input's place: isOneOf on real files, with the names and links that can make an
// output's path an input's.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace kodra;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own: other builds' tests may run beside it.
struct Folder {
    Folder() : root(fs::path(testing::TempDir()) / ("kodra-inputs-" + std::to_string(std::random_device()()))) {
        fs::create_directories(root / "in");
        fs::create_directories(root / "other");
    }
    ~Folder() { fs::remove_all(root); }
    fs::path at(const std::string& relative) const { return root / fs::u8path(relative); }
    std::string path(const std::string& relative) const { return at(relative).u8string(); }  // UTF-8
    void write(const std::string& relative) const { std::ofstream(at(relative)) << "matroska"; }
    fs::path root;
};

#ifdef _WIN32
constexpr bool kFoldingDisk = true;

// The file's short (8.3) name, the one Windows gives a long name beside it ("MOVIE2~1.MKV"; wine's
// "MOVI~MQH.MKV"); empty where the file system keeps none.
std::string shortName(const fs::path& file) {
    wchar_t alias[MAX_PATH];
    const DWORD n = ::GetShortPathNameW(file.wstring().c_str(), alias, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    const std::string name = fs::path(std::wstring(alias, n)).filename().u8string();
    return name == file.filename().u8string() ? std::string() : name;
}
#else
constexpr bool kFoldingDisk = false;
#endif

}  // namespace

TEST(IsOneOf, AnInputUnderAnyNameOrSpelling) {
    Folder f;
    f.write("in/\u00C9.mkv");
    f.write("in/ep2.mkv");
    fs::create_hard_link(f.at("in/ep2.mkv"), f.at("other/second name.mkv"));
    // Another spelling of an input's name with its size and time is what exFAT through FUSE shows of the
    // input (each spelling numbered on its own): here a copy, which can't be told from it.
    // In whole seconds: the time is set to the second on Windows.
    const auto when = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(f.at("in/\u00C9.mkv")));
    fs::copy_file(f.at("in/\u00C9.mkv"), f.at("other/\u00E9.mkv"));
    fs::copy_file(f.at("in/\u00C9.mkv"), f.at("other/E\u0301.MKV"));
    fs::last_write_time(f.at("in/\u00C9.mkv"), when);
    fs::last_write_time(f.at("other/\u00E9.mkv"), when);
    fs::last_write_time(f.at("other/E\u0301.MKV"), when - std::chrono::hours(1));
#ifndef _WIN32
    fs::create_directory_symlink(f.root / "in", f.root / "linked");
    fs::create_symlink(f.root / "in/ep2.mkv", f.root / "other/alias.mkv");
#endif
    const struct {
        const char* path;
        bool renamed;  // renamedIntoPlace: the directory entry at the path is what counts
        bool inPlace;  // written through links
    } cases[] = {
        {"in/ep2.mkv", true, true},
        {"in/\u00C9.mkv", true, true},
        {"other/second name.mkv", true, true},  // the input's own file under another name
        {"other/\u00E9.mkv", true, true},
        {"other/E\u0301.MKV", false, false},  // the name, but another time
        {"in/\u00E9.mkv.srt", false, false},
        {"other/ep2.mkv", false, false},
        {"in/EP2.MKV", kFoldingDisk, kFoldingDisk},  // on a case-sensitive disk no such entry
#ifndef _WIN32
        {"linked/ep2.mkv", true, true},    // through a link to the input's folder
        {"other/alias.mkv", false, true},  // a rename replaces the link; written through, it's the input
#endif
    };
    const auto renamed = isOneOf({f.path("in/\u00C9.mkv"), f.path("in/ep2.mkv")}, true);
    const auto inPlace = isOneOf({f.path("in/\u00C9.mkv"), f.path("in/ep2.mkv")}, false);
    for (const auto& c : cases) {
        EXPECT_EQ(renamed(f.path(c.path)), c.renamed) << c.path;
        EXPECT_EQ(inPlace(f.path(c.path)), c.inPlace) << c.path;
    }
}

#ifdef _WIN32
// A short name reaches the input's file as its long name does: an output named like it is the input.
TEST(IsOneOf, AnInputUnderItsShortName) {
    Folder f;
    f.write("in/Movie.2024.1080p.mkv");
    f.write("in/Other file.srt");
    const std::string alias = shortName(f.at("in/Movie.2024.1080p.mkv"));
    const std::string other = shortName(f.at("in/Other file.srt"));
    ASSERT_FALSE(alias.empty()) << "no short name";
    ASSERT_FALSE(other.empty()) << "no short name";
    for (const bool renamed : {true, false}) {
        const auto isInput = isOneOf({f.path("in/Movie.2024.1080p.mkv")}, renamed);
        EXPECT_TRUE(isInput(f.path("in/" + alias))) << alias;
        EXPECT_FALSE(isInput(f.path("in/" + other))) << other;
    }
}
#endif
