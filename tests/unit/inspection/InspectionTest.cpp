#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Bracketed.h"
#include "inspection/Inspection.h"
#include "readerwalk/ScriptedReader.h"

using namespace kodra;
using namespace kodra::scripted;

namespace {

std::vector<std::string> texts(const std::vector<ContentItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.label.english());
    return out;
}

std::vector<std::string> summary(const InspectionResult& result) {
    return englishOf(result.summaryMessages);
}

InspectionResult inspect(const FakeFile& file, const std::string& path = "/v/film.mkv",
                         const NumberSeparators& separators = {}, PathStyle style = PathStyle::Posix,
                         CuePoints cuePoints = CuePoints::Read) {
    script(file);
    InspectionResult result = inspectMatroska(path, separators, style, kFake, cuePoints);
    if (g_open) fault("left open");
    return result;
}

FakeFile exampleFile() {
    FakeFile f;
    f.muxing = "libebml v1.4.4 + libmatroska v1.7.1";
    f.writing = "mkvmerge v74.0.0 ('You Oughta Know') 64-bit";
    f.timeScale = 1000000;
    f.duration = 5425000;  // 1:30:25
    f.tracks = {
        {1, 1, "V_MPEG4/ISO/AVC", 8000, 1, 0, 0},
        {2, 2, "A_AAC", 48000, 2, 1, 128000},
        {3, 17, "S_TEXT/UTF8", 8000, 1, 2, 999},  // flag 2: hidden, bit rate not asked
        {40, 33, "B_X", 8000, 1, 0, 0},
    };
    f.tracks[0].pixelWidth = 1920;
    f.tracks[0].pixelHeight = 1080;
    f.tracks[0].defaultDuration = 41708333;
    f.tracks[3].pixelWidth = 7;  // not a video track: not asked
    f.attachments = {{"a.ttf", "font/ttf", "Regular", false, 1, 2000}, {"b.png", "", "", false, 2, 30}};
    f.chapterIndicator = 1;
    f.tagCount = 3;
    return f;
}

}  // namespace

TEST(Inspection, CallsTheReaderInOrder) {
    for (const CuePoints cuePoints : {CuePoints::Read, CuePoints::Skipped}) {
        const bool cues = cuePoints == CuePoints::Read;
        SCOPED_TRACE(cues ? "cue points read" : "cue points skipped");
        const InspectionResult r = inspect(exampleFile(), "/v/film.mkv", {}, PathStyle::Posix, cuePoints);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(g_faults, std::vector<std::string>{});
        // The bit rate is asked when the flag is 1, the audio questions of an audio track, the picture's of a
        // video track.
        const auto track = [cues](int i, bool audio, bool picture, bool bitRate) {
            return trackCalls(i, audio, picture, bitRate, cues);
        };
        std::vector<std::string> expected = {"open /v/film.mkv", "segment 258", "segment 259",
                                             "segment 257",      "segment 261", "segment 262"};
        for (const auto& calls : {track(0, false, true, false), track(1, true, false, true),
                                  track(2, false, false, false), track(3, false, false, false)})
            expected.insert(expected.end(), calls.begin(), calls.end());
        expected.insert(expected.end(),
                        {"segment 263", "attachment #0", "attachment 1 #0", "attachment #1", "attachment 1 #1",
                         "chapter", "segment 264", "segment 265", "segment 266", "segment 267", "close"});
        EXPECT_EQ(g_calls, expected);
        // What the table's details show: the picture of the video track, the rate and channels of the audio.
        ASSERT_GE(r.items.size(), 4u);
        EXPECT_EQ(r.items[0].pixelWidth, 1920);
        EXPECT_EQ(r.items[0].pixelHeight, 1080);
        EXPECT_EQ(r.items[0].frameDuration, 41708333);
        EXPECT_EQ(r.items[1].samplingFrequency, 48000.0);
        EXPECT_EQ(r.items[1].channels, 2);
        EXPECT_EQ(r.items[1].pixelWidth, 0);
        EXPECT_EQ(r.items[3].pixelWidth, 0);
        EXPECT_EQ(r.items[2].channels, 0);
    }
}

