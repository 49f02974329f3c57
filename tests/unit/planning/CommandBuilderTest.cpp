#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planning/CommandBuilder.h"

using namespace kodra;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// The worked example: tracks 0 and 2 ticked (1 not), two attachments, the chapters item.
std::vector<CmdlItem> exampleItems() {
    return {
        {"Track 1: video (V_MPEG4/ISO/AVC)", true},
        {"Track 2: audio (48,000 Hz, 2 ch, A_AAC/MPEG4/LC) - 128.00 kbps", false},
        {"Track 3: subtitles (S_TEXT/UTF8)", true},
        {"Attachments: a.ttf (application/x-truetype-font,), UID: 1111", true},
        {"Attachments: b.ttf (,), UID: 2222", true},
        {"Chapters", true},
    };
}

CmdlInput windowsExample() {
    CmdlInput in;
    in.items = exampleItems();
    in.inputPath = R"(D:\Video\film.mkv)";
    in.outputFolder = R"(E:\Out\)";
    in.toolPrefix = makeToolPrefix(R"(C:\Tools\mkvextract.exe)", PathStyle::Windows);
    in.xmlFormat = true;
    in.style = PathStyle::Windows;
    return in;
}

CmdlInput posixExample() {
    CmdlInput in;
    in.items = exampleItems();
    in.inputPath = "/video/film.mkv";
    in.outputFolder = "/out/";
    in.toolPrefix = makeToolPrefix("/opt/tools/mkvextract", PathStyle::Posix);
    in.xmlFormat = true;
    in.style = PathStyle::Posix;
    return in;
}

std::string build(const CmdlInput& in, const std::string& previous = "") {
    CmdlTexts texts;
    return Cmdl(in, previous, texts);
}

}  // namespace

TEST(Cmdl, WorkedExampleWindows) {
    CmdlTexts texts;
    const std::string script = Cmdl(windowsExample(), "", texts);
    EXPECT_EQ(
        script,
        joined({
            R"("C:\Tools\mkvextract.exe" tracks "D:\Video\film.mkv" 0:"E:\Out\film_track1.h264" 2:"E:\Out\film_track3.srt" )",
            " ",
            R"("C:\Tools\mkvextract.exe" attachments "D:\Video\film.mkv"  1111:"E:\Out\a.ttf" 2222:"E:\Out\b.ttf" )",
            "",
            R"("C:\Tools\mkvextract.exe" chapters "D:\Video\film.mkv" > "E:\Out\film_Chapters.xml" )",
        }));
    EXPECT_EQ(texts.TracksCmd,
              R"(mkvextract.exe" tracks "D:\Video\film.mkv" 0:"E:\Out\film_track1.h264" 2:"E:\Out\film_track3.srt" )");
    EXPECT_EQ(texts.AttachmentsCmd,
              R"(mkvextract.exe" attachments "D:\Video\film.mkv"  1111:"E:\Out\a.ttf" 2222:"E:\Out\b.ttf")");
    EXPECT_EQ(texts.ChaptersCmd, R"(mkvextract.exe" chapters "D:\Video\film.mkv" > "E:\Out\film_Chapters.xml")");
    EXPECT_EQ(texts.CuesheetCmd, R"(mkvextract.exe" cuesheet "D:\Video\film.mkv" )");

    EXPECT_EQ(
        batchFileText(script, PathStyle::Windows),
        "@chcp 65001 >nul\r\n"
        R"("C:\Tools\mkvextract.exe" tracks "D:\Video\film.mkv" 0:"E:\Out\film_track1.h264" 2:"E:\Out\film_track3.srt" )"
        "\r\n \r\n"
        R"("C:\Tools\mkvextract.exe" attachments "D:\Video\film.mkv"  1111:"E:\Out\a.ttf" 2222:"E:\Out\b.ttf" )"
        "\r\n\r\n"
        R"("C:\Tools\mkvextract.exe" chapters "D:\Video\film.mkv" > "E:\Out\film_Chapters.xml" )"
        "\r\n");

    CmdlInput ogm = windowsExample();
    ogm.xmlFormat = false;
    const std::string ogmScript = build(ogm);
    EXPECT_EQ(ogmScript.substr(ogmScript.rfind('\n') + 1),
              R"("C:\Tools\mkvextract.exe" chapters "D:\Video\film.mkv" -s > "E:\Out\film_Chapters.txt" )");

    CmdlInput cue = windowsExample();
    cue.inputPath = R"(D:\Music\album.mka)";
    cue.items = {{"Track 1: audio (44,100 Hz, 2 ch, A_FLAC)", false}, {"Cuesheets", true}};
    EXPECT_EQ(build(cue),
              "\n"
              R"("C:\Tools\mkvextract.exe" cuesheet "D:\Music\album.mka" > "E:\Out\album.cue" )");
}

