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

// A typed folder: "~" is the home folder, a relative one is taken in the input's folder and said to be.
TEST(FolderCheck, TypedFolders) {
    struct Case {
        PathStyle style;
        const char* typed;
        const char* path;
        bool relative;
    } cases[] = {
        {PathStyle::Posix, "~/Extracted", "/home/me/Extracted", false},
        {PathStyle::Posix, "~", "/home/me/", false},
        {PathStyle::Posix, "~/", "/home/me/", false},
        {PathStyle::Posix, "~other/x", "/films/~other/x", true},  // another user's home is not guessed
        {PathStyle::Posix, "/out", "/out", false},
        {PathStyle::Posix, "  /out ", "/out", false},
        {PathStyle::Posix, "Extracted", "/films/Extracted", true},
        {PathStyle::Posix, "../out", "/films/../out", true},
        {PathStyle::Posix, "a~/b", "/films/a~/b", true},
        {PathStyle::Posix, "", "", false},
        {PathStyle::Windows, "~\\Extracted", "C:\\Users\\me\\Extracted", false},
        {PathStyle::Windows, "D:\\out", "D:\\out", false},
        {PathStyle::Windows, "d:/out", "d:/out", false},
        {PathStyle::Windows, "\\\\server\\share\\out", "\\\\server\\share\\out", false},
        {PathStyle::Windows, "\\out", "E:\\out", false},  // the root of the input's drive
        {PathStyle::Windows, "out", "E:\\films\\out", true},
    };
    for (const auto& c : cases) {
        const bool posix = c.style == PathStyle::Posix;
        const TypedFolder got =
            typedFolder(c.typed, posix ? "/home/me" : "C:\\Users\\me", posix ? "/films/" : "E:\\films\\", c.style);
        EXPECT_EQ(got.path, c.path) << c.typed;
        EXPECT_EQ(got.relative, c.relative) << c.typed;
    }
}
