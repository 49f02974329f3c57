// The job's plan: every file's runs of the tool and the outputs they write, from the files, the ticks
// and the choices.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Bracketed.h"
#include "planning/JobPlanner.h"

using namespace kodra;

namespace {

ContentItem track(int32_t position, const std::string& codec, int64_t type = 1, const std::string& language = "eng") {
    ContentItem item;
    item.kind = ItemKind::Track;
    item.trackPosition = position;
    item.codecId = codec;
    item.trackType = type;
    item.language = language;
    return item;
}

ContentItem attachment(int64_t id, const std::string& name, int64_t size = -1, const std::string& mime = "") {
    ContentItem item;
    item.kind = ItemKind::Attachment;
    item.attachmentId = id;
    item.fileName = name;
    item.mimeType = mime;
    item.size = size;
    return item;
}

// The worked example: tracks 0 and 2, two attachments, the chapters item.
std::vector<ContentItem> exampleItems() {
    return {track(0, "V_MPEG4/ISO/AVC"), track(2, "S_TEXT/UTF8", 17), attachment(1, "a.ttf", 10),
            attachment(2, "b.ttf"), kindItem(ItemKind::Chapters)};
}

JobOptions posixOptions() {
    JobOptions options;
    options.outputFolder = "/out/";
    options.tool = "/opt/tools/mkvextract";
    options.choices.xmlChapters = true;
    options.style = PathStyle::Posix;
    return options;
}

JobOptions windowsOptions() {
    JobOptions options;
    options.outputFolder = R"(E:\Out\)";
    options.tool = R"(C:\Tools\mkvextract.exe)";
    options.choices.xmlChapters = true;
    options.style = PathStyle::Windows;
    return options;
}

// The plan of one file with every one of its items ticked.
JobPlan planOne(const std::vector<ContentItem>& items, const JobOptions& options,
                const std::string& input = "/video/film.mkv") {
    return planJobs({{input, items, -1}}, std::vector<bool>(items.size(), true), options);
}

std::string line(const std::vector<ContentItem>& items, const JobOptions& options,
                 const std::string& input = "/video/film.mkv") {
    const JobPlan plan = planOne(items, options, input);
    return plan.files.front().runs.empty() ? std::string() : plan.files.front().runs.front();
}

std::vector<std::string> paths(const FileJob& job) {
    std::vector<std::string> out;
    for (const auto& o : job.outputs) out.push_back(o.path);
    return out;
}

}  // namespace

TEST(PlanJobs, WorkedExampleIsOneRun) {
    const JobPlan windows = planOne(exampleItems(), windowsOptions(), R"(D:\Video\film.mkv)");
    ASSERT_EQ(windows.files.front().runs.size(), 1u);
    EXPECT_EQ(windows.files.front().runs.front(),
              R"("C:\Tools\mkvextract.exe" "D:\Video\film.mkv" tracks 0:"E:\Out\film_track1.h264" )"
              R"(2:"E:\Out\film_track3.srt" attachments 1:"E:\Out\a.ttf" 2:"E:\Out\b.ttf" )"
              R"(chapters "E:\Out\film_Chapters.xml")");

    const JobPlan posix = planOne(exampleItems(), posixOptions());
    const FileJob& job = posix.files.front();
    EXPECT_EQ(job.runs.front(),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.srt" )"
              R"(attachments 1:"/out/a.ttf" 2:"/out/b.ttf" chapters "/out/film_Chapters.xml")");
    // What the end of a file's run looks at: every output, in the line's order, attachments with the size
    // the file gives them; without a work folder the tool writes each in its place.
    EXPECT_EQ(paths(job), (std::vector<std::string>{"/out/film_track1.h264", "/out/film_track3.srt", "/out/a.ttf",
                                                    "/out/b.ttf", "/out/film_Chapters.xml"}));
    for (const PlannedOutput& o : job.outputs) EXPECT_EQ(o.workPath, o.path);
    EXPECT_EQ(job.outputs[2].expectedSize, 10);
    EXPECT_EQ(job.outputs[3].expectedSize, -1);
    EXPECT_EQ(job.outputs[4].kind, ItemKind::Chapters);
    EXPECT_TRUE(posix.refusalMessage.empty());
    EXPECT_TRUE(posix.selectionMessage.empty());  // one file: no line
}

// The work folder: the runs write into the file's own folder inside the job's, each output's place is in
// the output folder.
TEST(PlanJobs, RunsWriteIntoTheFilesWorkFolder) {
    JobOptions options = posixOptions();
    options.workFolder = ".kodra-42-beef";
    const JobPlan plan =
        planJobs({{"/v/a.mkv", {track(0, "A_AAC", 2)}, 10}, {"/v/b.mkv", {track(0, "A_AAC", 2)}, 20}}, {true}, options);
    ASSERT_EQ(plan.folders.size(), 1u);
    EXPECT_EQ(plan.folders[0].path, "/out/");
    EXPECT_EQ(plan.folders[0].work, "/out/.kodra-42-beef/");
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].workFolder, "/out/.kodra-42-beef/1/");
    EXPECT_EQ(plan.files[1].workFolder, "/out/.kodra-42-beef/2/");
    EXPECT_EQ(plan.files[1].inputSize, 20);
    EXPECT_EQ(plan.files[1].outputs[0].path, "/out/b_track1.aac");
    EXPECT_EQ(plan.files[1].outputs[0].workPath, "/out/.kodra-42-beef/2/b_track1.aac");
    EXPECT_EQ(plan.files[1].runs.front(),
              R"("/opt/tools/mkvextract" "/v/b.mkv" tracks 0:"/out/.kodra-42-beef/2/b_track1.aac")");
}

