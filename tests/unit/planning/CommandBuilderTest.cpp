// The job file and the listings' lines, and the rules of output names.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "planning/CommandBuilder.h"
#include "planning/JobPlanner.h"
#include "planning/OutputNames.h"

using namespace kodra;

namespace {

[[maybe_unused]] std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// A plan of files whose runs are given: what the job file is made of.
JobPlan planOfRuns(const std::vector<std::vector<std::string>>& runs) {
    JobPlan plan;
    for (const auto& fileRuns : runs) {
        FileJob file;
        file.runs = fileRuns;
        plan.files.push_back(file);
    }
    return plan;
}

}  // namespace

// File N's part of the job file runs when the file is started with N; a file without runs has none.
TEST(JobFile, ItsTextPerPlatform) {
    const JobPlan plan = planOfRuns({{"\"t\" \"100% !x!.mkv\" tracks 0:\"a.h264\""}, {}, {"\"t\" one", "\"t\" two"}});
    EXPECT_EQ(batchFileText(plan, PathStyle::Posix),
              "#!/bin/sh\n"
              "case \"$1\" in\n"
              "1)\n"
              "exec \"t\" \"100% !x!.mkv\" tracks 0:\"a.h264\"\n"
              ";;\n"
              "3)\n"
              "\"t\" one\n"
              "s=$?; [ \"$s\" -lt 2 ] || exit \"$s\"\n"
              "exec \"t\" two\n"
              ";;\n"
              "esac\n");
    // cmd is switched to UTF-8 before it reads the lines, echoes none of them, expands nothing between two '!'
    // whatever the user's settings, and reads '%%' as '%'.
    EXPECT_EQ(batchFileText(plan, PathStyle::Windows),
              "@chcp 65001 >nul\r\n"
              "@echo off\r\n"
              "setlocal DisableDelayedExpansion\r\n"
              "@goto file%1\r\n"
              ":file1\r\n"
              "\"t\" \"100%% !x!.mkv\" tracks 0:\"a.h264\"\r\n"
              "exit /b %errorlevel%\r\n"
              ":file3\r\n"
              "\"t\" one\r\n"
              "if errorlevel 2 exit /b %errorlevel%\r\n"
              "\"t\" two\r\n"
              "exit /b %errorlevel%\r\n");
    EXPECT_EQ(jobFileCommand("/run/user/1000/kodraX-1-2.bat", 2, PathStyle::Posix),
              "\"/run/user/1000/kodraX-1-2.bat\" 3");
    EXPECT_EQ(jobFileCommand(R"(C:\Users\a b\kodraX.bat)", 0, PathStyle::Windows), R"("C:\Users\a b\kodraX.bat" 1)");
}

// What the Command Lines tab shows of a line: whole, or cut with what was left out counted.
TEST(ToolCommands, ShownLines) {
    EXPECT_EQ(shownCommandLineMessage("\"t\" \"in\" tags \"x\"").english(), "\"t\" \"in\" tags \"x\"");
    const std::string exact(kShownLineLength, 'a');
    EXPECT_EQ(shownCommandLineMessage(exact).english(), exact);
    EXPECT_EQ(shownCommandLineMessage(exact + "bcd").english(), exact + " \xE2\x80\xA6 (3 more characters)");
    // A cut never splits a character, and a character counts once however many bytes it takes.
    const std::string euro = "\xE2\x82\xAC";
    const std::string straddling = std::string(kShownLineLength - 1, 'a') + euro + euro;
    EXPECT_EQ(shownCommandLineMessage(straddling).english(),
              std::string(kShownLineLength - 1, 'a') + " \xE2\x80\xA6 (2 more characters)");
}

TEST(ToolCommands, ListingLines) {
    // Run directly, not from the batch file: '%' stays single on Windows.
    EXPECT_EQ(listingCommand(R"(C:\100%\mkvextract.exe)", R"(D:\Video\film.mkv)", Listing::SimpleChapters,
                             PathStyle::Windows),
              R"("C:\100%\mkvextract.exe" "D:\Video\film.mkv" chapters -s -)");
    EXPECT_EQ(
        listingCommand(R"(C:\Tools\mkvextract.exe)", R"(D:\Music\album.mka)", Listing::Cuesheet, PathStyle::Windows),
        R"("C:\Tools\mkvextract.exe" "D:\Music\album.mka" cuesheet -)");
    EXPECT_EQ(listingCommand("/usr/bin/mkvextract", "/v/a \"b\" $c.mkv", Listing::XmlChapters, PathStyle::Posix),
              R"("/usr/bin/mkvextract" "/v/a \"b\" \$c.mkv" chapters -)");
}

