// The real reader on the fixtures of tests/data. Expected texts come from their ground truth files:
// FILE.json (mkvmerge -J: applications, tracks, attachments, chapters), FILE.mkvinfo.txt (timestamp scale,
// duration) and FILE.tags.xml (the "BPS" statistics behind the bit rate).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "inspection/Inspection.h"

using namespace kodra;

namespace {

const std::string kData = KODRA_TEST_DATA;
const std::string kMkvmerge = "libebml v1.4.4 + libmatroska v1.7.1";
const std::string kMkvmergeWriter = "mkvmerge v74.0.0 ('You Oughta Know') 64-bit";

struct FixtureCase {
    const char* file;
    std::vector<std::string> summary;
    std::vector<std::string> items;
    bool hasChapters;
};

std::vector<FixtureCase> fixtureCases() {
    return {
        {"av_sub_chap_att.mkv",
         {"Selection of a Matroska File...", "Parsing av_sub_chap_att.mkv ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "3 Tracks found."},
         {"Track 1: video (V_MS/VFW/FOURCC) - 6.65 kbps", "Track 2: audio (44,100 Hz, 2 ch, A_AAC) - 24.59 kbps",
          "Track 3: subtitles (S_TEXT/UTF8) - 0.10 kbps", "Attachments: notes.txt (text/plain,Release notes), UID: 1",
          "Attachments: cover.png (image/png,), UID: 2"},
         true},
        {"flac_cue.mka",
         {"Selection of a Matroska File...", "Parsing flac_cue.mka ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "Only one Track found."},
         {"Track 1: audio (8,000 Hz, 1 ch, A_FLAC) - 30.77 kbps"},
         true},
        {"plain.mkv",
         {"Selection of a Matroska File...", "Parsing plain.mkv ...", "Muxing App found: " + kMkvmerge,
          "Writing App found: " + kMkvmergeWriter, "File Duration: 00:01", "Only one Track found."},
         {"Track 1: video (V_MS/VFW/FOURCC)"},
         false},
        {"ffmpeg_layout.mkv",
         {"Selection of a Matroska File...", "Parsing ffmpeg_layout.mkv ...", "Muxing App found: Lavf",
          "Writing App found: Lavf", "File Duration: 00:01", "3 Tracks found."},
         {"Track 1: video (V_MPEG4/ISO/ASP)", "Track 2: audio (44,100 Hz, 2 ch, A_AAC)",
          "Track 3: subtitles (S_TEXT/UTF8)"},
         false},
        {"live_unknown_size.mkv",
         {"Selection of a Matroska File...", "Parsing live_unknown_size.mkv ...", "Muxing App found: Lavf",
          "Writing App found: Lavf", "File Duration: 00:00", "2 Tracks found."},
         {"Track 1: video (V_MPEG4/ISO/ASP)", "Track 2: audio (44,100 Hz, 2 ch, A_AAC)"},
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
    const std::string errPath = testing::TempDir() + "kodra-inspect.err";
    RunResult r;
    FILE* pipe = popen((command + " 2>'" + errPath + "'").c_str(), "r");
    if (!pipe) return r;
    char chunk[4096];
    std::size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0) r.out.append(chunk, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath);
    std::ostringstream text;
    text << err.rdbuf();
    r.err = text.str();
    return r;
}

#endif

}  // namespace

TEST(InspectionFixtures, MatchTheGroundTruth) {
    for (const auto& c : fixtureCases()) {
        const InspectionResult r = inspectMatroska(kData + "/" + c.file, NumberSeparators{}, PathStyle::Posix);
        ASSERT_TRUE(r.valid) << c.file;
        EXPECT_EQ(r.summary, c.summary) << c.file;
        EXPECT_EQ(r.items, c.items) << c.file;
        EXPECT_EQ(r.hasChapters, c.hasChapters) << c.file;
    }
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
        EXPECT_TRUE(r.summary.empty() && r.items.empty() && !r.hasChapters) << path;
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
                  "Track 1: video (V_MS/VFW/FOURCC) - 6.65 kbps\n"
                  "Track 2: audio (44100 Hz, 2 ch, A_AAC) - 24.59 kbps\n"
                  "Track 3: subtitles (S_TEXT/UTF8) - 0.10 kbps\n"
                  "Attachments: notes.txt (text/plain,Release notes), UID: 1\n"
                  "Attachments: cover.png (image/png,), UID: 2\n"
                  "Chapters\n");

    const std::string text = writeTemp("kodra-inspect-text.txt", "plain text\n");
    const RunResult bad = run("LC_ALL=C '" KODRA_INSPECT "' '" + text + "' '" + kData + "/plain.mkv'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, text + ": File does not appear to be a valid Matroska file!\n");
    EXPECT_NE(bad.out.find("Parsing plain.mkv ...\n"), std::string::npos);  // the other file still listed
}
#endif