// Each file's outputs beside it: in its own folder, through the job's folder there; names are
// numbered only against what shares their folder.
TEST(PlanJobs, OutputsBesideEachFileWithoutAFolder) {
    JobOptions options = posixOptions();
    options.besideInputs = true;
    options.workFolder = ".kodra-42-beef";
    const std::vector<ContentItem> items = {track(0, "A_AAC", 2)};
    const JobPlan plan = planJobs(
        {{"/s1/e.mkv", items, 10}, {"/s2/e.mkv", items, 10}, {"/s1/f.mkv", items, 10}, {"/s1/e.mka", items, 10}},
        {true}, options);
    ASSERT_EQ(plan.folders.size(), 2u);
    EXPECT_EQ(plan.folders[0].path, "/s1/");
    EXPECT_EQ(plan.folders[0].work, "/s1/.kodra-42-beef/");
    EXPECT_EQ(plan.folders[1].path, "/s2/");
    EXPECT_EQ(plan.folders[1].work, "/s2/.kodra-42-beef/");
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "/s1/e_track1.aac"}, {1, "/s2/e_track1.aac"}, {0, "/s1/f_track1.aac"}, {0, "/s1/e (2)_track1.aac"}};
    ASSERT_EQ(plan.files.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FileJob& job = plan.files[i];
        EXPECT_EQ(job.folder, expected[i].first) << i;
        EXPECT_EQ(job.workFolder, plan.folders[job.folder].work + std::to_string(i + 1) + "/") << i;
        ASSERT_EQ(job.outputs.size(), 1u) << i;
        EXPECT_EQ(job.outputs[0].path, expected[i].second) << i;
        EXPECT_EQ(job.outputs[0].workPath, job.workFolder + fileNamePart(expected[i].second, PathStyle::Posix)) << i;
    }
}

TEST(PlanJobs, ModesInTheirOrderWhateverTheListOrder) {
    JobOptions options = posixOptions();
    options.choices.xmlChapters = false;
    EXPECT_EQ(line({kindItem(ItemKind::Tags), kindItem(ItemKind::Cuesheet), attachment(3, "c.txt"),
                    kindItem(ItemKind::Chapters), track(1, "A_FLAC", 2)},
                   options, "/music/album.mka"),
              R"("/opt/tools/mkvextract" "/music/album.mka" tracks 1:"/out/album_track2.flac" )"
              R"(attachments 3:"/out/c.txt" chapters -s "/out/album_Chapters.txt" )"
              R"(cuesheet "/out/album.cue" tags "/out/album_Tags.xml")");
}

// Timestamps and cues come with every ticked track, right after the tracks; cues only for the tracks the
// file's index names (the tool stops the whole run for one it doesn't).
TEST(PlanJobs, TimestampsAndCuesOfTheTickedTracks) {
    JobOptions options = posixOptions();
    ContentItem video = track(0, "V_MPEG4/ISO/AVC");
    video.cuePoints = 12;
    options.choices.timestamps = true;
    options.choices.cues = true;
    const JobPlan plan = planOne({video, track(2, "A_AAC", 2), attachment(1, "a.ttf", 10)}, options);
    EXPECT_EQ(plan.files.front().runs.front(),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.aac" )"
              R"(timestamps_v2 0:"/out/film_track1_timestamps.txt" 2:"/out/film_track3_timestamps.txt" )"
              R"(cues 0:"/out/film_track1_cues.txt" attachments 1:"/out/a.ttf")");
    const auto& outputs = plan.files.front().outputs;
    ASSERT_EQ(outputs.size(), 6u);
    EXPECT_TRUE(outputs[2].nonEmpty && outputs[4].nonEmpty);
    EXPECT_FALSE(outputs[0].nonEmpty);
    options.choices.timestamps = false;
    EXPECT_EQ(line({video, track(2, "A_AAC", 2), attachment(1, "a.ttf", 10)}, options),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.h264" 2:"/out/film_track3.aac" )"
              R"(cues 0:"/out/film_track1_cues.txt" attachments 1:"/out/a.ttf")");
    options.choices.timestamps = true;  // no track: nothing of either
    EXPECT_EQ(line({attachment(1, "a.ttf", 10)}, options),
              R"("/opt/tools/mkvextract" "/video/film.mkv" attachments 1:"/out/a.ttf")");
}

TEST(PlanJobs, TrackSelectorsAndNamesFollowTheRecord) {
    // The codec decides the extension; its text is nothing more: a kind word there is no kind. A codec the
    // tool has no format for is taken as its data (the tool would refuse the whole run).
    EXPECT_EQ(line({track(1, "A_OPUS", 2), track(3, "V_AV1"), track(4, "Attachments UID: 1; touch pwned #"),
                    track(5, "Chapters"), track(6, "")},
                   posixOptions()),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 1:"/out/film_track2.opus" )"
              R"(3:"/out/film_track4.ivf" --fullraw 4:"/out/film_track5.raw" --fullraw 5:"/out/film_track6.raw" )"
              R"(--fullraw 6:"/out/film_track7.raw")");
}

