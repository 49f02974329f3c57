#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "planning/CommandBuilder.h"
#include "planning/OutputCheck.h"

using namespace kodra;

namespace {

[[maybe_unused]] std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

ContentItem track(int32_t position, const std::string& codec) {
    ContentItem item;
    item.kind = ItemKind::Track;
    item.trackPosition = position;
    item.codecId = codec;
    item.text = "Track " + std::to_string(position + 1) + ": (" + codec + ")";
    return item;
}

ContentItem attachment(int64_t id, const std::string& name, int64_t size = -1) {
    ContentItem item;
    item.kind = ItemKind::Attachment;
    item.attachmentId = id;
    item.fileName = name;
    item.size = size;
    item.text = "Attachments: " + name + " (,), UID: " + std::to_string(id);
    return item;
}

// The worked example: tracks 0 and 2 ticked (1 not), two attachments, the chapters item.
std::vector<ContentItem> exampleItems() {
    return {track(0, "V_MPEG4/ISO/AVC"), track(2, "S_TEXT/UTF8"), attachment(1, "a.ttf", 10), attachment(2, "b.ttf"),
            kindItem(ItemKind::Chapters)};
}

JobInput windowsExample() {
    JobInput in;
    in.ticked = exampleItems();
    in.inputPath = R"(D:\Video\film.mkv)";
    in.outputFolder = R"(E:\Out\)";
    in.toolPrefix = makeToolPrefix(R"(C:\Tools\mkvextract.exe)", PathStyle::Windows);
    in.xmlFormat = true;
    in.style = PathStyle::Windows;
    return in;
}

JobInput posixExample() {
    JobInput in;
    in.ticked = exampleItems();
    in.inputPath = "/video/film.mkv";
    in.outputFolder = "/out/";
    in.toolPrefix = makeToolPrefix("/opt/tools/mkvextract", PathStyle::Posix);
    in.xmlFormat = true;
    in.style = PathStyle::Posix;
    return in;
}

std::string build(const JobInput& in) {
    return planJob(in).commandLine;
}

std::vector<std::string> outputPaths(const Job& job) {
    std::vector<std::string> out;
    for (const auto& o : job.outputs) out.push_back(o.path);
    return out;
}

}  // namespace

TEST(Cmdl, WorkedExampleIsOneRun) {
    const Job windows = planJob(windowsExample());
    EXPECT_EQ(windows.commandLine,
              R"("C:\Tools\mkvextract.exe" "D:\Video\film.mkv" tracks 0:"E:\Out\film_track1.h264" )"
              R"(2:"E:\Out\film_track3.srt" attachments 1:"E:\Out\a.ttf" 2:"E:\Out\b.ttf" )"
              R"(chapters "E:\Out\film_Chapters.xml")");
    // cmd is switched to UTF-8 before it reads the line.
    EXPECT_EQ(batchFileText(windows.commandLine, PathStyle::Windows),
              "@chcp 65001 >nul\r\n" + windows.commandLine + "\r\n");

    const Job posix = planJob(posixExample());
    EXPECT_EQ(posix.commandLine,
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.srt" )"
              R"(attachments 1:"/out/a.ttf" 2:"/out/b.ttf" chapters "/out/film_Chapters.xml")");
    EXPECT_EQ(batchFileText(posix.commandLine, PathStyle::Posix), "#!/bin/sh\n" + posix.commandLine + "\n");

    // What the end of the extraction looks at: every output, in the line's order, attachments with the
    // size the file gives them.
    ASSERT_EQ(posix.outputs.size(), 5u);
    EXPECT_EQ(outputPaths(posix), (std::vector<std::string>{"/out/film_track1.h264", "/out/film_track3.srt",
                                                            "/out/a.ttf", "/out/b.ttf", "/out/film_Chapters.xml"}));
    EXPECT_EQ(posix.outputs[2].expectedSize, 10);
    EXPECT_EQ(posix.outputs[3].expectedSize, -1);
    EXPECT_EQ(posix.outputs[4].kind, ItemKind::Chapters);
}