TEST(Cmdl, WorkedExamplePosix) {
    CmdlInput in = posixExample();
    const std::string script = build(in);
    EXPECT_EQ(
        script,
        joined({
            R"("/opt/tools/mkvextract" tracks "/video/film.mkv" 0:"/out/film_track1.h264" 2:"/out/film_track3.srt" )",
            " ",
            R"("/opt/tools/mkvextract" attachments "/video/film.mkv"  1111:"/out/a.ttf" 2222:"/out/b.ttf" )",
            "",
            R"("/opt/tools/mkvextract" chapters "/video/film.mkv" > "/out/film_Chapters.xml" )",
        }));
    EXPECT_EQ(batchFileText(script, PathStyle::Posix), "#!/bin/sh\n" + script + "\n");

    in.xmlFormat = false;
    in.items.push_back({"Cuesheets", true});
    in.items.push_back({"Tags", true});
    const std::string withCue = build(in);
    EXPECT_EQ(withCue.substr(withCue.find("\n\n") + 2),
              R"("/opt/tools/mkvextract" chapters "/video/film.mkv" -s > "/out/film_Chapters.txt" )"
              "\n"
              R"("/opt/tools/mkvextract" cuesheet "/video/film.mkv" > "/out/film.cue" )");
}

TEST(Cmdl, TrackIdsFollowListPositions) {
    CmdlInput in = posixExample();
    in.items = {{"Track 7: video (V_MPEG4/ISO/AVC)", false},
                {"Track 9: audio (48,000 Hz, 2 ch, A_OPUS)", true},  // no rule: .ext
                {"Track 1: subtitles (S_TEXT/ASS)", false},
                {"Track 2: other (V_AV1)", true}};
    EXPECT_EQ(build(in),
              R"("/opt/tools/mkvextract" tracks "/video/film.mkv" 1:"/out/film_track2.ext" 3:"/out/film_track4.ext" )"
              "\n ");
}

TEST(Cmdl, OutputFolderIsUsedAsTyped) {
    const struct {
        PathStyle style;
        const char* folder;
        const char* trackFile;
    } cases[] = {
        {PathStyle::Windows, R"(C:\)", R"("C:\film_track1.h264")"},
        {PathStyle::Windows, R"(E:\Out)", R"("E:\Outfilm_track1.h264")"},
        {PathStyle::Windows, R"(\\server\share\)", R"("\\server\share\film_track1.h264")"},
        {PathStyle::Windows, "", R"("film_track1.h264")"},
        {PathStyle::Posix, "/", R"("/film_track1.h264")"},
        {PathStyle::Posix, "/home/u/out", R"("/home/u/outfilm_track1.h264")"},
    };
    for (const auto& c : cases) {
        CmdlInput in = c.style == PathStyle::Windows ? windowsExample() : posixExample();
        in.outputFolder = c.folder;
        in.items = {{"Track 1: video (V_MPEG4/ISO/AVC)", true}};
        const std::string script = build(in);
        EXPECT_NE(script.find(std::string(" 0:") + c.trackFile + " \n "), std::string::npos) << c.folder << "\n"
                                                                                             << script;
    }
}

// Windows and Qt's dialogs give '/' as well: the tool's folder and the input's base name still come out.
TEST(Cmdl, WindowsPathsWithForwardSlashes) {
    CmdlInput in = windowsExample();
    in.toolPrefix = makeToolPrefix("C:/Program Files/MKVToolNix/mkvextract.exe", PathStyle::Windows);
    in.inputPath = "C:/Users/u/film.part1.mkv";
    in.outputFolder = "E:/Out/";
    in.items = {{"Track 1: video (V_MPEG4/ISO/AVC)", true}, {"Chapters", true}};
    const std::string script = build(in);
    EXPECT_EQ(script.rfind(R"("C:/Program Files/MKVToolNix/mkvextract.exe" )", 0), 0u) << script;
    EXPECT_NE(script.find(R"("E:/Out/film.part1_track1.h264")"), std::string::npos) << script;
    EXPECT_NE(script.find(R"("E:/Out/film.part1_Chapters.xml")"), std::string::npos) << script;
}