TEST(PlanJobs, OutputFolderGetsItsSeparator) {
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
        JobOptions options = c.style == PathStyle::Windows ? windowsOptions() : posixOptions();
        options.outputFolder = c.folder;
        const std::string text = line({track(0, "V_MPEG4/ISO/AVC")}, options,
                                      c.style == PathStyle::Windows ? R"(D:\Video\film.mkv)" : "/video/film.mkv");
        EXPECT_NE(text.find(std::string(" tracks 0:") + c.trackFile), std::string::npos) << c.folder << "\n" << text;
    }
}

// Windows and Qt's dialogs give '/' as well; the tool is named as it was chosen, whatever its file name.
TEST(PlanJobs, ToolAsChosenAndWindowsPathsWithForwardSlashes) {
    JobOptions options = windowsOptions();
    options.tool = "C:/Program Files/MKVToolNix/mkvextract-74.exe";
    options.outputFolder = "E:/Out/";
    const std::string text =
        line({track(0, "V_MPEG4/ISO/AVC"), kindItem(ItemKind::Chapters)}, options, "C:/Users/u/film.part1.mkv");
    EXPECT_EQ(text.rfind(R"("C:/Program Files/MKVToolNix/mkvextract-74.exe" )", 0), 0u) << text;
    EXPECT_NE(text.find(R"("E:/Out/film.part1_track1.h264")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("E:/Out/film.part1_Chapters.xml")"), std::string::npos) << text;
    JobOptions posix = posixOptions();
    posix.tool = "/opt/mkvtoolnix/mkvextract-74";
    EXPECT_EQ(line({kindItem(ItemKind::Tags)}, posix, "/v/film"),
              R"("/opt/mkvtoolnix/mkvextract-74" "/v/film" tags "/out/film_Tags.xml")");
}

// Names from the file, and the input's own name: whatever they hold, they stay one quoted name inside the
// chosen folder; control characters and bidirectional controls become '_'.
TEST(PlanJobs, NamesFromTheFileStayInTheFolder) {
    const std::string longName(300, 'n');
    const std::string rlo = "\xE2\x80\xAE";  // RIGHT-TO-LEFT OVERRIDE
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
        {"a right-to-left override", "invoice" + rlo + "fdp.exe", "invoice_fdp.exe"},
        {"other bidirectional controls",
         "a\xE2\x80\x8F"
         "b\xE2\x81\xA6"
         "c\xE2\x80\x8E.txt",
         "a_b_c_.txt"},
        {"300 bytes", longName + ".ttf", std::string(251, 'n') + ".ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JobPlan plan = planOne({attachment(4, c.name)}, posixOptions());
        ASSERT_EQ(plan.files.front().outputs.size(), 1u);
        EXPECT_EQ(plan.files.front().outputs[0].path, "/out/" + c.output);
        EXPECT_EQ(plan.files.front().runs.front(), R"("/opt/tools/mkvextract" "/video/film.mkv" attachments 4:)" +
                                                       quoted("/out/" + c.output, PathStyle::Posix));
    }
    // The input's own name gives names too.
    EXPECT_EQ(planOne({kindItem(ItemKind::Tags)}, posixOptions(), "/v/fake\n[20:59:59] : done" + rlo + ".mkv")
                  .files.front()
                  .outputs[0]
                  .path,
              "/out/fake_[20:59:59] : done__Tags.xml");
}

TEST(PlanJobs, NoTwoOutputsShareAPathWhateverTheLetterCase) {
    JobOptions options = posixOptions();
    options.choices.xmlChapters = false;
    const JobPlan plan =
        planOne({track(0, "V_MPEG4/ISO/AVC"), attachment(1, "font.ttf"), attachment(2, "font.ttf"),
                 attachment(3, "sub/font.ttf"), attachment(4, "film_track1.h264"),  // the track's own name
                 attachment(5, "film_Chapters.txt"),  // the chapters' own name, claimed first
                 attachment(6, "font (2).ttf"),       // the name the second font got
                 kindItem(ItemKind::Chapters)},
                options);
    EXPECT_EQ(paths(plan.files.front()),
              (std::vector<std::string>{"/out/film_track1.h264", "/out/font.ttf", "/out/font (2).ttf",
                                        "/out/font (3).ttf", "/out/film_track1 (2).h264", "/out/film_Chapters (2).txt",
                                        "/out/font (2) (2).ttf", "/out/film_Chapters.txt"}));
    // A USB stick's exFAT doesn't tell letter case apart, on Linux too.
    for (const JobOptions& styled : {posixOptions(), windowsOptions()}) {
        const JobPlan cased = planOne({track(0, "S_TEXT/UTF8", 17), attachment(1, "Cover.jpg"),
                                       attachment(2, "cover.jpg"), attachment(3, "CASE_TRACK1.SRT")},
                                      styled, styled.style == PathStyle::Posix ? "/v/case.mkv" : R"(D:\case.mkv)");
        std::vector<std::string> names;
        for (const PlannedOutput& o : cased.files.front().outputs) names.push_back(fileNamePart(o.path, styled.style));
        EXPECT_EQ(names,
                  (std::vector<std::string>{"case_track1.srt", "Cover.jpg", "cover (2).jpg", "CASE_TRACK1 (2).SRT"}));
    }
    // Several files of one job share the paths handed out.
    const JobPlan two = planJobs({{"/v/a.mkv", {attachment(1, "cover.png", -1, "image/png")}, -1},
                                  {"/v/b.mkv", {attachment(1, "cover.png", -1, "image/png")}, -1}},
                                 {true}, posixOptions());
    EXPECT_EQ(two.files[0].outputs[0].path, "/out/cover.png");
    EXPECT_EQ(two.files[1].outputs[0].path, "/out/cover (2).png");
}

