// Every answer of the reader for each fixture in tests/data, against the ground truth the fixture
// script saved: FILE.json from mkvmerge -J (languages: "language_ietf" where the file has one, else
// "language"; names, flags, attachment sizes), FILE.tags.xml (the BPS and NUMBER_OF_BYTES statistics, the
// Tag count) and FILE.mkvinfo.txt (whether the Segment's size is known).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Inspect.h"
#include "Json.h"
#include "ReaderInternal.h"

namespace kodra::mtr::test {
namespace {

const char* const kLibMatroska = "libebml v1.4.4 + libmatroska v1.7.1";
const char* const kMkvmerge = "mkvmerge v74.0.0 ('You Oughta Know') 64-bit";

struct FixtureCase {
    const char* file;
    const char* muxingApp;
    const char* writingApp;
    int64_t timeScale;
    int64_t durationNs;  // container duration in mkvmerge -J
    int32_t chapters;
    int64_t tagCount;
    bool segmentSizeKnown;  // then the Segment ends where the file does
    std::vector<TrackAnswers> tracks;
    std::vector<AttachmentAnswers> attachments;
};

// Columns: number, type, codec, frequency, channels, BPS flag, BPS, language, name, default, forced, bytes.
const std::vector<FixtureCase>& fixtureCases() {
    static const std::vector<FixtureCase> cases = {
        {"av_sub_chap_att.mkv",
         kLibMatroska,
         kMkvmerge,
         1000000,
         1045000000,
         2,
         3,
         true,
         {{1, 1, "V_MS/VFW/FOURCC", 8000, 1, 1, 6648, "und", "", 1, 0, 831},
          {2, 2, "A_AAC", 44100, 2, 1, 24589, "und", "", 1, 0, 3212},
          {3, 17, "S_TEXT/UTF8", 8000, 1, 1, 100, "und", "", 1, 0, 10}},
         {{1, "notes.txt", "text/plain", "Release notes", 21}, {2, "cover.png", "image/png", std::nullopt, 189}}},
        {"flac_cue.mka",
         kLibMatroska,
         kMkvmerge,
         124999,
         1999984000,
         2,
         4,
         true,
         {{1, 2, "A_FLAC", 8000, 1, 1, 30771, "und", "", 1, 0, 7689}},
         {}},
        {"plain.mkv",
         kLibMatroska,
         kMkvmerge,
         1000000,
         1000000000,
         0,
         0,
         true,
         {{1, 1, "V_MS/VFW/FOURCC", 8000, 1, 0, 0, "und", "", 1, 0, -1}},
         {}},
        {"ffmpeg_layout.mkv",
         "Lavf",
         "Lavf",
         1000000,
         1023000000,
         0,
         3,
         true,
         {{1, 1, "V_MPEG4/ISO/ASP", 8000, 1, 0, 0, "und", "", 0, 0, -1},
          {2, 2, "A_AAC", 44100, 2, 0, 0, "und", "", 1, 0, -1},
          {3, 17, "S_TEXT/UTF8", 8000, 1, 0, 0, "und", "", 0, 0, -1}},
         {}},
        {"live_unknown_size.mkv",
         "Lavf",
         "Lavf",
         1000000,
         0,
         0,
         1,
         false,
         {{1, 1, "V_MPEG4/ISO/ASP", 8000, 1, 0, 0, "und", "", 0, 0, -1},
          {2, 2, "A_AAC", 44100, 2, 0, 0, "und", "", 1, 0, -1}},
         {}},
        {"languages_bcp47.mkv",
         kLibMatroska,
         kMkvmerge,
         1000000,
         1045000000,
         0,
         5,
         true,
         {{1, 1, "V_MS/VFW/FOURCC", 8000, 1, 1, 6648, "de", "Hauptfilm", 1, 0, 831},
          {2, 2, "A_AAC", 44100, 2, 1, 24589, "pt-BR", "Coment\xC3\xA1rio do diretor", 0, 0, 3212},
          {3, 17, "S_TEXT/UTF8", 8000, 1, 1, 100, "und", "", 1, 1, 10},
          {4, 17, "S_TEXT/UTF8", 8000, 1, 1, 100, "en", "English", 1, 0, 10},
          {5, 17, "S_TEXT/UTF8", 8000, 1, 1, 100, "zh-Hans-CN", "", 0, 1, 10}},
         {}},
        {"languages_legacy.mkv",
         kLibMatroska,
         kMkvmerge,
         124999,
         1999984000,
         0,
         0,
         true,
         {{1, 2, "A_FLAC", 8000, 1, 0, 0, "fre", "", 1, 0, -1},
          {2, 17, "S_TEXT/UTF8", 8000, 1, 0, 0, "jpn", "", 0, 0, -1},
          {3, 17, "S_TEXT/UTF8", 8000, 1, 0, 0, "und", "", 1, 1, -1}},
         {}},
        // No SeekHead anywhere: the statistics Tags lie after the Clusters and the Cues.
        {"no_seek_index.mkv",
         kLibMatroska,
         kMkvmerge,
         1000000,
         1045000000,
         2,
         2,
         true,
         {{1, 1, "V_MS/VFW/FOURCC", 8000, 1, 1, 6648, "und", "", 1, 0, 831},
          {2, 2, "A_AAC", 44100, 2, 1, 24589, "und", "", 1, 0, 3212}},
         {{1, "notes.txt", "text/plain", std::nullopt, 21}}},
        // Live, no SeekHead, Segment of unknown size: everything lies before the Clusters.
        {"live_no_index.mkv",
         "Lavf",
         "Lavf",
         1000000,
         0,
         0,
         1,
         false,
         {{1, 1, "V_MPEG4/ISO/ASP", 8000, 1, 0, 0, "und", "", 0, 0, -1},
          {2, 2, "A_AAC", 44100, 2, 0, 0, "und", "", 1, 0, -1}},
         {{1, "long.txt", "text/plain", std::nullopt, 34300}}},
        // WebM by ffmpeg (DocType "webm"): both tracks' default flags cleared, no statistics.
        {"vp9_opus.webm",
         "Lavf",
         "Lavf",
         1000000,
         1008000000,
         0,
         2,
         true,
         {{1, 1, "V_VP9", 8000, 1, 0, 0, "und", "", 0, 0, -1}, {2, 2, "A_OPUS", 48000, 1, 0, 0, "und", "", 0, 0, -1}},
         {}},
        {"stereo.mk3d",
         kLibMatroska,
         kMkvmerge,
         1000000,
         1000000000,
         0,
         1,
         true,
         {{1, 1, "V_MS/VFW/FOURCC", 8000, 1, 1, 6648, "und", "", 1, 0, 831}},
         {}},
    };
    return cases;
}

void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.file;
}

class FixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, AnswersMatchGroundTruth) {
    const FixtureCase& c = GetParam();
    TMtrHandle handle = 0;
    mtrOpenRead(fixturePath(c.file).c_str(), &handle);
    ASSERT_NE(handle, 0u);
    const Answers a = inspect(handle);  // which closes it

