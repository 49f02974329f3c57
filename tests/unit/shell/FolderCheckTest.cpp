#include <gtest/gtest.h>

#include <map>

#include "shell/FolderCheck.h"

using namespace kodra;

namespace {
// A file system as a table: path -> what it is; what isn't listed isn't there.
PathProbe fileSystem(std::map<std::string, PathState> entries) {
    return [entries](const std::string& path) {
        const auto it = entries.find(path);
        return it == entries.end() ? PathState{} : it->second;
    };
}
constexpr PathState kFolder{true, true, true}, kReadOnlyFolder{true, true, false}, kFile{true, false, true};
}  // namespace

TEST(FolderCheck, OutputFolders) {
    const PathProbe posix = fileSystem({{"/", kReadOnlyFolder},
                                        {"/home", kReadOnlyFolder},
                                        {"/home/me", kFolder},
                                        {"/home/me/films", kFolder},
                                        {"/home/me/notes.txt", kFile},
                                        {"/mnt", kReadOnlyFolder},
                                        {"/mnt/dvd", kReadOnlyFolder}});
    struct Case {
        const char* folder;
        const char* problem;
    } cases[] = {
        {"/home/me/films/", ""},
        {"/home/me/films", ""},
        {"/home/me/films//", ""},
        {"/home/me/new/", ""},  // made by the tool, in a folder the user can write in
        {"/home/me/new/and/deeper", ""},
        {"/mnt/dvd/", "you can't write in /mnt/dvd"},
        {"/mnt/dvd/out/", "it can't be made: you can't write in /mnt/dvd"},
        {"/newtop/out/", "it can't be made: you can't write in /"},
        {"/home/me/notes.txt/", "/home/me/notes.txt is a file, not a folder"},
        {"/home/me/notes.txt/out/", "it can't be made: /home/me/notes.txt is a file"},
        {"", "no folder is given"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outputFolderProblem(c.folder, posix, PathStyle::Posix), c.problem) << c.folder;
}

TEST(FolderCheck, WindowsRootsAndSeparators) {
    const PathProbe windows = fileSystem({{"C:\\", kFolder}, {"C:\\films", kFolder}, {"D:\\", kReadOnlyFolder}});
    struct Case {
        const char* folder;
        const char* problem;
    } cases[] = {
        {"C:\\films\\", ""},
        {"C:\\", ""},
        {"C:\\new\\", ""},
        {"D:\\out\\", "it can't be made: you can't write in D:\\"},
        {"E:\\out\\", "it can't be made: E:\\ isn't there"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outputFolderProblem(c.folder, windows, PathStyle::Windows), c.problem) << c.folder;
}