TEST(Cmdl, BaseNameIsTheFileNameWithoutItsLastExtension) {
    CmdlInput in = windowsExample();
    in.items = {{"Chapters", true}};
    in.inputPath = R"(D:\v.1\film.part1.mkv)";
    EXPECT_EQ(build(in),
              "\n\n"
              R"("C:\Tools\mkvextract.exe" chapters "D:\v.1\film.part1.mkv" > "E:\Out\film.part1_Chapters.xml" )");
    in.inputPath = R"(D:\Video\film)";
    EXPECT_NE(build(in).find(R"("E:\Out\film_Chapters.xml")"), std::string::npos);
}

TEST(Cmdl, AttachmentsLineGrowsInPlace) {
    CmdlInput in = posixExample();
    // Attachments around a chapters item: the second one must land in the line already placed, before
    // the chapters line, not after it.
    in.items = {{"Attachments: a.ttf (,), UID: 1", true},
                {"Chapters", true},
                {"Attachments: b b.ttf (font/ttf,Bold), UID: 2", true},
                {"Attachments: c.ttf (,), UID: 3", false},
                {"Attachments: d.ttf (,), UID: 4", true}};
    CmdlTexts texts;
    const std::string script = Cmdl(in, "kept", texts);  // no track ticked: the old script stays
    EXPECT_EQ(
        script,
        joined(
            {"kept",
             R"("/opt/tools/mkvextract" attachments "/video/film.mkv"  1:"/out/a.ttf" 2:"/out/b b.ttf" 4:"/out/d.ttf" )",
             "", R"("/opt/tools/mkvextract" chapters "/video/film.mkv" > "/out/film_Chapters.xml" )"}));
    EXPECT_EQ(texts.AttachmentsCmd,
              R"(mkvextract" attachments "/video/film.mkv"  1:"/out/a.ttf" 2:"/out/b b.ttf" 4:"/out/d.ttf")");
}

TEST(Cmdl, AttachmentNameAndIdentifierFromTheItemText) {
    CmdlInput in = posixExample();
    in.items = {
        {"Attachments: my (1).ttf (font/ttf,), UID: 7", true},                   // the name ends at the first " ("
        {"Attachments: x UID: $(id).txt (text/plain,UID: `id`), UID: 8", true},  // the last "UID:" is ours
        {"Attachments: Chapters.xml (text/xml,Tags), UID: 9", true},             // still an attachment
    };
    EXPECT_EQ(
        build(in),
        "\n"
        R"("/opt/tools/mkvextract" attachments "/video/film.mkv"  7:"/out/my" 8:"/out/x UID: \$(id).txt" 9:"/out/Chapters.xml" )");
}

// Attachment names come from the file: they never lead the output out of the chosen folder.
TEST(Cmdl, AttachmentNamesStayInTheOutputFolder) {
    struct Case {
        const char* name;
        const char* output;
    } cases[] = {
        {"../../.bashrc", "/out/.bashrc"},
        {"/etc/passwd", "/out/passwd"},
        {"back\\slash.ttf", "/out/back\\\\slash.ttf"},  // no separator here: kept (escaped)
        {"..", "/out/attachment4"},
        {"dir/", "/out/attachment4"},
        {"two\nlines\r.txt", "/out/two_lines_.txt"},
        {"plain.ttf", "/out/plain.ttf"},
    };
    for (const auto& c : cases) {
        CmdlInput in = posixExample();
        in.items = {{std::string("Attachments: ") + c.name + " (font/ttf,), UID: 4", true}};
        EXPECT_EQ(build(in), std::string("\n\"/opt/tools/mkvextract\" attachments \"/video/film.mkv\"  4:\"") + c.output + "\" ")
            << c.name;
    }
    CmdlInput in = windowsExample();
    in.items = {{"Attachments: C:..\\sub\\font.ttf (font/ttf,), UID: 4", true}};
    EXPECT_NE(build(in).find(R"(4:"E:\Out\font.ttf")"), std::string::npos) << build(in);
}

TEST(Cmdl, NothingToBuild) {
    for (const bool tagsOnly : {true, false}) {
        CmdlInput in = windowsExample();
        for (auto& item : in.items) item.ticked = false;
        in.items.push_back({"Tags", tagsOnly});
        CmdlTexts texts;
        const std::string script = Cmdl(in, "", texts);
        EXPECT_EQ(script, "");
        EXPECT_EQ(texts.TracksCmd, R"(mkvextract.exe" tracks "D:\Video\film.mkv" )");
        EXPECT_EQ(batchFileText(script, PathStyle::Windows), "@chcp 65001 >nul\r\n\r\n");
        EXPECT_EQ(batchFileText(script, PathStyle::Posix), "#!/bin/sh\n\n");
    }
    CmdlInput empty = posixExample();
    empty.items.clear();
    EXPECT_EQ(build(empty), "");
}