    EXPECT_EQ(a.muxingApp, c.muxingApp);
    EXPECT_EQ(a.writingApp, c.writingApp);
    EXPECT_EQ(a.timeScale, c.timeScale);
    // Duration is stored in ticks; the whole ticks times the scale come within one tick of mkvmerge's.
    EXPECT_NEAR(static_cast<double>(a.durationTicks * a.timeScale), static_cast<double>(c.durationNs),
                static_cast<double>(c.timeScale));
    EXPECT_EQ(a.chapterIndicator, c.chapters);
    EXPECT_EQ(a.tagCount, c.tagCount);
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(fixturePath(c.file)));
    EXPECT_EQ(a.fileSize, fileSize);
    EXPECT_EQ(a.expectedFileSize, c.segmentSizeKnown ? fileSize : 0);
    EXPECT_EQ(a.unusualDocType, 0) << a.docType;
    ASSERT_EQ(a.trackCount, static_cast<int64_t>(c.tracks.size()));
    for (size_t i = 0; i < c.tracks.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i));
        const TrackAnswers& want = c.tracks[i];
        const TrackAnswers& got = a.tracks[i];
        EXPECT_EQ(got.number, want.number);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.codecId, want.codecId);
        EXPECT_EQ(got.samplingFrequency, want.samplingFrequency);
        EXPECT_EQ(got.channels, want.channels);
        EXPECT_EQ(got.bitRateFlag, want.bitRateFlag);
        EXPECT_EQ(got.bitRate, want.bitRate);
        EXPECT_EQ(got.language, want.language);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.defaultFlag, want.defaultFlag);
        EXPECT_EQ(got.forcedFlag, want.forcedFlag);
        EXPECT_EQ(got.byteCount, want.byteCount);
    }
    ASSERT_EQ(a.attachmentCount, static_cast<int64_t>(c.attachments.size()));
    for (size_t i = 0; i < c.attachments.size(); ++i) {
        SCOPED_TRACE("attachment " + std::to_string(i));
        EXPECT_EQ(a.attachments[i].uid, c.attachments[i].uid);
        EXPECT_EQ(a.attachments[i].fileName, c.attachments[i].fileName);
        EXPECT_EQ(a.attachments[i].firstDetail, c.attachments[i].firstDetail);
        EXPECT_EQ(a.attachments[i].secondDetail, c.attachments[i].secondDetail);
        EXPECT_EQ(a.attachments[i].dataSize, c.attachments[i].dataSize);
    }
}