TEST(OutputNames, AttachmentNameParts) {
    struct Case {
        PathStyle style;
        std::string name;
        std::string stem, tail;
    } cases[] = {
        {PathStyle::Posix, "font.ttf", "font", ".ttf"},
        {PathStyle::Posix, "archive.tar.gz", "archive.tar", ".gz"},
        {PathStyle::Posix, ".hidden", ".hidden", ""},
        {PathStyle::Posix, "noext", "noext", ""},
        {PathStyle::Posix, "x.averyveryverylongextension", "x.averyveryverylongextension", ""},
        {PathStyle::Posix, "a:b\\c.txt", "a:b\\c", ".txt"},  // no separators on Linux
        {PathStyle::Posix, "tab\there\x7f.txt", "tab_here_", ".txt"},
        {PathStyle::Windows, "a:b\\c.txt", "c", ".txt"},
        {PathStyle::Windows, "C:..\\sub/font.ttf", "font", ".ttf"},
        {PathStyle::Windows, "what?<>|*\".txt", "what______", ".txt"},
        {PathStyle::Windows, "trailing. ", "trailing__", ""},
        {PathStyle::Windows, "NUL.txt", "_NUL", ".txt"},
        {PathStyle::Windows, "com1", "_com1", ""},
        {PathStyle::Windows, "com10.txt", "com10", ".txt"},
        // Windows reads a device from the part before the first dot, its final blanks and dots dropped.
        {PathStyle::Windows, "nul.tar.gz", "_nul.tar", ".gz"},
        {PathStyle::Windows, "con.de.srt", "_con.de", ".srt"},
        {PathStyle::Windows, "COM1 .srt", "_COM1 ", ".srt"},
        {PathStyle::Windows, "AUX .txt", "_AUX ", ".txt"},
        {PathStyle::Windows, "aux..txt", "_aux.", ".txt"},
        {PathStyle::Windows, "CONIN$", "_CONIN$", ""},
        {PathStyle::Windows, "conout$.log", "_conout$", ".log"},
        {PathStyle::Windows, "COM0.txt", "_COM0", ".txt"},
        {PathStyle::Windows, "lpt0", "_lpt0", ""},
        {PathStyle::Windows, "LPT9.x", "_LPT9", ".x"},
        {PathStyle::Windows, "COM\u00B9.txt", "_COM\u00B9", ".txt"},
        {PathStyle::Windows, "com\u00B2", "_com\u00B2", ""},
        {PathStyle::Windows, "LPT\u00B3.srt", "_LPT\u00B3", ".srt"},
        // Not devices: another word before the first dot, or a digit Windows doesn't reserve.
        {PathStyle::Windows, "console.txt", "console", ".txt"},
        {PathStyle::Windows, "conin.txt", "conin", ".txt"},
        {PathStyle::Windows, "my.nul.txt", "my.nul", ".txt"},
        {PathStyle::Windows, " nul.txt", " nul", ".txt"},
        {PathStyle::Windows, "COM\u2074.txt", "COM\u2074", ".txt"},
        {PathStyle::Windows, "LPT\u00B9\u00B9.txt", "LPT\u00B9\u00B9", ".txt"},
        {PathStyle::Posix, "NUL.txt", "NUL", ".txt"},
        {PathStyle::Posix, "nul.tar.gz", "nul.tar", ".gz"},
        {PathStyle::Posix, "", "attachment9", ""},
        {PathStyle::Posix, "..", "attachment9", ""},
        {PathStyle::Windows, "..", "attachment9", ""},  // no name, not "__"
        {PathStyle::Windows, ".", "attachment9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NameParts parts = attachmentNameParts(c.name, 9, c.style);
        EXPECT_EQ(parts.stem, c.stem);
        EXPECT_EQ(parts.tail, c.tail);
    }
}

TEST(OutputNames, FittedToTheNameLimit) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += euro;
    EXPECT_EQ(fittedName({"abc", ".ttf"}, 255), "abc.ttf");
    EXPECT_EQ(fittedName({std::string(300, 'a'), ".ttf"}, 255), std::string(251, 'a') + ".ttf");
    EXPECT_EQ(fittedName({std::string(300, 'a'), ".ttf"}, 255, " (2)"), std::string(247, 'a') + " (2).ttf");
    // A cut never splits a character: 83 euro signs (249 bytes) and the tail.
    std::string cut;
    for (int i = 0; i < 83; ++i) cut += euro;
    EXPECT_EQ(fittedName({euros, ".ttf"}, 255), cut + ".ttf");
    EXPECT_EQ(fittedName({"a", std::string(300, 'e')}, 255), std::string(255, 'e'));
    EXPECT_EQ(fittedName({"a", "_track1.h264"}, 10), "_track1.h2");
}