TEST(Cmdl, RebuildsInARow) {
    CmdlInput in = posixExample();
    CmdlTexts texts;
    const std::string first = Cmdl(in, "", texts);

    // Different ticks: every command text starts from its head again and the tracks line replaces all.
    in.items[0].ticked = false;
    in.items[1].ticked = true;
    in.items[4].ticked = false;
    const std::string second = Cmdl(in, first, texts);
    EXPECT_EQ(
        second,
        joined({
            R"("/opt/tools/mkvextract" tracks "/video/film.mkv" 1:"/out/film_track2.aac" 2:"/out/film_track3.srt" )",
            " ",
            R"("/opt/tools/mkvextract" attachments "/video/film.mkv"  1111:"/out/a.ttf" )",
            "",
            R"("/opt/tools/mkvextract" chapters "/video/film.mkv" > "/out/film_Chapters.xml" )",
        }));
    EXPECT_EQ(texts.AttachmentsCmd, R"(mkvextract" attachments "/video/film.mkv"  1111:"/out/a.ttf")");

    // Same ticks again: same script.
    EXPECT_EQ(Cmdl(in, second, texts), second);

    // No track ticked: the rebuild appends to what the script held (the batch rebuild starts from "").
    for (auto& item : in.items) item.ticked = item.text == "Chapters";
    const std::string grown = Cmdl(in, second, texts);
    EXPECT_EQ(grown, second +
                         "\n\n"
                         R"("/opt/tools/mkvextract" chapters "/video/film.mkv" > "/out/film_Chapters.xml" )");
    EXPECT_EQ(Cmdl(in, "", texts),
              "\n\n"
              R"("/opt/tools/mkvextract" chapters "/video/film.mkv" > "/out/film_Chapters.xml" )");
}

TEST(Cmdl, QuotingPerStyle) {
    CmdlInput win = windowsExample();
    win.toolPrefix = makeToolPrefix(R"(C:\100% tools\mkvextract.exe)", PathStyle::Windows);
    win.inputPath = R"(D:\a b\50%.mkv)";
    win.outputFolder = R"(E:\o%ut\)";
    win.items = {{"Track 1: video (V_MPEG4/ISO/AVC)", true}};
    EXPECT_EQ(build(win), R"("C:\100%% tools\mkvextract.exe" tracks "D:\a b\50%%.mkv" 0:"E:\o%%ut\50%%_track1.h264" )"
                          "\n ");
    // The base name comes from the raw path and is escaped once: "50%" -> "50%%".
    EXPECT_EQ(build(win).find("50%_track"), std::string::npos);

    CmdlInput posix = posixExample();
    posix.toolPrefix = makeToolPrefix("/opt/my \"tools\"/mkvextract", PathStyle::Posix);
    posix.inputPath = "/v/$HOME `id` \\x.mkv";
    posix.outputFolder = "/o $x/";
    posix.items = {{"Track 1: video (V_MPEG4/ISO/AVC)", true}};
    EXPECT_EQ(
        build(posix),
        R"("/opt/my \"tools\"/mkvextract" tracks "/v/\$HOME \`id\` \\x.mkv" 0:"/o \$x/\$HOME \`id\` \\x_track1.h264" )"
        "\n ");
}

