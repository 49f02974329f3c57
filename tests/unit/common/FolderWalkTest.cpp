// The walk of a library's folders on a real tree: what is taken, in which order, what is left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/FileSystem.h"

using namespace kodra;
namespace fs = std::filesystem;

namespace {

void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

}  // namespace

TEST(FolderWalk, MatroskaFilesInNaturalOrderWithoutLinksOrHiddenEntries) {
    const fs::path root = fs::path(testing::TempDir()) / "kodra-walk";
    fs::remove_all(root);
    for (const char* name :
         {"Show/S02/e01.mkv", "Show/S01/e02.mkv", "Show/S01/e01.MKV", "Show/S01/e01.srt", "Show/S01/e10.mkv",
          "Show/S01/notes.mkv.txt", "Show/a.mka", "Show/b.mks", "Show/c.webm", "Show/D.mk3d", "Show/clip.WEBM",
          "Show/.hidden.mkv", "Show/.kodra-9-aa/1/work.mkv", "Show/mkv", "Show/webm", "Other/elsewhere.mkv"})
        touch(root / name);
    fs::create_directories(root / "Show/S01/folder.mkv");
#ifndef _WIN32
    fs::create_directory_symlink(root / "Other", root / "Show/linked folder");
    fs::create_symlink(root / "Other/elsewhere.mkv", root / "Show/linked.mkv");
#endif
    const FolderWalk walk = filesUnder((root / "Show").u8string(), {".mkv", ".mka", ".mks", ".webm", ".mk3d"});
    std::vector<std::string> relative;
    for (const std::string& file : walk.files)
        relative.push_back(fs::u8path(file).lexically_relative(root).generic_u8string());
    // As a file manager lists them: letter case parts nothing, e10 comes after e02.
    EXPECT_EQ(relative, (std::vector<std::string>{"Show/a.mka", "Show/b.mks", "Show/c.webm", "Show/clip.WEBM",
                                                  "Show/D.mk3d", "Show/S01/e01.MKV", "Show/S01/e02.mkv",
                                                  "Show/S01/e10.mkv", "Show/S02/e01.mkv"}));
    EXPECT_TRUE(walk.unreadable.empty());

    const FolderWalk missing = filesUnder((root / "missing").u8string(), {".mkv"});
    EXPECT_TRUE(missing.files.empty());
    ASSERT_EQ(missing.unreadable.size(), 1u);
    EXPECT_EQ(missing.unreadable[0].first, (root / "missing").u8string());
    fs::remove_all(root);
}