TEST(Inspection, SummaryAndItemTexts) {
    const InspectionResult r = inspect(exampleFile());
    EXPECT_EQ(summary(r), (std::vector<std::string>{"Selection of a Matroska File...", "Parsing film.mkv ...",
                                                    "Muxing App found: libebml v1.4.4 + libmatroska v1.7.1",
                                                    "Writing App found: mkvmerge v74.0.0 ('You Oughta Know') 64-bit",
                                                    "File Duration: 1:30:25", "4 Tracks found."}));
    EXPECT_EQ(texts(r.items), (std::vector<std::string>{
                                  "Track 1: video (V_MPEG4/ISO/AVC) [und]",
                                  "Track 2: audio (48,000 Hz, 2 ch, A_AAC) - 128.00 kbps [und]",
                                  "Track 3: subtitles (S_TEXT/UTF8) [und]", "Track 40: other (B_X) [und]",
                                  "Attachments: a.ttf (font/ttf,Regular), UID: 1", "Attachments: b.png (,), UID: 2"}));
    EXPECT_TRUE(r.hasChapters);
    EXPECT_TRUE(r.hasTags);
    EXPECT_TRUE(r.cutShortMessage.empty());
}

// What the items stand for comes from the reader's answers, never from their texts.
TEST(Inspection, ItemRecords) {
    FakeFile f = exampleFile();
    f.tracks[0].codec = "V_MPEG4/ISO/AVC Attachments UID: 1; touch pwned #";
    f.attachments[0].name = "Chapters (x).ttf";
    const InspectionResult r = inspect(f);
    ASSERT_EQ(r.items.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.items[i].kind, ItemKind::Track);
        EXPECT_EQ(r.items[i].trackPosition, i);
    }
    EXPECT_EQ(r.items[0].codecId, "V_MPEG4/ISO/AVC Attachments UID: 1; touch pwned #");
    EXPECT_EQ(r.items[1].codecId, "A_AAC");
    EXPECT_EQ(r.items[4].kind, ItemKind::Attachment);
    EXPECT_EQ(r.items[4].attachmentId, 1);
    EXPECT_EQ(r.items[4].fileName, "Chapters (x).ttf");
    EXPECT_EQ(r.items[4].size, 2000);
    EXPECT_EQ(r.items[5].attachmentId, 2);
    EXPECT_EQ(r.items[5].size, 30);
}

TEST(Inspection, FileCutShort) {
    const struct {
        int64_t fileSize, expected;
        const char* line;
    } cases[] = {
        {300000000, 1043000000, "The file seems cut short: 300,000,000 of 1,043,000,000 bytes."},
        {999, 1000, "The file seems cut short: 999 of 1,000 bytes."},
        {1000, 1000, ""},
        {2000, 1000, ""},  // more after the Segment: not short
        {1000, 0, ""},     // a Segment of unknown size
    };
    for (const auto& c : cases) {
        FakeFile f = exampleFile();
        f.fileSize = c.fileSize;
        f.expectedFileSize = c.expected;
        const InspectionResult r = inspect(f);
        EXPECT_EQ(r.cutShortMessage.english(), c.line);
        EXPECT_EQ(r.summaryMessages.size(), c.line[0] ? 7u : 6u);
        if (c.line[0]) {
            EXPECT_EQ(summary(r).back(), c.line);
        }
    }
    EXPECT_EQ(cutShortMessage(5, 1234567, {".", ","}).english(), "The file seems cut short: 5 of 1.234.567 bytes.");
}

// A file the reader took for its Segment although its header names no Matroska kind says so, after the six
// lines and before the cut-short line; the reader's answer decides, not the DocType's text.
TEST(Inspection, UnusualDocType) {
    const struct {
        const char* docType;
        int64_t unusual;
        bool cutShort;
        std::vector<std::string> after;  // the lines after the six
    } cases[] = {
        {"0000", 1, false, {"DocType: 0000 (read as Matroska)"}},
        {"mka", 1, true, {"DocType: mka (read as Matroska)", "The file seems cut short: 999 of 1,000 bytes."}},
        {"", 1, false, {"No DocType (read as Matroska)"}},
        {"matroska", 0, false, {}},
        {"webm", 0, false, {}},
        {"", 0, false, {}},  // a damaged header whose bytes name Matroska
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.docType) + " " + std::to_string(c.unusual));
        FakeFile f = exampleFile();
        f.docType = c.docType;
        f.unusualDocType = c.unusual;
        if (c.cutShort) f.fileSize = 999;
        const std::vector<std::string> lines = summary(inspect(f));
        ASSERT_EQ(lines.size(), 6 + c.after.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), c.after);
    }
}