TEST(Cmdl, ModesInTheirOrderWhateverTheListOrder) {
    JobInput in = posixExample();
    in.xmlFormat = false;
    in.inputPath = "/music/album.mka";
    in.ticked = {kindItem(ItemKind::Tags), kindItem(ItemKind::Cuesheet), attachment(3, "c.txt"),
                 kindItem(ItemKind::Chapters), track(1, "A_FLAC")};
    EXPECT_EQ(build(in), R"("/opt/tools/mkvextract" "/music/album.mka" tracks 1:"/out/album_track2.flac" )"
                         R"(attachments 3:"/out/c.txt" chapters -s "/out/album_Chapters.txt" )"
                         R"(cuesheet "/out/album.cue" tags "/out/album_Tags.xml")");
}

// Timestamps and cues come with every ticked track, right after the tracks; cues only for the tracks the
// file's index names (the tool stops the whole run for one it doesn't).
TEST(Cmdl, TimestampsAndCuesOfTheTickedTracks) {
    JobInput in = posixExample();
    ContentItem video = track(0, "V_MPEG4/ISO/AVC");
    video.cuePoints = 12;
    in.ticked = {video, track(2, "A_AAC"), attachment(1, "a.ttf", 10)};
    in.timestamps = true;
    in.cues = true;
    const Job job = planJob(in);
    EXPECT_EQ(job.commandLine,
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.aac" )"
              R"(timestamps_v2 0:"/out/film_track1_timestamps.txt" 2:"/out/film_track3_timestamps.txt" )"
              R"(cues 0:"/out/film_track1_cues.txt" attachments 1:"/out/a.ttf")");
    ASSERT_EQ(job.outputs.size(), 6u);
    EXPECT_TRUE(job.outputs[2].nonEmpty && job.outputs[4].nonEmpty);
    EXPECT_FALSE(job.outputs[0].nonEmpty);
    in.timestamps = false;
    EXPECT_EQ(planJob(in).commandLine,
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.aac" )"
              R"(cues 0:"/out/film_track1_cues.txt" attachments 1:"/out/a.ttf")");
    in.ticked = {attachment(1, "a.ttf", 10)};  // no track: nothing of either
    in.timestamps = true;
    EXPECT_EQ(planJob(in).commandLine, R"("/opt/tools/mkvextract" "/video/film.mkv" attachments 1:"/out/a.ttf")");
}

TEST(Cmdl, TrackSelectorsAndNamesFollowTheRecord) {
    JobInput in = posixExample();
    // The codec decides the extension; its text is nothing more: a kind word there is no kind.
    in.ticked = {track(1, "A_OPUS"), track(3, "V_AV1"), track(4, "Attachments UID: 1; touch pwned #"),
                 track(5, "Chapters"), track(6, "")};
    EXPECT_EQ(build(in), R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 1:"/out/film_track2.opus" )"
                         R"(3:"/out/film_track4.ivf" 4:"/out/film_track5.atta" 5:"/out/film_track6.chap" )"
                         R"(6:"/out/film_track7.ext")");
}

TEST(Cmdl, OutputFolderGetsItsSeparator) {
    const struct {
        PathStyle style;
        const char* folder;
        const char* trackFile;
    } cases[] = {
        {PathStyle::Windows, R"(C:\)", R"("C:\film_track1.h264")"},
        {PathStyle::Windows, R"(E:\Out)", R"("E:\Out\film_track1.h264")"},
        {PathStyle::Windows, R"(\\server\share\)", R"("\\server\share\film_track1.h264")"},
        {PathStyle::Windows, "", R"("film_track1.h264")"},
        {PathStyle::Posix, "/", R"("/film_track1.h264")"},
        {PathStyle::Posix, "/home/u/out", R"("/home/u/out/film_track1.h264")"},
    };
    for (const auto& c : cases) {
        JobInput in = c.style == PathStyle::Windows ? windowsExample() : posixExample();
        in.outputFolder = c.folder;
        in.ticked = {track(0, "V_MPEG4/ISO/AVC")};
        const std::string line = build(in);
        EXPECT_NE(line.find(std::string(" tracks 0:") + c.trackFile), std::string::npos) << c.folder << "\n" << line;
    }
}