// exFAT and NTFS fold letter case for all of Unicode, and a name precomposed and the same decomposed are
// one name where names are normalised: outputs are kept apart by both on every disk, VobSub's pairs too.
TEST(PlanJobs, NoTwoOutputsShareANameUnderUnicodeCaseOrNormalForm) {
    const auto named = [](ContentItem item, const std::string& name) {
        item.name = name;
        return item;
    };
    for (JobOptions options : {posixOptions(), windowsOptions()}) {
        options.choices.names = "{name}.{ext}";
        const JobPlan plan =
            planOne({named(track(0, "S_TEXT/UTF8", 17), "\u00C9"), named(track(1, "S_TEXT/UTF8", 17), "\u00E9"),
                     named(track(2, "S_TEXT/UTF8", 17), "e\u0301"), named(track(3, "S_VOBSUB", 17), "\u00C4"),
                     named(track(4, "S_VOBSUB", 17), "a\u0308"), named(track(5, "S_TEXT/UTF8", 17), "\u212A"),
                     attachment(1, "\u00E4.SUB"), attachment(2, "k.srt"), attachment(3, "Stra\u00DFe.ttf"),
                     attachment(4, "STRASSE.ttf"), attachment(5, "\u03A3.txt"), attachment(6, "\u03C2.txt")},
                    options);
        std::vector<std::string> names;
        for (const PlannedOutput& o : plan.files.front().outputs) names.push_back(fileNamePart(o.path, options.style));
        EXPECT_EQ(names, (std::vector<std::string>{"\u00C9.srt", "\u00E9 (2).srt", "e\u0301 (3).srt", "\u00C4.idx",
                                                   "\u00C4.sub", "a\u0308 (2).idx", "a\u0308 (2).sub", "\u212A.srt",
                                                   "\u00E4 (3).SUB", "k (2).srt", "Stra\u00DFe.ttf", "STRASSE.ttf",
                                                   "\u03A3.txt", "\u03C2 (2).txt"}));
    }
}

// Windows takes a name for a device by the part before its first dot, final blanks and dots dropped: every
// such name from the file gets a '_' in front, and a name cut to the limit keeps no final blank. Linux
// takes them as they are.
TEST(PlanJobs, WindowsDeviceNamesAreNoOutputs) {
    const std::string cutAtBlank = std::string(254, 'n') + " and more";
    struct Case {
        const char* what;
        ContentItem item;
        std::string windows, posix;  // the output's file name under each style
    } cases[] = {
        {"two extensions", attachment(1, "nul.tar.gz"), "_nul.tar.gz", "nul.tar.gz"},
        {"a language before the extension", attachment(1, "con.de.srt"), "_con.de.srt", "con.de.srt"},
        {"a blank before the dot", attachment(1, "COM1 .srt"), "_COM1 .srt", "COM1 .srt"},
        {"AUX and a blank", attachment(1, "AUX .txt"), "_AUX .txt", "AUX .txt"},
        {"the console's input", attachment(1, "CONIN$"), "_CONIN$", "CONIN$"},
        {"the console's output", attachment(1, "conout$"), "_conout$", "conout$"},
        {"a superscript digit", attachment(1, "COM\u00B9.txt"), "_COM\u00B9.txt", "COM\u00B9.txt"},
        {"LPT and a superscript three", attachment(1, "lpt\u00B3"), "_lpt\u00B3", "lpt\u00B3"},
        {"COM0", attachment(1, "COM0.log"), "_COM0.log", "COM0.log"},
        {"LPT0", attachment(1, "LPT0"), "_LPT0", "LPT0"},
        {"a track named like a device", track(0, "A_AAC", 2), "_nul.tar.aac", "nul.tar.aac"},
        {"a name cut before a blank", attachment(1, cutAtBlank), std::string(254, 'n') + "_",
         std::string(254, 'n') + " "},
        {"not a device", attachment(1, "console.de.srt"), "console.de.srt", "console.de.srt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentItem item = c.item;
        item.name = "nul.tar";
        for (JobOptions options : {windowsOptions(), posixOptions()}) {
            options.choices.names = "{name}.{ext}";
            const bool windows = options.style == PathStyle::Windows;
            const JobPlan plan = planOne({item}, options, windows ? R"(D:\Videoilm.mkv)" : "/video/film.mkv");
            ASSERT_EQ(plan.files.front().outputs.size(), 1u);
            const PlannedOutput& output = plan.files.front().outputs[0];
            EXPECT_EQ(output.path, options.outputFolder + (windows ? c.windows : c.posix));
            EXPECT_EQ(fileNamePart(output.workPath, options.style), fileNamePart(output.path, options.style));
        }
    }
}

// No output takes an input's place: an attachment named like another file of the job, in the inputs'
// own folder, is numbered as a taken name is.
TEST(PlanJobs, NoOutputIsAnInput) {
    JobOptions options = posixOptions();
    options.outputFolder = "/v/";
    const std::set<std::string> inputs = {"/v/ep1.mkv", "/v/ep2.mkv"};
    options.isInput = [&inputs](const std::string& path) { return inputs.count(path) > 0; };
    const JobPlan plan = planJobs({{"/v/ep1.mkv", {attachment(1, "ep2.mkv", 29, "video/x-matroska")}, -1},
                                   {"/v/ep2.mkv", {attachment(1, "ep1.mkv", 29, "video/x-matroska")}, -1}},
                                  {true}, options);
    EXPECT_EQ(plan.files[0].outputs[0].path, "/v/ep2 (2).mkv");
    EXPECT_EQ(plan.files[1].outputs[0].path, "/v/ep1 (2).mkv");
}

// VobSub: the tool writes NAME.idx and NAME.sub for the name it is given; both are planned, and no other
// output takes either.
TEST(PlanJobs, VobSubsCompanionIsPlanned) {
    JobOptions options = posixOptions();
    ContentItem vobSub = track(0, "S_VOBSUB", 17);
    vobSub.byteCount = 5000;
    const JobPlan plan = planOne({vobSub, attachment(1, "film_track1.sub"), attachment(2, "film_track1.idx")}, options);
    EXPECT_EQ(paths(plan.files.front()),
              (std::vector<std::string>{"/out/film_track1.idx", "/out/film_track1.sub", "/out/film_track1 (2).sub",
                                        "/out/film_track1 (2).idx"}));
    EXPECT_TRUE(plan.files.front().outputs[1].companion);
    // The track's estimate is the pair's, on the .idx: the job counts the track once.
    EXPECT_EQ(plan.files.front().outputs[0].estimate, 5000);
    EXPECT_EQ(plan.files.front().outputs[1].estimate, -1);
    EXPECT_EQ(plan.files.front().runs.front(),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks 0:"/out/film_track1.idx" attachments )"
              R"(1:"/out/film_track1 (2).sub" 2:"/out/film_track1 (2).idx")");
    // A template without the extension still gives the tool a name it makes both of.
    options.choices.names = "{file}.{lang2}{forced}";
    EXPECT_EQ(paths(planOne({track(0, "S_VOBSUB", 17, "ger")}, options).files.front()),
              (std::vector<std::string>{"/out/film.de.idx", "/out/film.de.sub"}));
    // Raw data is one file.
    options.choices.trackData = TrackData::Raw;
    EXPECT_EQ(paths(planOne({track(0, "S_VOBSUB", 17, "ger")}, options).files.front()),
              (std::vector<std::string>{"/out/film.de"}));
}