// On Windows what a cut leaves is a name under the rules of every name: Windows drops a final blank or
// dot, and reads a device before the first dot.
TEST(OutputNames, FittedNamesOnWindowsKeepTheirEndAndAreNoDevice) {
    struct Case {
        const char* what;
        NameParts name;
        std::string number;
        std::string windows, posix;  // the fitted name under each style
    } cases[] = {
        {"a cut before a blank",
         {std::string(254, 'a') + " b", ""},
         "",
         std::string(254, 'a') + "_",
         std::string(254, 'a') + " "},
        {"a cut before a dot",
         {std::string(253, 'a') + "..b", ""},
         "",
         std::string(253, 'a') + "__",
         std::string(253, 'a') + ".."},
        {"a device left by the cut",
         {"con" + std::string(300, ' ') + "x", ".txt"},
         "",
         "_con" + std::string(247, ' ') + ".txt",
         "con" + std::string(248, ' ') + ".txt"},
        {"no cut", {"name ", ".txt"}, "", "name .txt", "name .txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string windows = fittedName(c.name, 255, c.number, PathStyle::Windows);
        EXPECT_EQ(windows, c.windows);
        EXPECT_LE(windows.size(), 255u);
        EXPECT_EQ(fittedName(c.name, 255, c.number, PathStyle::Posix), c.posix);
    }
}

// A thousand claims of one name: each gets the next number, a path reserved (an input) or taken under
// another stem is passed over, and the disk (the reserved check) is asked about once a claim, not once per
// number tried.
TEST(OutputNames, ClaimsOfOneNameAreNumberedInTurn) {
    std::size_t asked = 0;
    TakenPaths taken(
        [&asked](const std::string& path) {
            ++asked;
            return path == "/out/cover (3).jpg";
        },
        PathStyle::Posix);
    taken.take("/out/Cover (5).JPG");
    std::vector<std::string> given;
    for (int i = 0; i < 1000; ++i) given.push_back(taken.claimTogether("/out/", "cover", {".jpg"}).front());
    EXPECT_EQ(given[0], "/out/cover.jpg");
    EXPECT_EQ(given[1], "/out/cover (2).jpg");
    EXPECT_EQ(given[2], "/out/cover (4).jpg");
    EXPECT_EQ(given[3], "/out/cover (6).jpg");
    EXPECT_EQ(given.back(), "/out/cover (1002).jpg");
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()).size(), 1000u);
    EXPECT_LE(asked, 1002u);
    // Another stem's names are its own, and a pair takes one number for both.
    EXPECT_EQ(taken.claimTogether("/out/", "cover", {".idx", ".sub"}),
              (std::vector<std::string>{"/out/cover.idx", "/out/cover.sub"}));
}

#ifndef _WIN32
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

}  // namespace