// Windows and Qt's dialogs give '/' as well: the tool's folder and the input's base name still come out.
TEST(Cmdl, WindowsPathsWithForwardSlashes) {
    JobInput in = windowsExample();
    in.toolPrefix = makeToolPrefix("C:/Program Files/MKVToolNix/mkvextract.exe", PathStyle::Windows);
    in.inputPath = "C:/Users/u/film.part1.mkv";
    in.outputFolder = "E:/Out/";
    in.ticked = {track(0, "V_MPEG4/ISO/AVC"), kindItem(ItemKind::Chapters)};
    const std::string script = build(in);
    EXPECT_EQ(script.rfind(R"("C:/Program Files/MKVToolNix/mkvextract.exe" )", 0), 0u) << script;
    EXPECT_NE(script.find(R"("E:/Out/film.part1_track1.h264")"), std::string::npos) << script;
    EXPECT_NE(script.find(R"("E:/Out/film.part1_Chapters.xml")"), std::string::npos) << script;
}

TEST(Cmdl, BaseNameIsTheFileNameWithoutItsLastExtension) {
    JobInput in = windowsExample();
    in.ticked = {kindItem(ItemKind::Chapters)};
    in.inputPath = R"(D:\v.1\film.part1.mkv)";
    EXPECT_EQ(build(in),
              R"("C:\Tools\mkvextract.exe" "D:\v.1\film.part1.mkv" chapters "E:\Out\film.part1_Chapters.xml")");
    in.inputPath = R"(D:\Video\film)";
    EXPECT_NE(build(in).find(R"("E:\Out\film_Chapters.xml")"), std::string::npos);
}