// A video track's size in pixels and its frame's duration, as mkvmerge -J gives them ("pixel_dimensions"
// "64x48", "default_duration" in nanoseconds); what isn't a video track has neither.
TEST_P(FixtureTest, PictureSizeAndFrameDurationAsMkvmergeReadsThem) {
    const FixtureCase& c = GetParam();
    std::ifstream in(fixturePath(c.file) + ".json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Json> json = parseJson(text);
    ASSERT_TRUE(json.has_value());
    TMtrHandle handle = 0;
    mtrOpenRead(fixturePath(c.file).c_str(), &handle);
    ASSERT_NE(handle, 0u);
    const Answers a = inspect(handle);
    const std::vector<Json>& tracks = (*json)["tracks"].items;
    ASSERT_EQ(a.tracks.size(), tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i));
        const Json& props = tracks[i]["properties"];
        const bool video = tracks[i]["type"].text == "video";
        const std::string pixels = props["pixel_dimensions"].text;
        EXPECT_EQ(pixels.empty()
                      ? std::string()
                      : std::to_string(a.tracks[i].pixelWidth) + "x" + std::to_string(a.tracks[i].pixelHeight),
                  pixels);
        EXPECT_EQ(a.tracks[i].defaultDuration, static_cast<int64_t>(props["default_duration"].number));
        if (!video) {
            EXPECT_EQ(a.tracks[i].pixelWidth, 0);
        }
    }
}

// A cut-off copy of a file either fails to open or answers well-formed; once the cut lies past the
// first Cluster, everything the file holds before it must be there in full.
TEST_P(FixtureTest, EveryPrefixAnswersCleanly) {
    const FixtureCase& c = GetParam();
    const std::vector<uint8_t> bytes = readBytes(fixturePath(c.file));
    ASSERT_FALSE(bytes.empty());
    const uint8_t kClusterId[] = {0x1F, 0x43, 0xB6, 0x75};
    const auto cluster = std::search(bytes.begin(), bytes.end(), std::begin(kClusterId), std::end(kClusterId));
    ASSERT_NE(cluster, bytes.end());
    const auto firstCluster = static_cast<size_t>(cluster - bytes.begin());

    const size_t limit = std::min<size_t>(bytes.size(), 16 * 1024);
    for (size_t n = 0; n <= limit; ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        TMtrHandle handle = openMemory(prefix.data(), prefix.size());
        if (handle == 0) {
            EXPECT_LT(n, firstCluster) << "a prefix holding all metadata before the first Cluster must open";
            continue;
        }
        const Answers a = inspect(handle);
        // A cut-off file keeps the Segment's declared size: the expected size tells that it is short.
        ASSERT_EQ(a.fileSize, static_cast<int64_t>(n));
        ASSERT_EQ(a.expectedFileSize, c.segmentSizeKnown ? static_cast<int64_t>(bytes.size()) : 0) << "prefix " << n;
        if (n > firstCluster) {
            ASSERT_EQ(a.trackCount, static_cast<int64_t>(c.tracks.size())) << "prefix " << n;
            ASSERT_EQ(a.attachmentCount, static_cast<int64_t>(c.attachments.size())) << "prefix " << n;
            ASSERT_EQ(a.writingApp, c.writingApp) << "prefix " << n;
        }
        if (::testing::Test::HasFailure()) FAIL() << "prefix " << n;
    }
    EXPECT_EQ(openHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest, ::testing::ValuesIn(fixtureCases()),
                         [](const ::testing::TestParamInfo<FixtureCase>& param) {
                             std::string name = param.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace kodra::mtr::test
