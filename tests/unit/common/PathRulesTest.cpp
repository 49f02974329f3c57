#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/PathRules.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "common/Utf8Program.h"
#endif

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
    const struct {
        PathStyle style;
        std::string text;
        std::string quoted;
    } cases[] = {
        {PathStyle::Windows, "C:\\a b\\100%.mkv", "\"C:\\a b\\100%.mkv\""},
        {PathStyle::Windows, "", "\"\""},
        // A backslash before the closing quote would escape it: doubled there, and only there.
        {PathStyle::Windows, "D:\\out\\", "\"D:\\out\\\\\""},
        {PathStyle::Windows, "\\\\server\\share\\a", "\"\\\\server\\share\\a\""},
        {PathStyle::Windows, "say \"hi\"", "\"say \\\"hi\\\"\""},
        {PathStyle::Windows, "a\\\"b", "\"a\\\\\\\"b\""},
        {PathStyle::Windows, "a\\\\\"b\\\\", "\"a\\\\\\\\\\\"b\\\\\\\\\""},
        // Nothing of cmd's: a command line goes to process creation as it stands.
        {PathStyle::Windows, "%USERNAME% !OS! ^ & |", "\"%USERNAME% !OS! ^ & |\""},
        {PathStyle::Posix, "/a \"b\" $x `y` \\z %", "\"/a \\\"b\\\" \\$x \\`y\\` \\\\z %\""},
        {PathStyle::Posix, "/100% !x!", "\"/100% !x!\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quoted(c.text, c.style), c.quoted) << c.text;
}

TEST(PathRules, CommandLineAsAJobFilesLine) {
    const struct {
        std::string line;
        std::string inBatch;
    } cases[] = {
        {"\"C:\\a b\\100%.mkv\" tracks 0:\"D:\\o (1)\\x.h264\"",
         "\"C:\\a b\\100%%.mkv\" tracks 0:\"D:\\o (1)\\x.h264\""},
        {"\"%USERNAME%\" %OS%", "\"%%USERNAME%%\" %%OS%%"},
        // Inside quotes cmd's operators are text; '!' is text once delayed expansion is off.
        {"\"a & b | c < d > e ^ f !x!\"", "\"a & b | c < d > e ^ f !x!\""},
        {"a & b | c < d > e ^ f (g)", "a ^& b ^| c ^< d ^> e ^^ f ^(g^)"},
        // cmd toggles at every quote, an escaped one included: what lies between \" and the next is outside.
        {"\"x\\\" & \\\"y\"", "\"x\\\" ^& \\\"y\""},
    };
    for (const auto& c : cases) EXPECT_EQ(cmdBatchLine(c.line), c.inBatch) << c.line;
}

#ifdef _WIN32
// What the tool's own start reads back of a line of quoted arguments: CommandLineToArgvW under the system
// itself, whatever a name holds, alone and after a selector.
TEST(PathRules, WindowsQuotingRoundTripsThroughCommandLineToArgvW) {
    const std::vector<std::string> texts = {
        "plain",
        "",
        "a b\tc",
        "say \"hi\"",
        "\"",
        "\\",
        "D:\\out\\",
        "a\\\"b",
        "a\\\\\"b\\\\",
        "\\\\server\\share\\x",
        "100% %USERNAME% %OS%",
        "!OS! !x",
        "^ & | < > ( ) ; ,",
        "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC \xCE\xA9 \xF0\x9F\x8E\xAC",
    };
    std::string line = "\"C:\\Program Files\\MKVToolNix\\mkvextract.exe\"";
    for (const std::string& text : texts)
        line += " " + quoted(text, PathStyle::Windows) + " 0:" + quoted(text, PathStyle::Windows);
    int count = 0;
    wchar_t** argv = ::CommandLineToArgvW(widened(line).c_str(), &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, static_cast<int>(1 + 2 * texts.size())) << line;
    EXPECT_EQ(narrowed(argv[0]), "C:\\Program Files\\MKVToolNix\\mkvextract.exe");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(narrowed(argv[1 + 2 * i]), texts[i]) << line;
        EXPECT_EQ(narrowed(argv[2 + 2 * i]), "0:" + texts[i]) << line;
    }
    ::LocalFree(argv);
}
#endif

