/*
 * Checks the path helpers on literal inputs, each with its PathStyle passed explicitly, so the
 * Windows rules are also checked on other hosts and the POSIX rules on Windows. A table drives the
 * four functions that split a path; further tests cover closing a folder with a separator and
 * quoting for a command line. Outside Windows, one more test hands a quoted text to a real shell
 * and compares what comes back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/PathRules.h"

using namespace kodra;

// One path and the pieces expected of it. In every row folder + name gives back path and base +
// ext gives back name, so a new row must keep both sums.
struct PathCase {
    PathStyle style;
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
    const char* base;
};

TEST(PathRules, PartsOfAPathPerStyle) {
    // The extension starts at the last dot of the name alone: film.part1.mkv gives .mkv, while the
    // dot in the folder v.1 leaves film without one. Under Posix a colon and a backslash are
    // ordinary characters of a name.
    const PathCase cases[] = {
        {PathStyle::Windows, "D:\\Video\\film.part1.mkv", "D:\\Video\\", "film.part1.mkv", ".mkv", "film.part1"},
        {PathStyle::Windows, "D:\\Video\\film", "D:\\Video\\", "film", "", "film"},
        {PathStyle::Windows, "D:film.mka", "D:", "film.mka", ".mka", "film"},
        {PathStyle::Windows, "D:\\v.1\\film", "D:\\v.1\\", "film", "", "film"},
        // Windows and Qt's dialogs give '/' too, alone or mixed with '\'.
        {PathStyle::Windows, "C:/Users/u/film.mkv", "C:/Users/u/", "film.mkv", ".mkv", "film"},
        {PathStyle::Windows, "C:/Program Files/MKVToolNix/mkvextract.exe", "C:/Program Files/MKVToolNix/",
         "mkvextract.exe", ".exe", "mkvextract"},
        {PathStyle::Windows, "C:\\Users/u\\v.1/film", "C:\\Users/u\\v.1/", "film", "", "film"},
        {PathStyle::Windows, "//server/share/a b.mks", "//server/share/", "a b.mks", ".mks", "a b"},
        {PathStyle::Windows, "D:/", "D:/", "", "", ""},
        {PathStyle::Windows, "film.mkv", "", "film.mkv", ".mkv", "film"},
        {PathStyle::Posix, "/home/u/film.part1.mkv", "/home/u/", "film.part1.mkv", ".mkv", "film.part1"},
        {PathStyle::Posix, "/home/u/a:b\\c.mks", "/home/u/", "a:b\\c.mks", ".mks", "a:b\\c"},
        {PathStyle::Posix, "/home/u/C:\\a/b\\c", "/home/u/C:\\a/", "b\\c", "", "b\\c"},
        {PathStyle::Posix, "/v.1/film", "/v.1/", "film", "", "film"},
        {PathStyle::Posix, "film.mkv", "", "film.mkv", ".mkv", "film"},
        {PathStyle::Posix, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderPart(c.path, c.style), c.folder) << c.path;
        EXPECT_EQ(fileNamePart(c.path, c.style), c.name) << c.path;
        EXPECT_EQ(extensionPart(c.path, c.style), c.ext) << c.path;
        EXPECT_EQ(baseNamePart(c.path, c.style), c.base) << c.path;
    }
}

TEST(PathRules, TrailingSeparator) {
    EXPECT_EQ(withTrailingSeparator("E:\\Out", PathStyle::Windows), "E:\\Out\\");
    EXPECT_EQ(withTrailingSeparator("C:\\", PathStyle::Windows), "C:\\");
    EXPECT_EQ(withTrailingSeparator("\\\\server\\share", PathStyle::Windows), "\\\\server\\share\\");
    EXPECT_EQ(withTrailingSeparator("E:/Out/", PathStyle::Windows), "E:/Out/");
    // The added separator is the style's own, not the one the path already uses, so the result may
    // be mixed.
    EXPECT_EQ(withTrailingSeparator("E:/Out", PathStyle::Windows), "E:/Out\\");
    EXPECT_EQ(withTrailingSeparator("D:", PathStyle::Windows), "D:\\");
    // A backslash doesn't end a folder under Posix, so the slash is still added.
    EXPECT_EQ(withTrailingSeparator("/out\\", PathStyle::Posix), "/out\\/");
    EXPECT_EQ(withTrailingSeparator("/out", PathStyle::Posix), "/out/");
    EXPECT_EQ(withTrailingSeparator("/", PathStyle::Posix), "/");
    // An empty folder stays empty; a slash here would turn it into the root.
    EXPECT_EQ(withTrailingSeparator("", PathStyle::Posix), "");
}

TEST(PathRules, QuotingPerStyle) {
    EXPECT_EQ(quoted("C:\\a b\\100%.mkv", PathStyle::Windows), "\"C:\\a b\\100%.mkv\"");
    // A batch file reads %% as one percent sign, so only the batch form doubles it.
    EXPECT_EQ(quotedForBatch("C:\\a b\\100%.mkv", PathStyle::Windows), "\"C:\\a b\\100%%.mkv\"");
    // Inside double quotes a POSIX shell still acts on the double quote, the dollar sign, the
    // backquote and the backslash, so these four are escaped.
    EXPECT_EQ(quoted("/a \"b\" $x `y` \\z %", PathStyle::Posix), "\"/a \\\"b\\\" \\$x \\`y\\` \\\\z %\"");
    EXPECT_EQ(quotedForBatch("/100%", PathStyle::Posix), "\"/100%\"");
}

#ifndef _WIN32
// The shell must read a quoted text back exactly, whatever it holds. (Windows: the batch test in
// CommandBuilderTest runs the command interpreter.)
TEST(PathRules, PosixQuotingRoundTripsThroughTheShell) {
    const std::string nasty = "a b \"q\" $HOME `id` \\ % ; & | * ? ' \xC3\xA9\xE2\x82\xAC !x";
    // The text is the argument of %s, not the format, so printf leaves its percent sign and
    // backslash alone.
    const std::string command = "printf '%s' " + quoted(nasty, PathStyle::Posix);
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, nasty);
}
#endif