TEST(PlanJobs, NameTemplates) {
    ContentItem german = track(1, "A_AAC", 2, "ger");
    german.name = "Director's cut";
    ContentItem forcedSubs = track(3, "S_TEXT/UTF8", 17, "de-CH");
    forcedSubs.isForced = true;
    ContentItem klingon = track(4, "S_TEXT/UTF8", 17, "tlh");
    ContentItem noLanguage = track(5, "S_TEXT/ASS", 17, "");
    ContentItem video = track(0, "V_MPEGH/ISO/HEVC");
    struct Case {
        const char* names;
        ContentItem item;
        std::string output;
    } cases[] = {
        {kDefaultNames, german, "Film_track2.aac"},
        {kMediaPlayerNames, german, "Film.de.aac"},
        {kMediaPlayerNames, forcedSubs, "Film.de.forced.srt"},
        {kMediaPlayerNames, klingon, "Film.tlh.srt"},
        {kMediaPlayerNames, noLanguage, "Film.und.ass"},
        {"{file} - {type} {track} [{lang}] {name} ({codec}).{ext}", german,
         "Film - audio 2 [ger] Director's cut (AAC).aac"},
        {"{type}-{codec}-{lang}.{ext}", forcedSubs, "subtitles-UTF8-de-CH.srt"},
        {"{codec}.{ext}", video, "HEVC.h265"},
        {"{file}_{track}", german, "Film_2"},  // no extension asked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        JobOptions options = posixOptions();
        options.choices.names = c.names;
        const JobPlan plan = planOne({c.item}, options, "/v/Film.mkv");
        EXPECT_TRUE(plan.refusalMessage.empty()) << plan.refusalMessage.english();
        EXPECT_EQ(fileNamePart(plan.files.front().outputs.at(0).path, PathStyle::Posix), c.output);
    }
}

// A track's name or language is the file's text: it passes the rules of every name from the file.
TEST(PlanJobs, HostileTrackNamesInATemplate) {
    struct Case {
        std::string name;
        std::string output;
    } cases[] = {
        {"../x", "x.srt"},   {"/etc/passwd", "passwd.srt"},
        {"a\nb", "a_b.srt"}, {std::string(300, 'n'), std::string(251, 'n') + ".srt"},
        {"", ".srt"},
    };
    for (const auto& c : cases) {
        ContentItem subs = track(2, "S_TEXT/UTF8", 17);
        subs.name = c.name;
        JobOptions options = posixOptions();
        options.choices.names = "{name}.{ext}";
        const JobPlan plan = planOne({subs}, options, "/v/Film.mkv");
        EXPECT_EQ(plan.files.front().outputs.at(0).path, "/out/" + c.output) << c.name;
    }
    // The same name twice: the second is numbered, and its timestamps follow the track's name.
    ContentItem first = track(1, "S_TEXT/UTF8", 17, "ger"), second = track(2, "S_TEXT/UTF8", 17, "deu");
    JobOptions options = posixOptions();
    options.choices.names = kMediaPlayerNames;
    options.choices.timestamps = true;
    EXPECT_EQ(paths(planOne({first, second}, options, "/v/Film.mkv").files.front()),
              (std::vector<std::string>{"/out/Film.de.srt", "/out/Film.de.2.srt", "/out/Film.de_timestamps.txt",
                                        "/out/Film.de.2_timestamps.txt"}));
}