#ifndef _WIN32
// The shell must read a quoted text back exactly, whatever it holds. (Windows: the batch test in
// CommandBuilderTest runs the command interpreter.)
TEST(PathRules, PosixQuotingRoundTripsThroughTheShell) {
    const std::string nasty = "a b \"q\" $HOME `id` \\ % ; & | * ? ' \xC3\xA9\xE2\x82\xAC !x";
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

// Windows takes a path of MAX_PATH units or more (a folder's from 248) only with "\\?\" in front; a short
// path keeps the system's own reading of it.
TEST(PathRules, ExtendedLengthPaths) {
    const std::string folder(240, 'f'), han = "\xE6\xBC\xA2";  // one UTF-16 unit in three bytes
    const std::string emoji = "\xF0\x9F\x8E\xAC";              // two units in four bytes
    std::string hans, emojis;
    for (int i = 0; i < 80; ++i) hans += han;      // 80 units, 240 bytes
    for (int i = 0; i < 61; ++i) emojis += emoji;  // 122 units
    struct Case {
        const char* what;
        std::string path, extended;
    } cases[] = {
        {"short", R"(D:\q\film.mkv)", R"(D:\q\film.mkv)"},
        {"one unit short of the limit", "D:\\" + std::string(244, 'a'), "D:\\" + std::string(244, 'a')},
        {"at the limit", "D:\\" + std::string(245, 'a'), "\\\\?\\D:\\" + std::string(245, 'a')},
        {"long, on a drive", "D:\\" + folder + "\\film.mkv", "\\\\?\\D:\\" + folder + "\\film.mkv"},
        {"long, on a share", "\\\\server\\share\\" + folder, "\\\\?\\UNC\\server\\share\\" + folder},
        {"prefixed already", "\\\\?\\D:\\" + folder + "\\x", "\\\\?\\D:\\" + folder + "\\x"},
        {"a device path", "\\\\.\\" + folder, "\\\\.\\" + folder},
        {"not whole", folder + "\\" + folder, folder + "\\" + folder},
        {"units, not bytes", "D:\\" + hans + "\\x", "D:\\" + hans + "\\x"},
        {"two units a character beyond U+FFFF", "D:\\" + emojis + "\\" + std::string(122, 'e'),
         "\\\\?\\D:\\" + emojis + "\\" + std::string(122, 'e')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(extendedLengthPath(c.path), c.extended);
        // What the rule added, the plain form takes away.
        if (c.path.rfind("\\\\?\\", 0) != 0) {
            EXPECT_EQ(withoutExtendedLengthPrefix(extendedLengthPath(c.path)), c.path);
        }
    }
}

// A folder typed with "\\?\" is taken in its plain form.
TEST(PathRules, WithoutTheExtendedLengthPrefix) {
    const struct {
        std::string path, plain;
    } cases[] = {
        {R"(\\?\D:\q)", R"(D:\q)"},
        {R"(\\?\d:\)", R"(d:\)"},
        {R"(\\?\D:)", R"(D:)"},
        {R"(\\?\D:/q)", R"(D:/q)"},  // Windows and Qt's dialogs give '/' as well
        {R"(\\?\D:q)", R"(\\?\D:q)"},
        {R"(\\?\UNC\server\share\q)", R"(\\server\share\q)"},
        {R"(\\?\unc\server\share)", R"(\\server\share)"},
        {R"(\\?\Volume{0b2c1d3e-0000-0000-0000-100000000000}\q)",
         R"(\\?\Volume{0b2c1d3e-0000-0000-0000-100000000000}\q)"},
        {R"(\\?\UNC\)", R"(\\?\UNC\)"},
        {R"(\\.\D:\q)", R"(\\.\D:\q)"},
        {R"(D:\q)", R"(D:\q)"},
        {"/home/q", "/home/q"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutExtendedLengthPrefix(c.path), c.plain) << c.path;
}