TEST(ToolCommands, PreviewLines) {
    EXPECT_EQ(makeToolPrefix(R"(C:\Tools\Mkvextract.exe)", PathStyle::Windows), R"("C:\Tools\)");
    EXPECT_EQ(makeToolPrefix("D:mkvextract.exe", PathStyle::Windows), "\"D:");
    EXPECT_EQ(makeToolPrefix("C:/Program Files/MKVToolNix/mkvextract.exe", PathStyle::Windows),
              "\"C:/Program Files/MKVToolNix/");
    EXPECT_EQ(makeToolPrefix("mkvextract", PathStyle::Posix), "\"");
    EXPECT_EQ(makeToolPrefix("/usr/bin/mkvextract", PathStyle::Posix), "\"/usr/bin/");

    // Run directly, not from the batch file: '%' stays single on Windows.
    EXPECT_EQ(previewChaptersCommand(R"(C:\100%\mkvextract.exe)", R"(D:\Video\film.mkv)", PathStyle::Windows),
              R"("C:\100%\mkvextract.exe" chapters "D:\Video\film.mkv" -s)");
    EXPECT_EQ(previewCuesheetCommand(R"(C:\Tools\mkvextract.exe)", R"(D:\Music\album.mka)", PathStyle::Windows),
              R"("C:\Tools\mkvextract.exe" cuesheet "D:\Music\album.mka")");
    EXPECT_EQ(previewChaptersCommand("/usr/bin/mkvextract", "/v/a \"b\" $c.mkv", PathStyle::Posix),
              R"("/usr/bin/mkvextract" chapters "/v/a \"b\" \$c.mkv" -s)");

    const std::string prefix = makeToolPrefix(R"(C:\Tools\mkvextract.exe)", PathStyle::Windows);
    EXPECT_EQ(chaptersPreviewCommand(prefix, R"(D:\Video\film.mkv)", false, PathStyle::Windows),
              R"("C:\Tools\mkvextract.exe" chapters "D:\Video\film.mkv" -s)");
    EXPECT_EQ(chaptersPreviewCommand(prefix, R"(D:\Video\50%.mkv)", true, PathStyle::Windows),
              R"("C:\Tools\mkvextract.exe" chapters "D:\Video\50%.mkv")");
    EXPECT_EQ(chaptersPreviewCommand(makeToolPrefix("/opt/$t/mkvextract", PathStyle::Posix), "/v/`f`.mkv", true,
                                     PathStyle::Posix),
              R"("/opt/\$t/mkvextract" chapters "/v/\`f\`.mkv")");
}

TEST(BatchFile, LineEnds) {
    // Windows: the first line switches cmd to UTF-8 before any line with a name is read.
    EXPECT_EQ(batchFileText("a\nb", PathStyle::Windows), "@chcp 65001 >nul\r\na\r\nb\r\n");
    EXPECT_EQ(batchFileText("a\nb", PathStyle::Posix), "#!/bin/sh\na\nb\n");
    EXPECT_EQ(batchFileText("a\r\n\nb", PathStyle::Windows), "@chcp 65001 >nul\r\na\r\n\r\nb\r\n");
    EXPECT_EQ(batchFileText("a\r\n\nb", PathStyle::Posix), "#!/bin/sh\na\n\nb\n");
    EXPECT_EQ(batchFileText("\n ", PathStyle::Windows), "@chcp 65001 >nul\r\n\r\n \r\n");
    EXPECT_EQ(batchFileText("\xC3\xBC 100%%", PathStyle::Windows), "@chcp 65001 >nul\r\n\xC3\xBC 100%%\r\n");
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
TEST(BatchFile, PosixShellReadsEveryPathBack) {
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

    CmdlInput in;
    in.style = PathStyle::Posix;
    in.toolPrefix = makeToolPrefix(toolDir + "mkvextract", PathStyle::Posix);
    in.inputPath = base + "/in " + awkward + ".mkv";
    in.outputFolder = outDir;
    const std::string attachmentName = "font $x `y` \"z\" \\w %.ttf";
    in.items = {{"Track 1: video (V_MPEG4/ISO/AVC)", true},
                {"Track 2: audio (48,000 Hz, 2 ch, A_AAC/MPEG4/LC)", true},
                {"Attachments: " + attachmentName + " (font/ttf,), UID: 1", true},
                {"Chapters", true},
                {"Cuesheets", true},
                {"Tags", true}};
    CmdlTexts texts;
    const std::string batch = base + "/kodraX.bat";
    writeFile(batch, batchFileText(Cmdl(in, "", texts), PathStyle::Posix), 0700);
    ASSERT_EQ(std::system(("/bin/sh '" + batch + "' > /dev/null").c_str()), 0) << readAll(batch);

    const std::string outBase = outDir + "in " + awkward;
    EXPECT_EQ(readAll(argsLog),
              joined({"call", "tracks", in.inputPath, "0:" + outBase + "_track1.h264", "1:" + outBase + "_track2.aac",
                      "call", "attachments", in.inputPath, "1:" + outDir + attachmentName, "call", "chapters",
                      in.inputPath, "-s", "call", "cuesheet", in.inputPath, ""}));
    EXPECT_EQ(readAll(outBase + "_Chapters.txt"), "listed\n");
    EXPECT_EQ(readAll(outBase + ".cue"), "listed\n");

    // The direct preview lines split the same way under shell word rules.
    const std::string preview = previewChaptersCommand(toolDir + "mkvextract", in.inputPath, PathStyle::Posix);
    std::remove(argsLog.c_str());
    ASSERT_EQ(std::system((preview + " > /dev/null").c_str()), 0);
    EXPECT_EQ(readAll(argsLog), joined({"call", "chapters", in.inputPath, "-s", ""}));

    std::system(("rm -rf '" + base + "'").c_str());
}
#endif
