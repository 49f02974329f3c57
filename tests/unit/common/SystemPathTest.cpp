// Paths at the system's boundary: a long path reaches the wide API with "\\?\" (Windows takes no path of
// MAX_PATH or more without it), and a short (8.3) name is shown as the long name it stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/FileSystem.h"
#include "common/PathRules.h"

#ifdef _WIN32
#include <windows.h>

#include "common/Utf8Program.h"
#endif

using namespace kodra;
namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() : root(fs::path(testing::TempDir()) / ("kodra-paths-" + std::to_string(std::random_device()()))) {
        fs::create_directories(root);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string path(const std::string& relative) const { return (root / fs::u8path(relative)).u8string(); }
    fs::path root;
};

}  // namespace

TEST(EntryName, TheNameAsThePathGivesIt) {
    Folder f;
    std::ofstream(fs::u8path(f.path("Movie.2024.1080p.mkv"))) << "matroska";
    EXPECT_EQ(entryName(f.path("Movie.2024.1080p.mkv")), "Movie.2024.1080p.mkv");
    EXPECT_EQ(entryName(f.path("not there.srt")), "not there.srt");
}

TEST(IsFolder, LinksFollowed) {
    Folder f;
    std::ofstream(fs::u8path(f.path("film.mkv"))) << "matroska";
    EXPECT_TRUE(isFolder(f.path("")));
    EXPECT_FALSE(isFolder(f.path("film.mkv")));
    EXPECT_FALSE(isFolder(f.path("not there")));
#ifndef _WIN32
    fs::create_directory_symlink(f.root, f.root / "linked");
    EXPECT_TRUE(isFolder(f.path("linked")));
#endif
}

#ifdef _WIN32
// The question before a job names what it replaces by the name the user knows.
TEST(EntryName, AShortNameGivesTheLongOne) {
    Folder f;
    const std::string file = f.path("Movie.2024.1080p.mkv");
    std::ofstream(fs::u8path(file)) << "matroska";
    wchar_t alias[MAX_PATH];
    const DWORD n = ::GetShortPathNameW(widened(file).c_str(), alias, MAX_PATH);
    ASSERT_GT(n, 0u);
    const std::string shortName = fileNamePart(narrowed(std::wstring(alias, n)), PathStyle::Windows);
    ASSERT_NE(shortName, "Movie.2024.1080p.mkv") << "no short name";
    EXPECT_EQ(entryName(f.path(shortName)), "Movie.2024.1080p.mkv");
}

TEST(SystemPath, LongPathsGetThePrefixMadeWhole) {
    const std::string deep(300, 'd');
    EXPECT_EQ(systemPath(R"(C:\short\film.mkv)"), L"C:\\short\\film.mkv");
    EXPECT_EQ(systemPath("C:/short/film.mkv"), L"C:/short/film.mkv");  // the system reads it as it is
    EXPECT_EQ(systemPath("C:/a/../b/./" + deep + "/film.mkv"), widened(R"(\\?\C:\b\)" + deep + R"(\film.mkv)"));
    EXPECT_EQ(systemPath(R"(\\server\share\)" + deep), widened(R"(\\?\UNC\server\share\)" + deep));
    EXPECT_EQ(systemPath(R"(\\?\C:\)" + deep), widened(R"(\\?\C:\)" + deep));
    EXPECT_EQ(openablePath("C:/a/" + deep), R"(\\?\C:\a\)" + deep);
}

// Files deeper than MAX_PATH are found, looked at and named in the plain form.
TEST(SystemPath, FilesDeeperThanMaxPath) {
    Folder f;
    std::string deep = f.path("");
    for (int i = 0; i < 4; ++i) deep += std::string(80, char('a' + i)) + "\\";
    ASSERT_GE(deep.size(), 320u);
    ASSERT_TRUE(::CreateDirectoryW(systemPath(f.path(std::string(80, 'a'))).c_str(), nullptr));
    std::string made = f.path(std::string(80, 'a'));
    for (int i = 1; i < 4; ++i) {
        made += "\\" + std::string(80, char('a' + i));
        ASSERT_TRUE(::CreateDirectoryW(systemPath(made).c_str(), nullptr)) << made.size();
    }
    const std::string film = deep + "film.mkv";
    const HANDLE file = ::CreateFileW(systemPath(film).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    EXPECT_EQ(placeKind(film), PlaceKind::File);
    EXPECT_TRUE(isFolder(deep));
    EXPECT_FALSE(isFolder(film));
    EXPECT_TRUE(fileIdentity(film).has_value());
    const FolderWalk walk = filesUnder(f.path(""), {".mkv"});
    EXPECT_EQ(walk.files, std::vector<std::string>{film});
    for (const auto& [folder, reason] : walk.unreadable) ADD_FAILURE() << folder << ": " << reason;
}
#endif