TEST(Inspection, NotMatroska) {
    FakeFile f = exampleFile();
    f.opens = false;
    const InspectionResult r = inspect(f);
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.summaryMessages.empty());
    EXPECT_TRUE(r.items.empty());
    EXPECT_FALSE(r.hasChapters);
    EXPECT_EQ(g_calls, std::vector<std::string>{"open /v/film.mkv"});  // nothing asked of a zero handle
    EXPECT_EQ(g_faults, std::vector<std::string>{});
}

TEST(Inspection, TrackPieces) {
    const struct {
        FakeTrack track;
        NumberSeparators separators;
        const char* item;
    } cases[] = {
        {{2, 2, "A_AAC", 48000, 2, 0, 0}, {}, "Track 2: audio (48,000 Hz, 2 ch, A_AAC) [und]"},
        {{2, 2, "A_AAC", 48000, 2, 1, 128000}, {}, "Track 2: audio (48,000 Hz, 2 ch, A_AAC) - 128.00 kbps [und]"},
        {{2, 2, "A_PCM/INT/LIT", 44100, 2, 1, 1411200},
         {"\xE2\x80\xAF", ","},
         "Track 2: audio (44\xE2\x80\xAF"
         "100 Hz, 2 ch, A_PCM/INT/LIT) - 1\xE2\x80\xAF"
         "411,20 kbps [und]"},
        {{3, 17, "S_TEXT/ASS", 0, 0, 1, 100}, {}, "Track 3: subtitles (S_TEXT/ASS) - 0.10 kbps [und]"},
        {{1, 1, "V_MPEG4/ISO/AVC", 0, 0, 1, 6648}, {}, "Track 1: video (V_MPEG4/ISO/AVC) - 6.65 kbps [und]"},
        {{1, 2, "A_DTS", 1500000, 6, 0, 0}, {}, "Track 1: audio (1.5E6 Hz, 6 ch, A_DTS) [und]"},
        {{1, 1, "V_X", 0, 0, 1, 137438953472.0f}, {}, "Track 1: video (V_X) - 1.3743895E08 kbps [und]"},
        // 64-bit results: the number and channels whole, the type by its low 32 bits, the flag exactly 1
        {{-5, 0x100000002LL, "A_FLAC", 8000, 0x100000000LL, 0x100000001LL, 1000},
         {},
         "Track -5: audio (8,000 Hz, 4294967296 ch, A_FLAC) [und]"},
        {{9223372036854775807LL, 1, "", 0, 0, 0, 0}, {}, "Track 9223372036854775807: video () [und]"},
        {{1, 0, "V_MPEG4/ISO/AVC", 0, 0, 0, 0}, {}, "Track 1: other (V_MPEG4/ISO/AVC) [und]"},
    };
    for (const auto& c : cases) {
        FakeFile f;
        f.tracks = {c.track};
        const InspectionResult r = inspect(f, "/v/film.mkv", c.separators);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(r.items[0].label.english(), c.item);
        EXPECT_EQ(g_faults, std::vector<std::string>{}) << c.item;
    }
}

TEST(Inspection, TrackCountLine) {
    const struct {
        int64_t count;
        std::size_t tracksAsked;
        const char* line;
    } cases[] = {{0, 0, "No Track found."},
                 {-3, 0, "No Track found."},
                 {1, 1, "Only one Track found."},
                 {3, 3, "3 Tracks found."},
                 {0x100000002LL, 2, "2 Tracks found."},  // low 32 bits
                 {0xFFFFFFFFLL, 0, "No Track found."}};  // -1 as 32 bits
    for (const auto& c : cases) {
        FakeFile f;
        f.tracks.assign(3, FakeTrack{1, 1, "V_MPEG1", 0, 0, 0, 0});
        f.trackCount = c.count;
        const InspectionResult r = inspect(f);
        EXPECT_EQ(summary(r).at(5), c.line) << c.count;
        EXPECT_EQ(r.items.size(), c.tracksAsked) << c.count;
        EXPECT_EQ(g_faults, std::vector<std::string>{}) << c.count;
    }
}