// Attachment names come from the file: whatever they hold, they stay one quoted name inside the chosen
// folder, and no two outputs share a path.
TEST(Cmdl, AttachmentNamesFromTheFile) {
    const std::string longName(300, 'n');
    struct Case {
        const char* what;
        std::string name;
        std::string output;  // after "/out/", unescaped
    } cases[] = {
        {"a blank and a bracket", "font (bold).ttf", "font (bold).ttf"},
        {"kind words and UID:", "Chapters UID: 1.xml", "Chapters UID: 1.xml"},
        {"shell words", "x; touch X1 $(touch X2) `touch X3` \"q\" 'a' \\.ttf",
         "x; touch X1 $(touch X2) `touch X3` \"q\" 'a' \\.ttf"},
        {"a parent folder", "../../.bashrc", ".bashrc"},
        {"an absolute path", "/etc/passwd", "passwd"},
        {"only a folder", "dir/", "attachment4"},
        {"dot dot", "..", "attachment4"},
        {"empty", "", "attachment4"},
        {"line breaks", "two\nlines\r.txt", "two_lines_.txt"},
        {"300 bytes", longName + ".ttf", std::string(251, 'n') + ".ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobInput in = posixExample();
        in.ticked = {attachment(4, c.name)};
        const Job job = planJob(in);
        ASSERT_EQ(job.outputs.size(), 1u);
        EXPECT_EQ(job.outputs[0].path, "/out/" + c.output);
        EXPECT_EQ(job.commandLine, R"("/opt/tools/mkvextract" "/video/film.mkv" attachments 4:)" +
                                       quotedForBatch("/out/" + c.output, PathStyle::Posix));
    }
}

TEST(Cmdl, NoTwoOutputsShareAPath) {
    JobInput in = posixExample();
    in.xmlFormat = false;
    in.ticked = {track(0, "V_MPEG4/ISO/AVC"),        attachment(1, "font.ttf"),         attachment(2, "font.ttf"),
                 attachment(3, "sub/font.ttf"),      attachment(4, "film_track1.h264"),  // the track's own name
                 attachment(5, "film_Chapters.txt"),  // the chapters' own name, claimed before it
                 attachment(6, "font (2).ttf"),       // the name the second font got
                 kindItem(ItemKind::Chapters)};
    const Job job = planJob(in);
    EXPECT_EQ(outputPaths(job),
              (std::vector<std::string>{"/out/film_track1.h264", "/out/font.ttf", "/out/font (2).ttf",
                                        "/out/font (3).ttf", "/out/film_track1 (2).h264", "/out/film_Chapters (2).txt",
                                        "/out/font (2) (2).ttf", "/out/film_Chapters.txt"}));
    // Windows file names don't tell letter case apart.
    JobInput win = windowsExample();
    win.ticked = {attachment(1, "Font.TTF"), attachment(2, "font.ttf")};
    EXPECT_EQ(outputPaths(planJob(win)), (std::vector<std::string>{R"(E:\Out\Font.TTF)", R"(E:\Out\font (2).ttf)"}));
    // Several files of one job share the paths handed out.
    TakenPaths taken(PathStyle::Posix);
    JobInput one = posixExample();
    one.ticked = {attachment(1, "cover.png")};
    JobInput two = one;
    two.inputPath = "/video/other.mkv";
    EXPECT_EQ(planJob(one, taken).outputs[0].path, "/out/cover.png");
    EXPECT_EQ(planJob(two, taken).outputs[0].path, "/out/cover (2).png");
}

TEST(Cmdl, NothingTicked) {
    JobInput in = posixExample();
    in.ticked.clear();
    const Job job = planJob(in);
    EXPECT_EQ(job.commandLine, "");
    EXPECT_TRUE(job.outputs.empty());
    EXPECT_EQ(batchFileText(job.commandLine, PathStyle::Windows), "@chcp 65001 >nul\r\n\r\n");
    EXPECT_EQ(batchFileText(job.commandLine, PathStyle::Posix), "#!/bin/sh\n\n");
}

TEST(Cmdl, QuotingPerStyle) {
    JobInput win = windowsExample();
    win.toolPrefix = makeToolPrefix(R"(C:\100% tools\mkvextract.exe)", PathStyle::Windows);
    win.inputPath = R"(D:\a b\50%.mkv)";
    win.outputFolder = R"(E:\o%ut\)";
    win.ticked = {track(0, "V_MPEG4/ISO/AVC")};
    EXPECT_EQ(build(win), R"("C:\100%% tools\mkvextract.exe" "D:\a b\50%%.mkv" tracks 0:"E:\o%%ut\50%%_track1.h264")");

    JobInput posix = posixExample();
    posix.toolPrefix = makeToolPrefix("/opt/my \"tools\"/mkvextract", PathStyle::Posix);
    posix.inputPath = "/v/$HOME `id` \\x.mkv";
    posix.outputFolder = "/o $x/";
    posix.ticked = {track(0, "V_MPEG4/ISO/AVC")};
    EXPECT_EQ(
        build(posix),
        R"("/opt/my \"tools\"/mkvextract" "/v/\$HOME \`id\` \\x.mkv" tracks 0:"/o \$x/\$HOME \`id\` \\x_track1.h264")");
}

TEST(ToolCommands, ListingLines) {
    EXPECT_EQ(makeToolPrefix(R"(C:\Tools\Mkvextract.exe)", PathStyle::Windows), R"("C:\Tools\)");
    EXPECT_EQ(makeToolPrefix("D:mkvextract.exe", PathStyle::Windows), "\"D:");
    EXPECT_EQ(makeToolPrefix("C:/Program Files/MKVToolNix/mkvextract.exe", PathStyle::Windows),
              "\"C:/Program Files/MKVToolNix/");
    EXPECT_EQ(makeToolPrefix("mkvextract", PathStyle::Posix), "\"");
    EXPECT_EQ(makeToolPrefix("/usr/bin/mkvextract", PathStyle::Posix), "\"/usr/bin/");
    EXPECT_EQ(toolFromPrefix(R"("C:\Tools\)", PathStyle::Windows), R"(C:\Tools\mkvextract.exe)");
    EXPECT_EQ(toolFromPrefix("\"/opt/x/", PathStyle::Posix), "/opt/x/mkvextract");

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
        {PathStyle::Posix, "NUL.txt", "NUL", ".txt"},
        {PathStyle::Posix, "", "attachment9", ""},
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

TEST(OutputCheck, ReplaceQuestionNamesTenAtMost) {
    EXPECT_EQ(replaceQuestion({"a.ttf"}), "This file of the job is there already:\n\na.ttf\n\nReplace it?");
    EXPECT_EQ(replaceQuestion({"a.ttf", "b.ttf"}),
              "These files of the job are there already:\n\na.ttf\nb.ttf\n\nReplace them?");
    std::vector<std::string> names;
    for (int i = 1; i <= 13; ++i) names.push_back("f" + std::to_string(i));
    const std::string text = replaceQuestion(names);
    EXPECT_NE(text.find("\nf10\nand 3 more\n\nReplace them?"), std::string::npos) << text;
    EXPECT_EQ(text.find("f11"), std::string::npos);
    names.resize(10);
    EXPECT_EQ(replaceQuestion(names).find("more"), std::string::npos);
}

// What page 3 says the job will write: the known sizes; a track without statistics leaves it open.
TEST(OutputCheck, JobSize) {
    std::vector<PlannedOutput> outputs = {{ItemKind::Track, "/o/t", -1, false, 1000},
                                          {ItemKind::Attachment, "/o/a", 20, false, 20},
                                          {ItemKind::Chapters, "/o/c", -1, true, -1}};
    EXPECT_EQ(jobSize(outputs).bytes, 1020u);
    EXPECT_TRUE(jobSize(outputs).complete);
    outputs.push_back({ItemKind::Track, "/o/t2", -1, false, -1});
    EXPECT_EQ(jobSize(outputs).bytes, 1020u);
    EXPECT_FALSE(jobSize(outputs).complete);
    EXPECT_EQ(jobSize({}).bytes, 0u);
}

// Left by an abort or a failing tool: whatever is there but an attachment of its full size.
TEST(OutputCheck, Incomplete) {
    const std::vector<PlannedOutput> outputs = {{ItemKind::Track, "/o/t", -1, false, 1000},
                                                {ItemKind::Attachment, "/o/whole", 20, false, 20},
                                                {ItemKind::Attachment, "/o/short", 20, false, 20},
                                                {ItemKind::Chapters, "/o/c", -1, true, -1},
                                                {ItemKind::Tags, "/o/gone", -1, true, -1}};
    const std::map<std::string, uint64_t> sizes = {{"/o/t", 10}, {"/o/whole", 20}, {"/o/short", 3}, {"/o/c", 0}};
    const auto sizeOf = [&sizes](const std::string& path) -> std::optional<uint64_t> {
        const auto found = sizes.find(path);
        if (found == sizes.end()) return std::nullopt;
        return found->second;
    };
    std::vector<std::string> paths;
    for (const auto& o : incomplete(outputs, sizeOf)) paths.push_back(o.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/o/t", "/o/short", "/o/c"}));
    paths.clear();
    for (const auto& o : existing(outputs, sizeOf)) paths.push_back(o.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/o/t", "/o/whole", "/o/short", "/o/c"}));
}

TEST(OutputCheck, WhatCountsAsWritten) {
    std::vector<PlannedOutput> outputs = {
        {ItemKind::Track, "/o/t.h264", -1, false},       {ItemKind::Track, "/o/empty-track.srt", -1, false},
        {ItemKind::Attachment, "/o/a.ttf", 10, false},   {ItemKind::Attachment, "/o/short.ttf", 10, false},
        {ItemKind::Attachment, "/o/unknown", -1, false}, {ItemKind::Attachment, "/o/zero", 0, false},
        {ItemKind::Chapters, "/o/c.xml", -1, true},      {ItemKind::Chapters, "/o/empty.xml", -1, true},
        {ItemKind::Cuesheet, "/o/x.cue", -1, true},      {ItemKind::Tags, "/o/empty-tags.xml", -1, true},
        {ItemKind::Track, "/o/missing.h264", -1, false}, {ItemKind::Track, "/o/empty_timestamps.txt", -1, true},
    };
    const std::map<std::string, uint64_t> sizes = {
        {"/o/t.h264", 100},
        {"/o/empty-track.srt", 0},
        {"/o/a.ttf", 10},
        {"/o/short.ttf", 9},
        {"/o/unknown", 0},
        {"/o/zero", 0},
        {"/o/c.xml", 200},
        {"/o/empty.xml", 0},
        {"/o/x.cue", 1},
        {"/o/empty-tags.xml", 0},
        {"/o/empty_timestamps.txt", 0},
    };
    const auto missing = notWritten(outputs, [&sizes](const std::string& path) -> std::optional<uint64_t> {
        const auto found = sizes.find(path);
        if (found == sizes.end()) return std::nullopt;
        return found->second;
    });
    std::vector<std::string> paths;
    for (const auto& o : missing) paths.push_back(o.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/o/short.ttf", "/o/empty.xml", "/o/empty-tags.xml", "/o/missing.h264",
                                               "/o/empty_timestamps.txt"}));
}

// The end marks of a job of several files: what the batch's output must give back, and what must not
// pass for a mark.
TEST(FileEndMark, ReadsTheMarkAtTheLineEnd) {
    struct Case {
        const char* line;
        bool found;
        std::size_t index;
        uint32_t status;
        const char* before;
    } cases[] = {
        {"#kodra:5eed:0:0", true, 0, 0, ""},
        {"#kodra:5eed:11:2", true, 11, 2, ""},
        {"#kodra:5eed:3:1\r", true, 3, 1, ""},                          // cmd's line end
        {"#kodra:5eed:3:1 \r", true, 3, 1, ""},                         // and the blank its echo may leave
        {"Progress: 17%#kodra:5eed:4:0", true, 4, 0, "Progress: 17%"},  // a last line without its end
        {"#kodra:5eed:1:-1073741819", true, 1, 0xC0000005u, ""},        // cmd's negative status
        {"#kodra:5eed:1:4294967295", true, 1, 4294967295u, ""},
        {"#kodra:5eed:1:4294967296", false, 0, 0, ""},
        {"#kodra:5eed:1:-2147483649", false, 0, 0, ""},
        {"#kodra:5eed:-1:0", false, 0, 0, ""},
        {"#kodra:5eed:1:", false, 0, 0, ""},
        {"#kodra:5eed::0", false, 0, 0, ""},
        {"#kodra:5eed:1", false, 0, 0, ""},
        {"#kodra:5eed:1:0 trailing", false, 0, 0, ""},
        {"#kodra:5eed:x:0", false, 0, 0, ""},
        {"#kodra:feed:1:0", false, 0, 0, ""},  // another job's token, or a file's text
        {"#kodra:5eed:1:0#kodra:feed:2:0", false, 0, 0, ""},
        {"Extracting track 0 to the file '#kodra:5eed:0:0'.", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto end = readFileEnd(c.line, "5eed");
        ASSERT_EQ(end.has_value(), c.found) << c.line;
        if (!end) continue;
        EXPECT_EQ(end->index, c.index) << c.line;
        EXPECT_EQ(end->exitStatus, c.status) << c.line;
        EXPECT_EQ(end->before, c.before) << c.line;
    }
    EXPECT_FALSE(readFileEnd("#kodra::0:0", ""));  // no token: a job of one file has no marks
}

TEST(FileEndMark, WindowsBatchOfSeveralFiles) {
    EXPECT_EQ(batchFileText({"\"t.exe\" \"a.mkv\" tracks 0:\"a.h264\"", "", "\"t.exe\" \"c.mkv\" tags \"c.xml\""},
                            "ab12", PathStyle::Windows),
              "@chcp 65001 >nul\r\n"
              "\"t.exe\" \"a.mkv\" tracks 0:\"a.h264\"\r\n@echo #kodra:ab12:0:%errorlevel%\r\n"
              "\"t.exe\" \"c.mkv\" tags \"c.xml\"\r\n@echo #kodra:ab12:2:%errorlevel%\r\n");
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

    JobInput in;
    in.style = PathStyle::Posix;
    in.toolPrefix = makeToolPrefix(toolDir + "mkvextract", PathStyle::Posix);
    in.inputPath = base + "/in " + awkward + ".mkv";
    in.outputFolder = outDir;
    const std::string attachmentName = "font $x `y` \"z\" \\w %.ttf";
    in.ticked = {track(0, "V_MPEG4/ISO/AVC"),   track(1, "A_AAC"),
                 attachment(1, attachmentName), kindItem(ItemKind::Chapters),
                 kindItem(ItemKind::Cuesheet),  kindItem(ItemKind::Tags)};
    const std::string batch = base + "/kodraX.bat";
    writeFile(batch, batchFileText(planJob(in).commandLine, PathStyle::Posix), 0700);
    ASSERT_EQ(std::system(("/bin/sh '" + batch + "' > /dev/null").c_str()), 0) << readAll(batch);

    const std::string outBase = outDir + "in " + awkward;
    EXPECT_EQ(readAll(argsLog),
              joined({"call", in.inputPath, "tracks", "0:" + outBase + "_track1.h264", "1:" + outBase + "_track2.aac",
                      "attachments", "1:" + outDir + attachmentName, "chapters", "-s", outBase + "_Chapters.txt",
                      "cuesheet", outBase + ".cue", "tags", outBase + "_Tags.xml", ""}));

    // The direct listing lines split the same way under shell word rules.
    const std::string listing =
        listingCommand(toolDir + "mkvextract", in.inputPath, Listing::SimpleChapters, PathStyle::Posix);
    std::remove(argsLog.c_str());
    ASSERT_EQ(std::system((listing + " > /dev/null").c_str()), 0);
    EXPECT_EQ(readAll(argsLog), joined({"call", in.inputPath, "chapters", "-s", "-", ""}));

    std::system(("rm -rf '" + base + "'").c_str());
}

// The batch of several files under /bin/sh: every file's run, whatever its status, is followed by its
// mark, in order, and a file without a run has none; the lines read back give each file's status.
TEST(FileEndMark, PosixShellRunsEveryFileAndMarksItsEnd) {
    char tmpl[] = "/tmp/kodra-marks-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string base = tmpl;
    const std::string batch = base + "/kodraX.bat";
    writeFile(batch,
              batchFileText({"printf 'first\\n'", "(exit 2)", "", "printf 'Progress: 50%%'; (exit 1)", "true"}, "c0de",
                            PathStyle::Posix),
              0700);
    FILE* pipe = popen(("'" + batch + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0);
    std::vector<std::string> ends;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto end = readFileEnd(line, "c0de");
        ends.push_back(end ? end->before + "|" + std::to_string(end->index) + ":" + std::to_string(end->exitStatus)
                           : line);
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "|0:0", "|1:2", "Progress: 50%|3:1", "|4:0"})) << output;
    std::system(("rm -rf '" + base + "'").c_str());
}
#endif
