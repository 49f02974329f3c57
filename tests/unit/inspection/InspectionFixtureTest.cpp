// The real reader on the fixtures of tests/data. Expected texts come from their ground truth files:
// FILE.json (mkvmerge -J: applications, tracks, attachments, chapters), FILE.mkvinfo.txt (timestamp scale,
// duration) and FILE.tags.xml (the "BPS" statistics behind the bit rate).
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Bracketed.h"
#include "inspection/Inspection.h"
#ifdef _WIN32
#include "common/Utf8Program.h"
#include "tool/ProcessTree.h"
#endif

using namespace kodra;

namespace {

const std::string kData = KODRA_TEST_DATA;
// Greek, Han and Cyrillic letters: no ANSI code page holds all three, so only a name that stays
// UTF-8 (wide at the system's boundary) opens.
const std::string kThreeScripts = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC \xD0\x81\xD0\xB6";
const std::string kMkvmerge = "libebml v1.4.4 + libmatroska v1.7.1";
const std::string kMkvmergeWriter = "mkvmerge v74.0.0 ('You Oughta Know') 64-bit";

struct FixtureCase {
    const char* file;
    std::vector<std::string> summary;
    std::vector<std::string> items;
    bool hasChapters;
    bool hasTags;
};

std::vector<FixtureCase> fixtureCases() {
    return {
        {"av_sub_chap_att.mkv",
         {"Selection of a Matroska File...", "Parsing av_sub_chap_att.mkv ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "3 Tracks found."},
         {"Track 1: video (V_MS/VFW/FOURCC) - 6.65 kbps [und] (default)",
          "Track 2: audio (44,100 Hz, 2 ch, A_AAC) - 24.59 kbps [und] (default)",
          "Track 3: subtitles (S_TEXT/UTF8) - 0.10 kbps [und] (default)",
          "Attachments: notes.txt (text/plain,Release notes), UID: 1", "Attachments: cover.png (image/png,), UID: 2"},
         true,
         true},
        {"flac_cue.mka",
         {"Selection of a Matroska File...", "Parsing flac_cue.mka ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "Only one Track found."},
         {"Track 1: audio (8,000 Hz, 1 ch, A_FLAC) - 30.77 kbps [und] (default)"},
         true,
         true},
        {"plain.mkv",
         {"Selection of a Matroska File...", "Parsing plain.mkv ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "Only one Track found."},
         {"Track 1: video (V_MS/VFW/FOURCC) [und] (default)"},
         false,
         false},
        {"ffmpeg_layout.mkv",
         {"Selection of a Matroska File...", "Parsing ffmpeg_layout.mkv ...", "Muxing App found: Lavf",
          "Writing App found: Lavf", "File Duration: 00:01", "3 Tracks found."},
         {"Track 1: video (V_MPEG4/ISO/ASP) [und]", "Track 2: audio (44,100 Hz, 2 ch, A_AAC) [und] (default)",
          "Track 3: subtitles (S_TEXT/UTF8) [und]"},
         false,
         true},
        {"live_unknown_size.mkv",
         {"Selection of a Matroska File...", "Parsing live_unknown_size.mkv ...", "Muxing App found: Lavf",
          "Writing App found: Lavf", "File Duration: 00:00", "2 Tracks found."},
         {"Track 1: video (V_MPEG4/ISO/ASP) [und]", "Track 2: audio (44,100 Hz, 2 ch, A_AAC) [und] (default)"},
         false,
         true},
        {"vp9_opus.webm",
         {"Selection of a Matroska File...", "Parsing vp9_opus.webm ...", "Muxing App found: Lavf",
          "Writing App found: Lavf", "File Duration: 00:01", "2 Tracks found."},
         {"Track 1: video (V_VP9) [und]", "Track 2: audio (48,000 Hz, 1 ch, A_OPUS) [und]"},
         false,
         true},
        {"stereo.mk3d",
         {"Selection of a Matroska File...", "Parsing stereo.mk3d ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "Only one Track found."},
         {"Track 1: video (V_MS/VFW/FOURCC) - 6.65 kbps [und] (default)"},
         false,
         true},
        // A header whose DocType reads "0000", among elements no EBML header has, before Matroska's Segment.
        {"invalid/doc_type_0000_among_unknown_header_elements.mkv",
         {"Selection of a Matroska File...", "Parsing doc_type_0000_among_unknown_header_elements.mkv ...",
          "Muxing App found: m", "Writing App found: w", "File Duration: 00:00", "2 Tracks found.",
          "DocType: 0000 (read as Matroska)"},
         {"Track 1: video (V_TEST) [eng] (default)", "Track 2: video (V_TEST) [eng] (default)"},
         false,
         false},
    };
}

std::string writeTemp(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

#ifndef _WIN32
struct RunResult {
    int status = -1;
    std::string out, err;
};

RunResult run(const std::string& command) {
    // Each test runs in a process of its own, in parallel with the others: a file of its own.
    const std::string errPath = testing::TempDir() + "kodra-inspect-" + std::to_string(getpid()) + ".err";
    RunResult r;
    FILE* pipe = popen((command + " 2>'" + errPath + "'").c_str(), "r");
    if (!pipe) return r;
    char chunk[4096];
    std::size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0) r.out.append(chunk, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    {
        std::ifstream err(errPath);
        std::ostringstream text;
        text << err.rdbuf();
        r.err = text.str();
    }
    std::remove(errPath.c_str());
    return r;
}

#endif

// A copy of a fixture under another name (UTF-8) in the temporary folder; its path.
std::string copyOfFixture(const std::string& fixture, const std::string& name) {
    const std::filesystem::path to = std::filesystem::u8path(testing::TempDir() + name);
    std::filesystem::copy_file(std::filesystem::u8path(kData + "/" + fixture), to,
                               std::filesystem::copy_options::overwrite_existing);
    return testing::TempDir() + name;
}

}  // namespace

TEST(InspectionFixtures, NameInThreeScriptsOpens) {
    const std::string path = copyOfFixture("av_sub_chap_att.mkv", kThreeScripts + " 1.mkv");
    const InspectionResult original =
        inspectMatroska(kData + "/av_sub_chap_att.mkv", NumberSeparators{}, PathStyle::Posix);
    const InspectionResult copy = inspectMatroska(path, NumberSeparators{}, nativePathStyle());
    ASSERT_TRUE(copy.valid) << path;
    ASSERT_EQ(copy.summaryMessages.size(), original.summaryMessages.size());
    EXPECT_EQ(copy.summaryMessages[1].english(), "Parsing " + kThreeScripts + " 1.mkv ...");
    ASSERT_EQ(copy.items.size(), original.items.size());
    for (std::size_t i = 0; i < copy.items.size(); ++i)
        EXPECT_EQ(copy.items[i].label.english(), original.items[i].label.english());
    std::filesystem::remove(std::filesystem::u8path(path));
}

TEST(InspectionFixtures, MatchTheGroundTruth) {
    for (const auto& c : fixtureCases()) {
        const InspectionResult r = inspectMatroska(kData + "/" + c.file, NumberSeparators{}, PathStyle::Posix);
        ASSERT_TRUE(r.valid) << c.file;
        EXPECT_EQ(englishOf(r.summaryMessages), c.summary) << c.file;
        std::vector<std::string> texts;
        for (const auto& item : r.items) texts.push_back(item.label.english());
        EXPECT_EQ(texts, c.items) << c.file;
        EXPECT_EQ(r.hasChapters, c.hasChapters) << c.file;
        EXPECT_EQ(r.hasTags, c.hasTags) << c.file;
    }
    // Attachment sizes as mkvmerge -J gives them ("size" in av_sub_chap_att.mkv.json).
    const InspectionResult r = inspectMatroska(kData + "/av_sub_chap_att.mkv", NumberSeparators{}, PathStyle::Posix);
    ASSERT_EQ(r.items.size(), 5u);
    EXPECT_EQ(r.items[3].size, 21);
    EXPECT_EQ(r.items[4].size, 189);
}

TEST(InspectionFixtures, NotMatroska) {
    const std::string cases[] = {
        writeTemp("kodra-text.txt", "This is not a Matroska file.\n"),
        writeTemp("kodra-empty.mkv", ""),
        testing::TempDir() + "kodra-missing-file.mkv",
    };
    for (const auto& path : cases) {
        const InspectionResult r = inspectMatroska(path, NumberSeparators{}, PathStyle::Posix);
        EXPECT_FALSE(r.valid) << path;
        EXPECT_TRUE(r.summaryMessages.empty() && r.items.empty() && !r.hasChapters) << path;
    }
}

#ifndef _WIN32
TEST(KodraInspect, PrintsWhatTheWizardShowsAndFailsOnOtherFiles) {
    // The C locale: no thousands separator, a point for decimals.
    const RunResult ok = run("LC_ALL=C '" KODRA_INSPECT "' '" + kData + "/av_sub_chap_att.mkv'");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ok.out,
              "Selection of a Matroska File...\n"
              "Parsing av_sub_chap_att.mkv ...\n"
              "Muxing App found: " +
                  kMkvmerge +
                  "\n"
                  "Writing App found: " +
                  kMkvmergeWriter +
                  "\n"
                  "File Duration: 00:01\n"
                  "3 Tracks found.\n"
                  "Track 1: video (V_MS/VFW/FOURCC) - 6.65 kbps [und] (default)\n"
                  "Track 2: audio (44100 Hz, 2 ch, A_AAC) - 24.59 kbps [und] (default)\n"
                  "Track 3: subtitles (S_TEXT/UTF8) - 0.10 kbps [und] (default)\n"
                  "Attachments: notes.txt (text/plain,Release notes), UID: 1\n"
                  "Attachments: cover.png (image/png,), UID: 2\n"
                  "Chapters\n"
                  "Tags\n");

    const std::string text = writeTemp("kodra-inspect-text.txt", "plain text\n");
    const RunResult bad = run("LC_ALL=C '" KODRA_INSPECT "' '" + text + "' '" + kData + "/plain.mkv'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, text + ": File does not appear to be a valid Matroska file!\n");
    EXPECT_NE(bad.out.find("Parsing plain.mkv ...\n"), std::string::npos);  // the other file still listed

    // A header that names another DocType before Matroska's Segment is read, and said to be unusual; a
    // file of another EBML kind is not.
    const std::string unusual = kData + "/invalid/doc_type_0000_among_unknown_header_elements.mkv";
    const std::string otherKind = kData + "/invalid/another_kind_without_segment.mkv";
    const RunResult mixed = run("LC_ALL=C '" KODRA_INSPECT "' '" + unusual + "' '" + otherKind + "'");
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.out.find("2 Tracks found.\nDocType: 0000 (read as Matroska)\nTrack 1: "), std::string::npos)
        << mixed.out;
    EXPECT_EQ(mixed.err, otherKind + ": File does not appear to be a valid Matroska file!\n");
}

// kodra-inspect speaks English whatever the user's language (the window's translations are the window's):
// the same lines, byte for byte, under a German, French or Spanish locale and languages list, its
// numbers held to the C locale's; the failure on a file that isn't Matroska too.
TEST(KodraInspect, TheSameEnglishLinesInEveryLanguage) {
    const std::string text = writeTemp("kodra-inspect-language.txt", "plain text\n");
    const std::string files = "'" + kData + "/languages_bcp47.mkv' '" + kData + "/flac_cue.mka' '" + text + "'";
    const std::string commands = "--commands /out --tool /usr/bin/mkvextract '" + kData + "/av_sub_chap_att.mkv'";
    const std::string english = "env -u LANGUAGE -u LC_MESSAGES -u LANG LC_ALL=C ";
    const RunResult listing = run(english + "'" KODRA_INSPECT "' " + files);
    const RunResult planned = run(english + "'" KODRA_INSPECT "' " + commands);
    ASSERT_NE(listing.out.find("Track 2: audio (44100 Hz, 2 ch, A_AAC)"), std::string::npos) << listing.out;
    ASSERT_EQ(listing.err, text + ": File does not appear to be a valid Matroska file!\n");
    ASSERT_EQ(planned.status, 0) << planned.err;
    for (const char* language : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
        SCOPED_TRACE(language);
        const std::string environment = std::string("env -u LC_ALL LANG=") + language + " LC_MESSAGES=" + language +
                                        " LANGUAGE=" + std::string(language, 2) + " LC_NUMERIC=C ";
        const RunResult inLanguage = run(environment + "'" KODRA_INSPECT "' " + files);
        EXPECT_EQ(inLanguage.out, listing.out);
        EXPECT_EQ(inLanguage.err, listing.err);
        EXPECT_EQ(inLanguage.status, listing.status);
        EXPECT_EQ(run(environment + "'" KODRA_INSPECT "' " + commands).out, planned.out);
    }
}

// Options, and why a file could not be read: a FIFO or a folder answers at once instead of hanging.
TEST(KodraInspect, OptionsAndReasons) {
    const std::string dir = testing::TempDir() + "kodra-inspect-reasons/";
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "folder' && mkfifo '" + dir + "fifo'").c_str());
    const std::string plain = kData + "/plain.mkv";
    const struct {
        std::string args;
        int status;
        std::string outStart;
        std::string err;
    } cases[] = {
        {"--help", 0, "Usage: kodra-inspect [--json] [--] FILE...\n", ""},
        {"--version", 0, "kodra-inspect " KODRA_VERSION "\n", ""},
        {"", 2, "", "kodra-inspect: no FILE given\nTry 'kodra-inspect --help'.\n"},
        {"--frobnicate '" + plain + "'", 2, "",
         "kodra-inspect: unknown option --frobnicate\nTry 'kodra-inspect --help'.\n"},
        {"--commands", 2, "", "kodra-inspect: --commands needs a value\nTry 'kodra-inspect --help'.\n"},
        {"--simple-chapters '" + plain + "'", 2, "",
         "kodra-inspect: the selection and output options go with --commands\nTry 'kodra-inspect --help'.\n"},
        {"--commands /o --tracks sound '" + plain + "'", 2, "",
         "kodra-inspect: --tracks takes TYPE[:LANGUAGE[:FLAG]],...\nTry 'kodra-inspect --help'.\n"},
        {"-- --help", 1, "", "--help: No such file or directory\n"},
        {"'" + dir + "missing.mkv'", 1, "", dir + "missing.mkv: No such file or directory\n"},
        {"'" + dir + "fifo'", 1, "", dir + "fifo: File does not appear to be a valid Matroska file!\n"},
        {"'" + dir + "folder'", 1, "", dir + "folder: File does not appear to be a valid Matroska file!\n"},
        {"/dev/null", 1, "", "/dev/null: File does not appear to be a valid Matroska file!\n"},
        {"-- '" + plain + "'", 0, "Selection of a Matroska File...\n", ""},
        {"'" + plain + "' > /dev/full", 2, "", "kodra-inspect: standard output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = run("LC_ALL=C '" KODRA_INSPECT "' " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
    }
    if (geteuid() != 0) {  // root reads every file
        const std::string locked = writeTemp("kodra-locked.mkv", "x");
        chmod(locked.c_str(), 0);
        EXPECT_EQ(run("LC_ALL=C '" KODRA_INSPECT "' '" + locked + "'").err, locked + ": Permission denied\n");
    }
}

// The line "Check All" would run, with the tool named (whatever its file name) or found on PATH.
TEST(KodraInspect, CommandsForEveryItem) {
    const std::string in = kData + "/av_sub_chap_att.mkv";
    const std::string mine = testing::TempDir() + "kodra my tools/";
    std::system(("mkdir -p '" + mine + "' && printf '#!/bin/sh\\n' > '" + mine + "mkvextract-74' && chmod 755 '" +
                 mine + "mkvextract-74'")
                    .c_str());
    const RunResult xml =
        run("LC_ALL=C '" KODRA_INSPECT "' --commands /out --tool '" + mine + "mkvextract-74' '" + in + "'");
    EXPECT_EQ(xml.status, 0) << xml.err;
    EXPECT_EQ(xml.out,
              "\"" + mine + "mkvextract-74\" \"" + in +
                  "\" tracks 0:\"/out/av_sub_chap_att_track1.avi\" 1:\"/out/av_sub_chap_att_track2.aac\" "
                  "2:\"/out/av_sub_chap_att_track3.srt\" attachments 1:\"/out/notes.txt\" 2:\"/out/cover.png\" "
                  "chapters \"/out/av_sub_chap_att_Chapters.xml\" tags \"/out/av_sub_chap_att_Tags.xml\"\n");

    // Found on PATH; several files share one job's names; the simple chapter format.
    const std::string bin = testing::TempDir() + "kodra-path-bin/";
    std::system(("mkdir -p '" + bin + "' && printf '#!/bin/sh\\n' > '" + bin + "mkvextract' && chmod 755 '" + bin +
                 "mkvextract'")
                    .c_str());
    const std::string cue = kData + "/flac_cue.mka";
    const RunResult two = run("PATH='/nonexistent:" + bin + "' '" KODRA_INSPECT "' --commands /o/ --simple-chapters '" +
                              cue + "' '" + cue + "'");
    EXPECT_EQ(two.status, 0) << two.err;
    const std::string tool = "\"" + bin + "mkvextract\" \"" + cue + "\"";
    EXPECT_EQ(two.out, tool +
                           " tracks 0:\"/o/flac_cue_track1.flac\" chapters -s \"/o/flac_cue_Chapters.txt\" "
                           "cuesheet \"/o/flac_cue.cue\" tags \"/o/flac_cue_Tags.xml\"\n" +
                           tool +
                           " tracks 0:\"/o/flac_cue (2)_track1.flac\" chapters -s \"/o/flac_cue (2)_Chapters.txt\" "
                           "cuesheet \"/o/flac_cue (2).cue\" tags \"/o/flac_cue (2)_Tags.xml\"\n");

    // A selection of its own for every file: the Portuguese audio (pt-BR is Portuguese), the forced
    // subtitles of any language, the tags.
    const std::string languages = kData + "/languages_bcp47.mkv", av = kData + "/av_sub_chap_att.mkv";
    const RunResult some = run("PATH='" + bin +
                               "' '" KODRA_INSPECT
                               "' --commands /o --tracks "
                               "audio:por,subtitles:*:forced --tags '" +
                               languages + "' '" + av + "'");
    EXPECT_EQ(some.status, 0) << some.err;
    const std::string onPath = "\"" + bin + "mkvextract\" \"";
    EXPECT_EQ(some.out, onPath + languages +
                            "\" tracks 1:\"/o/languages_bcp47_track2.aac\" 2:\"/o/languages_bcp47_track3.srt\" "
                            "4:\"/o/languages_bcp47_track5.srt\" tags \"/o/languages_bcp47_Tags.xml\"\n" +
                            onPath + av + "\" tags \"/o/av_sub_chap_att_Tags.xml\"\n");

    // The names and data options, as the window's: the media players' names, raw data, timestamps.
    const RunResult named = run("PATH='" + bin +
                                "' '" KODRA_INSPECT
                                "' --commands /o --names '{file}.{lang2}{forced}.{ext}' --raw --timestamps "
                                "--tracks subtitles:*:forced '" +
                                languages + "'");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(
        named.out,
        onPath + languages +
            "\" tracks --raw 2:\"/o/languages_bcp47.und.forced.raw\" --raw 4:\"/o/languages_bcp47.zh.forced.raw\" "
            "timestamps_v2 2:\"/o/languages_bcp47.und.forced_timestamps.txt\" "
            "4:\"/o/languages_bcp47.zh.forced_timestamps.txt\"\n");

    // A tool that isn't one, and a template that names no file: usage errors.
    const RunResult noTool = run("'" KODRA_INSPECT "' --commands /o --tool /nonexistent/x '" + cue + "'");
    EXPECT_EQ(noTool.status, 2);
    EXPECT_EQ(noTool.out, "");
    EXPECT_EQ(
        noTool.err,
        "kodra-inspect: --tool /nonexistent/x: no program that can be run is there\nTry 'kodra-inspect --help'.\n");
    const RunResult folder =
        run("PATH='" + bin + "' '" KODRA_INSPECT "' --commands /o --names '{file}/x' '" + cue + "'");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("names a folder"), std::string::npos) << folder.err;
    EXPECT_EQ(run("PATH='" + bin + "' '" KODRA_INSPECT "' --commands /o --raw --fullraw '" + cue + "'").status, 2);

    const RunResult none = run("PATH=/nonexistent '" KODRA_INSPECT "' --commands /o '" + cue + "'");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(
        none.err,
        "kodra-inspect: mkvextract was not found on PATH; name it with --tool PATH\nTry 'kodra-inspect --help'.\n");
}
#endif

#ifdef _WIN32
namespace {

// kodra-inspect's merged output (CR LF turned into LF: text mode on Windows) and its exit code.
std::pair<std::string, uint32_t> runInspect(const std::vector<std::string>& files) {
    std::string line = quoted(KODRA_INSPECT, PathStyle::Windows);
    for (const std::string& file : files) line += " " + quoted(file, PathStyle::Windows);
    ProcessTree tree;
    PipedChild child(tree, line);
    if (!child.started()) return {"(not started)", 9999};
    std::string output;
    for (char c : child.readAll())
        if (c != '\r') output += c;
    return {output, child.wait()};
}

}  // namespace

// The arguments arrive as wide strings and are read as UTF-8; the names come back out as UTF-8.
TEST(KodraInspect, NamesInThreeScriptsRoundTrip) {
    const std::string good = copyOfFixture("av_sub_chap_att.mkv", kThreeScripts + ".mkv");
    const std::string bad = testing::TempDir() + kThreeScripts + ".txt";
    std::ofstream(std::filesystem::u8path(bad), std::ios::binary) << "plain text\n";

    const auto [out, status] = runInspect({good});
    EXPECT_EQ(status, 0u) << out;
    EXPECT_EQ(out.rfind("Selection of a Matroska File...\nParsing " + kThreeScripts + ".mkv ...\n", 0), 0u) << out;
    EXPECT_NE(out.find("Attachments: notes.txt (text/plain,Release notes), UID: 1\n"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 14), "Chapters\nTags\n");

    const auto [badOut, badStatus] = runInspect({bad, good});
    EXPECT_EQ(badStatus, 1u);
    EXPECT_NE(badOut.find(bad + ": File does not appear to be a valid Matroska file!\n"), std::string::npos) << badOut;
    EXPECT_NE(badOut.find("Parsing " + kThreeScripts + ".mkv ...\n"), std::string::npos) << badOut;
    std::filesystem::remove(std::filesystem::u8path(good));
    std::filesystem::remove(std::filesystem::u8path(bad));
}
#endif