// Media players pair an output with its film by the film's name in front and the language after it: a
// second track of a language is numbered after the language, never between the film's name and it.
TEST(PlanJobs, MediaPlayerNamesNumberAfterTheLanguage) {
    const auto forced = [](ContentItem item) {
        item.isForced = true;
        return item;
    };
    const ContentItem ac3 = track(1, "A_AC3", 2, "ger"), ac3Again = track(2, "A_AC3", 2, "deu");
    const ContentItem english = track(3, "A_AC3", 2, "eng");
    const ContentItem vobSub = track(4, "S_VOBSUB", 17, "ger"), vobSubAgain = track(5, "S_VOBSUB", 17, "ger");
    const std::string longFilm(300, 'F');
    struct Case {
        const char* names;
        std::vector<ContentItem> tracks;
        std::string input;
        std::vector<std::string> outputs;
    } cases[] = {
        {kMediaPlayerNames,
         {ac3, ac3Again, english},
         "/v/Film.mkv",
         {"/out/Film.de.ac3", "/out/Film.de.2.ac3", "/out/Film.en.ac3"}},
        {kMediaPlayerNames,
         {ac3, ac3Again, track(6, "A_AC3", 2, "de")},
         "/v/Film.mkv",
         {"/out/Film.de.ac3", "/out/Film.de.2.ac3", "/out/Film.de.3.ac3"}},
        {kMediaPlayerNames,
         {forced(track(1, "S_TEXT/UTF8", 17, "ger")), forced(track(2, "S_TEXT/UTF8", 17, "ger"))},
         "/v/Film.mkv",
         {"/out/Film.de.forced.srt", "/out/Film.de.2.forced.srt"}},
        {kMediaPlayerNames,
         {vobSub, vobSubAgain},
         "/v/Film.mkv",
         {"/out/Film.de.idx", "/out/Film.de.sub", "/out/Film.de.2.idx", "/out/Film.de.2.sub"}},
        // A name too long for the file system loses bytes of the film's name, never the language or number.
        {kMediaPlayerNames,
         {ac3, ac3Again},
         "/v/" + longFilm + ".mkv",
         {"/out/" + longFilm.substr(0, 255 - 7) + ".de.ac3", "/out/" + longFilm.substr(0, 255 - 9) + ".de.2.ac3"}},
        {"{file}.{lang}.{ext}", {ac3, ac3Again}, "/v/Film.mkv", {"/out/Film.ger.ac3", "/out/Film.deu.ac3"}},
        {"{file}.{lang}.{ext}",
         {ac3, track(2, "A_AC3", 2, "ger")},
         "/v/Film.mkv",
         {"/out/Film.ger.ac3", "/out/Film.ger.2.ac3"}},
        // Names without a language field are numbered after their stem, as they always were.
        {"{file}.{codec}.{ext}", {ac3, ac3Again}, "/v/Film.mkv", {"/out/Film.AC3.ac3", "/out/Film (2).AC3.ac3"}},
        {"{lang2}.{ext}", {ac3, ac3Again}, "/v/Film.mkv", {"/out/de.ac3", "/out/de (2).ac3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names) + " " + c.outputs.front());
        JobOptions options = posixOptions();
        options.choices.names = c.names;
        EXPECT_EQ(paths(planOne(c.tracks, options, c.input).files.front()), c.outputs);
    }
}

TEST(PlanJobs, TemplatesThatNameNoFileAreRefused) {
    struct Case {
        const char* names;
        const char* refusal;  // the start of it
    } cases[] = {
        {"{file}/{track}.{ext}", "The name template names a folder"},
        {"{fiel}.{ext}", "The name template has an unknown field {fiel}"},
        {"{file.{ext}", "The name template has a '{' without its '}'"},
        {"{file}}.{ext}", "The name template has a '}' without its '{'"},
        {"", "The name template is empty"},
        {"{name}", "The name template gives no name for track 2 of Film.mkv"},
        {"..", "The name template gives no name"},
    };
    for (const auto& c : cases) {
        JobOptions options = posixOptions();
        options.choices.names = c.names;
        const JobPlan plan = planOne({track(1, "S_TEXT/UTF8", 17)}, options, "/v/Film.mkv");
        const std::string refusal = plan.refusalMessage.english();
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << c.names << ": " << refusal;
    }
    JobOptions windows = windowsOptions();
    windows.choices.names = R"({file}\{track})";
    EXPECT_FALSE(planOne({track(1, "A_AAC", 2)}, windows, R"(D:\Film.mkv)").refusalMessage.empty());
}

TEST(PlanJobs, RawModes) {
    JobOptions options = posixOptions();
    options.choices.trackData = TrackData::Raw;
    options.choices.timestamps = true;
    EXPECT_EQ(line({track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2)}, options),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks --raw 0:"/out/film_track1.raw" )"
              R"(--raw 1:"/out/film_track2.raw" timestamps_v2 0:"/out/film_track1_timestamps.txt" )"
              R"(1:"/out/film_track2_timestamps.txt")");
    options.choices.trackData = TrackData::FullRaw;
    options.choices.timestamps = false;
    EXPECT_EQ(line({track(1, "A_AAC", 2)}, options),
              R"("/opt/tools/mkvextract" "/video/film.mkv" tracks --fullraw 1:"/out/film_track2.raw")");
}