TEST(Inspection, DurationArithmetic) {
    const struct {
        int64_t timeScale, ticks;
        int32_t seconds;
    } cases[] = {
        {1000000, 1045, 1},
        {1000000, 1999, 1},  // truncated
        {124999, 16000, 1},  // 1999984000 ns
        {1000000, 86400000, 86400},
        {1000000, -5999, -5},                 // toward zero
        {0x100000000LL + 1000000, 5000, 5},   // the time scale's low 32 bits only
        {0xFFFFFFFFLL, 3000000000LL, -3},     // ... taken as signed
        {1, 1000000000LL * 4294967303LL, 7},  // quotient 2^32 + 7: low 32 bits of it
        {1, 1000000000LL * 2147483648LL, INT32_MIN},
        {1000000000, 9223372036854775807LL, -1},  // 10^9 * (2^63 - 1) wraps modulo 2^64 to -10^9
    };
    for (const auto& c : cases)
        EXPECT_EQ(durationSeconds(c.timeScale, c.ticks), c.seconds) << c.timeScale << " " << c.ticks;

    FakeFile f;
    f.timeScale = 1000000;
    f.duration = 90000000;  // 25 hours
    EXPECT_EQ(summary(inspect(f)).at(4), "File Duration: 1:00:00");
}

TEST(Inspection, Attachments) {
    FakeFile f;
    f.attachments = {{"cover.jpg", "image/jpeg", "Front", false, 1},
                     {"", "", "", true, INT64_MIN},  // null texts; an identifier of 2^63 shows negative
                     {"my (1).ttf", "font/ttf", "", false, 3}};
    const InspectionResult r = inspect(f);
    EXPECT_EQ(texts(r.items), (std::vector<std::string>{"Attachments: cover.jpg (image/jpeg,Front), UID: 1",
                                                        "Attachments:  (,), UID: -9223372036854775808",
                                                        "Attachments: my (1).ttf (font/ttf,), UID: 3"}));
    EXPECT_EQ(g_faults, std::vector<std::string>{});  // the buffer was zeroed before every call

    f.attachmentCount = 0x100000000LL;  // low 32 bits: none
    inspect(f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "attachment #0"), 0);
}

TEST(Inspection, ChapterIndicatorAndTags) {
    for (const int32_t indicator : {0, 1, 7, -1, INT32_MIN}) {
        FakeFile f;
        f.chapterIndicator = indicator;
        EXPECT_EQ(inspect(f).hasChapters, indicator > 0) << indicator;
    }
    for (const int64_t tags : {0LL, 1LL, 40LL, -1LL}) {
        FakeFile f;
        f.tagCount = tags;
        EXPECT_EQ(inspect(f).hasTags, tags > 0) << tags;
    }
}

TEST(Inspection, ParsingLineNamesTheFileOnly) {
    EXPECT_EQ(summary(inspect({}, R"(D:\Video\film.mkv)", {}, PathStyle::Windows)).at(1), "Parsing film.mkv ...");
    EXPECT_EQ(summary(inspect({}, "D:film.mka", {}, PathStyle::Windows)).at(1), "Parsing film.mka ...");
    EXPECT_EQ(summary(inspect({}, "/v/a:b\\c.mkv", {}, PathStyle::Posix)).at(1), "Parsing a:b\\c.mkv ...");
}

TEST(Inspection, TextsFillingTheWholeBuffer) {
    FakeFile f;
    f.muxing = std::string(mtrTextBufferSize - 1, 'm');
    f.tracks = {{1, 1, std::string(mtrTextBufferSize - 1, 'c'), 0, 0, 0, 0}};
    const InspectionResult r = inspect(f);
    EXPECT_EQ(summary(r).at(2).size(), std::string("Muxing App found: ").size() + mtrTextBufferSize - 1);
    EXPECT_EQ(texts(r.items).at(0).size(), std::string("Track 1: video () [und]").size() + mtrTextBufferSize - 1);
}