// The shell must read every path back exactly: the batch text runs under /bin/sh with a stand-in tool
// (in a folder with the same awkward characters) that records its arguments one per line.
TEST(JobFile, PosixShellReadsEveryPathBack) {
    char tmpl[] = "/tmp/kodra-cmdl-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string base = tmpl;
    const std::string awkward = "a b \"q\" $HOME `id` 100% ; & \\x 'y' \xC3\xBC\xC3\xA9";
    const std::string toolDir = base + "/tool " + awkward + "/";
    const std::string outDir = base + "/out " + awkward + "/";
    const std::string argsLog = base + "/args.log";
    ASSERT_EQ(mkdir(toolDir.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(outDir.c_str(), 0700), 0);
    writeFile(toolDir + "mkvextract",
              "#!/bin/sh\n{ printf 'call\\n'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" + argsLog +
                  "'\nprintf 'listed\\n'\n",
              0700);

    JobOptions options;
    options.style = PathStyle::Posix;
    options.tool = toolDir + "mkvextract";
    options.outputFolder = outDir;
    const std::string input = base + "/in " + awkward + ".mkv";
    const std::string attachmentName = "font $x `y` \"z\" \\w %.ttf";
    std::vector<ContentItem> items = {kindItem(ItemKind::Chapters), kindItem(ItemKind::Cuesheet),
                                      kindItem(ItemKind::Tags)};
    for (int position : {0, 1}) {
        ContentItem track;
        track.trackPosition = position;
        track.codecId = position == 0 ? "V_MPEG4/ISO/AVC" : "A_AAC";
        items.insert(items.begin() + position, track);
    }
    ContentItem attachment;
    attachment.kind = ItemKind::Attachment;
    attachment.attachmentId = 1;
    attachment.fileName = attachmentName;
    items.insert(items.begin() + 2, attachment);
    const JobPlan plan = planJobs({{input, items, -1}}, std::vector<bool>(items.size(), true), options);
    const std::string batch = base + "/kodraX.bat";
    writeFile(batch, batchFileText(plan, PathStyle::Posix), 0700);
    ASSERT_EQ(std::system((jobFileCommand(batch, 0, PathStyle::Posix) + " > /dev/null").c_str()), 0) << readAll(batch);

    const std::string outBase = outDir + "in " + awkward;
    EXPECT_EQ(readAll(argsLog),
              joined({"call", input, "tracks", "0:" + outBase + "_track1.h264", "1:" + outBase + "_track2.aac",
                      "attachments", "1:" + outDir + attachmentName, "chapters", "-s", outBase + "_Chapters.txt",
                      "cuesheet", outBase + ".cue", "tags", outBase + "_Tags.xml", ""}));

    // The direct listing lines split the same way under shell word rules.
    const std::string listing =
        listingCommand(toolDir + "mkvextract", input, Listing::SimpleChapters, PathStyle::Posix);
    std::remove(argsLog.c_str());
    ASSERT_EQ(std::system((listing + " > /dev/null").c_str()), 0);
    EXPECT_EQ(readAll(argsLog), joined({"call", input, "chapters", "-s", "-", ""}));

    std::system(("rm -rf '" + base + "'").c_str());
}

// Each file's part of the job file under /bin/sh: it runs that file's runs alone, in order, and ends
// with the status of the first that fails (2 or more), or of the last.
TEST(JobFile, PosixShellRunsOneFilesPartAndGivesItsStatus) {
    char tmpl[] = "/tmp/kodra-parts-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string base = tmpl;
    const std::string batch = base + "/kodraX.bat";
    const std::string log = base + "/ran.log";
    const auto say = [&log](const std::string& what, int status) {
        return "sh -c 'echo " + what + " >> \"" + log + "\"; exit " + std::to_string(status) + "'";
    };
    writeFile(
        batch,
        batchFileText(
            planOfRuns({{say("a", 0)}, {say("b1", 1), say("b2", 0)}, {say("c1", 2), say("c2", 0)}, {}, {say("e", 3)}}),
            PathStyle::Posix),
        0700);
    const struct {
        std::size_t file;
        int status;
        const char* ran;
    } cases[] = {{0, 0, "a\n"}, {1, 0, "b1\nb2\n"}, {2, 2, "c1\n"}, {3, 0, ""}, {4, 3, "e\n"}};
    for (const auto& c : cases) {
        std::remove(log.c_str());
        const int raw = std::system(jobFileCommand(batch, c.file, PathStyle::Posix).c_str());
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.file;
        EXPECT_EQ(readAll(log), c.ran) << c.file;
    }
    std::system(("rm -rf '" + base + "'").c_str());
}
#endif