TEST(PlanJobs, QuotingPerStyle) {
    JobOptions win = windowsOptions();
    win.tool = R"(C:\100% tools\mkvextract.exe)";
    win.outputFolder = R"(E:\o%ut\)";
    // The line as process creation (and a prompt) takes it: '%' is the job file's to double (cmdBatchLine).
    EXPECT_EQ(line({track(0, "V_MPEG4/ISO/AVC")}, win, R"(D:\a b\50% !x!.mkv)"),
              R"("C:\100% tools\mkvextract.exe" "D:\a b\50% !x!.mkv" tracks 0:"E:\o%ut\50% !x!_track1.h264")");

    JobOptions posix = posixOptions();
    posix.tool = "/opt/my \"tools\"/mkvextract";
    posix.outputFolder = "/o $x/";
    EXPECT_EQ(
        line({track(0, "V_MPEG4/ISO/AVC")}, posix, "/v/$HOME `id` \\x.mkv"),
        R"("/opt/my \"tools\"/mkvextract" "/v/\$HOME \`id\` \\x.mkv" tracks 0:"/o \$x/\$HOME \`id\` \\x_track1.h264")");
}

// A line that would pass the system's limit is split into several runs, each within it and each with its
// own modes; every output is in exactly one of them.
TEST(PlanJobs, LongLinesAreSplitWithinTheLimit) {
    std::vector<ContentItem> items = {track(0, "A_AAC", 2)};
    for (int id = 1; id <= 400; ++id) items.push_back(attachment(id, "font" + std::to_string(id) + ".ttf"));
    items.push_back(kindItem(ItemKind::Tags));
    JobOptions options = posixOptions();
    const std::string whole = line(items, options);
    options.commandLimit = 4000;
    const JobPlan plan = planOne(items, options);
    const std::vector<std::string>& runs = plan.files.front().runs;
    ASSERT_GT(runs.size(), 3u);
    std::size_t pieces = 0;
    for (const std::string& run : runs) {
        EXPECT_LE(run.size(), 4000u);
        EXPECT_EQ(run.rfind(R"("/opt/tools/mkvextract" "/video/film.mkv" )", 0), 0u);
        EXPECT_NE(run.find(" attachments ") == std::string::npos && run.find(" tracks ") == std::string::npos &&
                      run.find(" tags ") == std::string::npos,
                  true);
        for (std::size_t at = run.find(":\"/out/"); at != std::string::npos; at = run.find(":\"/out/", at + 1))
            ++pieces;
    }
    EXPECT_EQ(pieces, 401u);  // the track and every attachment; tags take a path alone
    EXPECT_NE(runs.back().find(R"( tags "/out/film_Tags.xml")"), std::string::npos);
    EXPECT_EQ(whole.size() > 4000, true);
    options.commandLimit = 0;
    EXPECT_EQ(planOne(items, options).files.front().runs.size(), 1u);
}

// On Windows the limit holds for the job file's line, where every '%' is doubled: a file whose names are full
// of them gets more runs than the same file without.
TEST(PlanJobs, WindowsLinesAreSplitWithinTheLimitOfTheJobFile) {
    const auto runsFor = [](const std::string& name) {
        std::vector<ContentItem> items;
        for (int id = 1; id <= 200; ++id) items.push_back(attachment(id, name + std::to_string(id) + ".ttf"));
        JobOptions options = windowsOptions();
        options.commandLimit = 4000;
        return planOne(items, options).files.front().runs;
    };
    // More '%' in a name than what the limit keeps aside for each piece.
    std::string percentName, plainName;
    for (int i = 0; i < 40; ++i) percentName += "%a", plainName += "xa";
    const std::vector<std::string> percents = runsFor(percentName), plain = runsFor(plainName);
    for (const std::string& run : percents) {
        EXPECT_EQ(run.find("%%"), std::string::npos);  // the line itself: as it is started
        EXPECT_LE(cmdBatchLine(run).size(), 4000u);
    }
    EXPECT_GT(percents.size(), plain.size());
}

// Several files: each ticked item takes its like in the others; a file that lacks some is named in the
// selection line, one with nothing of the selection has no run.
TEST(PlanJobs, SeveralFilesAndWhatTheyLack) {
    const std::vector<ContentItem> first = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "ger"),
                                            kindItem(ItemKind::Chapters)};
    const std::vector<ContentItem> english = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "eng")};
    const std::vector<JobFile> files = {
        {"/s/E01.mkv", first, -1}, {"/s/E02.mkv", first, -1}, {"/s/E05.mkv", english, -1}, {"/s/E07.mkv", english, -1}};
    const JobPlan audio = planJobs(files, {false, true, true}, posixOptions());
    EXPECT_EQ(audio.selectionMessage.english(),
              "4 files: 2 tracks, 2 chapter files; no German audio track in E05, E07; no chapters in E05, E07");
    EXPECT_TRUE(audio.files[2].runs.empty());
    EXPECT_EQ(englishOf(audio.files[2].lackingMessages),
              (std::vector<std::string>{"no German audio track", "no chapters"}));
    EXPECT_EQ(audio.files[1].runs.size(), 1u);
    EXPECT_TRUE(audio.files[1].lackingMessages.empty());
    // A fourth such file is counted, not named.
    std::vector<JobFile> more = files;
    more.push_back({"/s/E08.mkv", english, -1});
    more.push_back({"/s/E09.mkv", english, -1});
    EXPECT_NE(planJobs(more, {false, true, false}, posixOptions())
                  .selectionMessage.english()
                  .find("; no German audio track in E05, E07, E08 and 1 more"),
              std::string::npos);
    // Check All, then one tick less: the plan is of the ticks as they are.
    EXPECT_EQ(planJobs(files, {true, true, true}, posixOptions()).files[0].outputs.size(), 3u);
    EXPECT_EQ(planJobs(files, {true, false, true}, posixOptions()).files[0].outputs.size(), 2u);
}