TEST(Inspection, AttachmentItemText) {
    EXPECT_EQ(attachmentItemMessage("a", "b", "c", 5).english(), "Attachments: a (b,c), UID: 5");
    EXPECT_EQ(attachmentItemMessage(nullptr, nullptr, nullptr, -1).english(), "Attachments:  (,), UID: -1");
}

// Language, name and flags follow the text of the track; a name is shown as the file gives it and says
// nothing about how the track is extracted.
TEST(Inspection, LanguageNameAndFlags) {
    const struct {
        std::string language, name;
        int64_t defaultFlag, forcedFlag;
        const char* item;
    } cases[] = {
        {"ger", "Director's commentary", 1, 0,
         "Track 2: audio (48,000 Hz, 6 ch, A_AC3) - 640.00 kbps [ger] \"Director's commentary\" (default)"},
        {"pt-BR", "", 0, 1, "Track 2: audio (48,000 Hz, 6 ch, A_AC3) - 640.00 kbps [pt-BR] (forced)"},
        {"und", "", 1, 1, "Track 2: audio (48,000 Hz, 6 ch, A_AC3) - 640.00 kbps [und] (default, forced)"},
        {"en", "\"; touch X1 #", 0, 0, "Track 2: audio (48,000 Hz, 6 ch, A_AC3) - 640.00 kbps [en] \"\"; touch X1 #\""},
    };
    for (const auto& c : cases) {
        FakeFile f;
        FakeTrack t{2, 2, "A_AC3", 48000, 6, 1, 640000};
        t.language = c.language;
        t.name = c.name;
        t.defaultFlag = c.defaultFlag;
        t.forcedFlag = c.forcedFlag;
        t.byteCount = 123456;
        t.cuePoints = 7;
        f.tracks = {t};
        const InspectionResult r = inspect(f);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(r.items[0].label.english(), c.item);
        EXPECT_EQ(r.items[0].language, c.language);
        EXPECT_EQ(r.items[0].name, c.name);
        EXPECT_EQ(r.items[0].isDefault, c.defaultFlag != 0);
        EXPECT_EQ(r.items[0].isForced, c.forcedFlag != 0);
        EXPECT_EQ(r.items[0].byteCount, 123456);
        EXPECT_EQ(r.items[0].cuePoints, 7);
        EXPECT_EQ(r.items[0].codecId, "A_AC3");
        EXPECT_EQ(g_faults, std::vector<std::string>{});
    }
}

// The summary and the items in another language: the program's words change, never what comes from the
// file (names, codecs, languages, applications) nor the numbers written with the locale's separators.
TEST(Inspection, SummaryAndItemsAsMessages) {
    FakeFile f = exampleFile();
    f.tracks[1].name = "Comment %1";
    f.tracks[1].language = "ger";
    f.tracks[1].defaultFlag = 1;
    f.expectedFileSize = 20000;
    f.fileSize = 10000;
    const InspectionResult r = inspect(f, "/v/film.mkv", {".", ","});
    EXPECT_EQ(bracketed(r.summaryMessages[2]), "[Muxing App found: libebml v1.4.4 + libmatroska v1.7.1]");
    EXPECT_EQ(bracketed(r.summaryMessages[5]), "[4 Tracks found.]");
    EXPECT_EQ(bracketed(r.cutShortMessage), "[The file seems cut short: 10.000 of 20.000 bytes.]");
    EXPECT_EQ(bracketed(r.items[1].label),
              "[Track 2: audio (48.000 Hz, 2 ch, A_AAC)] - [128,00 kbps] [ger] [\"Comment %1\"] [(default)]");
    EXPECT_EQ(bracketed(r.items[4].label), "[Attachments: a.ttf (font/ttf,Regular), UID: 1]");
    EXPECT_EQ(bracketed(kindItem(ItemKind::Cuesheet).label), "[Cuesheets]");
    EXPECT_EQ(bracketed(kindItem(ItemKind::Tags).label), "[Tags]");
}