// The selection line names each file once, and tells apart files of the same name: by their extension,
// then by as many of their folders as it takes.
TEST(PlanJobs, SelectionLineNamesEachFileOnce) {
    const std::vector<ContentItem> german = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "ger")};
    const std::vector<ContentItem> english = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "eng")};
    struct Case {
        std::vector<std::string> lacking;  // the files without German audio, after a first one with it
        std::string names;
    } cases[] = {
        {{"/s/clip.mkv", "/s/clip.webm"}, "clip.mkv, clip.webm"},
        {{"/a/S01/E01.mkv", "/a/S02/E01.mkv", "/a/S02/E02.mkv"}, "S01/E01.mkv, S02/E01.mkv, E02"},
        {{"/x/S01/E01.mkv", "/y/S01/E01.mkv"}, "x/S01/E01.mkv, y/S01/E01.mkv"},
        {{"/s/clip.mkv", "/s/clip.mkv"}, "clip"},  // one file given twice
        {{"/s/E05.mkv", "/s/E07.mkv"}, "E05, E07"},
    };
    for (const auto& c : cases) {
        std::vector<JobFile> files = {{"/first/film.mkv", german, -1}};
        for (const std::string& path : c.lacking) files.push_back({path, english, -1});
        EXPECT_EQ(planJobs(files, {false, true}, posixOptions()).selectionMessage.english(),
                  std::to_string(files.size()) + " files: 1 track; no German audio track in " + c.names)
            << c.names;
    }
}

// The command-line programs' selection applies to every file alike; what a file lacks comes from the
// options.
TEST(PlanJobs, OptionsSelectionInEveryFile) {
    ContentItem forcedEnglish = track(2, "S_TEXT/UTF8", 17, "eng");
    forcedEnglish.isForced = true;
    const std::vector<JobFile> files = {
        {"/s/E01.mkv", {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "ger"), forcedEnglish}, -1},
        {"/s/E02.mkv", {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "eng")}, -1}};
    SelectionOptions selection;
    ASSERT_TRUE(addTrackList("audio:de,subtitles:en:forced", selection));
    selection.chapters = true;
    const JobPlan plan = planJobsBySelection(files, selection, posixOptions());
    EXPECT_EQ(paths(plan.files[0]), (std::vector<std::string>{"/out/E01_track2.aac", "/out/E01_track3.srt"}));
    EXPECT_EQ(englishOf(plan.files[0].lackingMessages), (std::vector<std::string>{"no chapters"}));
    EXPECT_TRUE(plan.files[1].runs.empty());
    EXPECT_EQ(englishOf(plan.files[1].lackingMessages),
              (std::vector<std::string>{"no German audio track", "no forced English subtitles track", "no chapters"}));
}

// The plan's texts in English and, where the window translates them, in another language: only the
// program's words change, never a file's name.
TEST(PlanJobs, TheWindowsMessagesOfThePlan) {
    const std::vector<ContentItem> first = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "ger")};
    const std::vector<ContentItem> english = {track(0, "V_MPEG4/ISO/AVC"), track(1, "A_AAC", 2, "eng")};
    const std::vector<JobFile> files = {{"/s/E01.mkv", first, -1}, {"/s/E%1.mkv", english, -1}};
    const JobPlan plan = planJobs(files, {true, true}, posixOptions());
    EXPECT_EQ(plan.selectionMessage.english(), "2 files: 3 tracks; no German audio track in E%1");
    EXPECT_EQ(bracketed(plan.selectionMessage), "[2 files: [3 tracks]][; [no [German] audio track] in E%1]");
    EXPECT_EQ(englishOf(plan.files[1].lackingMessages), (std::vector<std::string>{"no German audio track"}));
    EXPECT_TRUE(plan.refusalMessage.empty());

    JobOptions badTemplate = posixOptions();
    badTemplate.choices.names = "{file}_{size}";
    const JobPlan refused = planJobs(files, {true, true}, badTemplate);
    EXPECT_NE(refused.refusalMessage.english().find("unknown field {size}"), std::string::npos);
    EXPECT_EQ(bracketed(refused.refusalMessage).rfind("[The name template has an unknown field {size};", 0), 0u);
    JobOptions noName = posixOptions();
    noName.choices.names = "{name}";
    const JobPlan nameless = planJobs(files, {true, true}, noName);
    EXPECT_EQ(nameless.refusalMessage.english(), "The name template gives no name for track 1 of E01.mkv.");
    EXPECT_EQ(bracketed(nameless.refusalMessage), "[The name template gives no name for track 1 of E01.mkv.]");
}
