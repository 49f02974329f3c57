// The walk against a scripted reader: what the reader's tests and fuzzer rely on beyond the window's order
// (which tests/unit/inspection checks through inspectMatroska): the questions the window skips, a zero
// handle walked like any other, the hooks around each call and a text buffer of the caller's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "readerwalk/ReaderWalk.h"
#include "readerwalk/ScriptedReader.h"

using namespace kodra;
using namespace kodra::scripted;

namespace {

// What the window skips is asked with everyTrackQuestion, in its place, and answered; without it, it is
// neither asked nor answered (the audio questions of an audio track, the picture's of a video track). The cue points
// are asked with cuePoints too, in the last place.
TEST(ReaderWalk, EveryTrackQuestionAsksWhatTheWindowSkipsInItsPlace) {
    const struct {
        FakeTrack track;
        bool windowAsksAudio, windowAsksPicture, windowAsksBitRate;
    } cases[] = {
        {{1, 1, "V_X", 8000, 1, 0, 0}, false, true, false},
        {{2, 2, "A_X", 48000, 6, 1, 96000}, true, false, true},
        {{3, 17, "S_X", 8000, 1, 2, 100}, false, false, false},                       // flag 2: not "known"
        {{4, 0x100000002LL, "A_Y", 44100, 2, 0x100000001LL, 5}, true, false, false},  // type by its low 32 bits
        {{5, 33, "B_X", 8000, 1, 1, 700}, false, false, true},
        {{6, 0x100000001LL, "V_Y", 8000, 1, 0, 0}, false, true, false},  // video by its low 32 bits
    };
    FakeFile file;
    for (const auto& c : cases) file.tracks.push_back(c.track);
    for (std::size_t i = 0; i < file.tracks.size(); ++i) {
        file.tracks[i].pixelWidth = 100 + static_cast<int64_t>(i);
        file.tracks[i].pixelHeight = 50 + static_cast<int64_t>(i);
        file.tracks[i].defaultDuration = 40000000 + static_cast<int64_t>(i);
    }
    file.tracks[1].cuePoints = 12;
    for (const auto& [every, withCues] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}}) {
        SCOPED_TRACE(every ? "every question" : withCues ? "the window's questions" : "kodra-inspect's questions");
        script(file);
        WalkOptions options;
        options.everyTrackQuestion = every;
        options.cuePoints = withCues;
        const bool cues = every || withCues;
        const std::optional<MatroskaAnswers> a = walkMatroskaFile(kFake, "/v/f.mkv", options);
        ASSERT_TRUE(a.has_value());
        std::vector<std::string> expected = {"open /v/f.mkv", "segment 258", "segment 259",
                                             "segment 257",   "segment 261", "segment 262"};
        ASSERT_EQ(a->tracks.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            const bool audio = every || c.windowAsksAudio;
            const bool picture = every || c.windowAsksPicture;
            const bool bitRate = every || c.windowAsksBitRate;
            const auto calls = trackCalls(static_cast<int>(i), audio, picture, bitRate, cues);
            expected.insert(expected.end(), calls.begin(), calls.end());
            const TrackAnswers& t = a->tracks[i];
            EXPECT_EQ(t.samplingFrequency, audio ? c.track.frequency : 0.f) << i;
            EXPECT_EQ(t.channels, audio ? c.track.channels : 0) << i;
            EXPECT_EQ(t.bitRate, bitRate ? c.track.bitRate : 0.f) << i;
            EXPECT_EQ(t.type, c.track.type) << i;  // kept whole
            EXPECT_EQ(t.bitRateFlag, c.track.bitRateFlag) << i;
            EXPECT_EQ(t.codecId, c.track.codec) << i;
            EXPECT_EQ(t.cuePoints, cues ? file.tracks[i].cuePoints : 0) << i;
            EXPECT_EQ(t.pixelWidth, picture ? file.tracks[i].pixelWidth : 0) << i;
            EXPECT_EQ(t.pixelHeight, picture ? file.tracks[i].pixelHeight : 0) << i;
            EXPECT_EQ(t.defaultDuration, picture ? file.tracks[i].defaultDuration : 0) << i;
        }
        expected.insert(expected.end(), {"segment 263", "chapter", "segment 264", "segment 265", "segment 266",
                                         "segment 267", "close"});
        EXPECT_EQ(g_calls, expected);
        EXPECT_EQ(g_faults, std::vector<std::string>{});
    }
}

// kodra-inspect --json asks more of each track, attachment and the segment: after everything else of
// each, so that the other walks' questions keep their places, and the answers taken whole (a UID's 64 bits).
TEST(ReaderWalk, DetailsComeLastAndAreAnswered) {
    FakeFile file;
    FakeTrack video(1, 1, "V_X");
    video.uid = -2;  // 2^64 - 2 as the reader's signed result
    video.languageStored = "ger";
    video.languageBcp47 = "de-CH";
    video.enabledFlag = 0;
    video.defaultDuration = 41708333;
    video.pixelWidth = 1920;
    video.pixelHeight = 1080;
    file.tracks = {video, FakeTrack(2, 2, "A_X", 48000, 2)};
    file.attachments = {FakeAttachment{"a.txt", "text/plain", "", false, 1, 5, 77}};
    file.docType = "webm";
    file.durationNs = 1045000000;
    for (const bool details : {false, true}) {
        SCOPED_TRACE(details ? "with details" : "without");
        script(file);
        WalkOptions options;
        options.details = details;
        const std::optional<MatroskaAnswers> a = walkMatroskaFile(kFake, "/v/f.mkv", options);
        ASSERT_TRUE(a.has_value());
        std::vector<std::string> expected = {"open /v/f.mkv", "segment 258", "segment 259",
                                             "segment 257",   "segment 261", "segment 262"};
        for (int i = 0; i < 2; ++i) {
            // The video track's size and frame duration are asked always, and not again with the details.
            const auto calls = trackCalls(i, i == 1, i == 0, false, false);
            expected.insert(expected.end(), calls.begin(), calls.end());
            const std::string n = " #" + std::to_string(i);
            if (details)
                for (int property = 38; property <= (i == 0 ? 41 : 44); ++property)
                    expected.push_back("track " + std::to_string(property) + n);
        }
        expected.insert(expected.end(), {"segment 263", "attachment #0", "attachment 1 #0"});
        if (details) expected.push_back("attachment 2 #0");
        expected.insert(expected.end(), {"chapter", "segment 264", "segment 265", "segment 266", "segment 267"});
        if (details) expected.push_back("segment 268");
        expected.push_back("close");
        EXPECT_EQ(g_calls, expected);
        EXPECT_EQ(g_faults, std::vector<std::string>{});
        const TrackAnswers& t = a->tracks[0];
        const TrackAnswers none;
        EXPECT_EQ(t.uid, details ? UINT64_MAX - 1 : none.uid);
        EXPECT_EQ(t.languageStored, details ? "ger" : none.languageStored);
        EXPECT_EQ(t.languageBcp47, details ? "de-CH" : none.languageBcp47);
        EXPECT_EQ(t.enabledFlag, details ? 0 : none.enabledFlag);
        EXPECT_EQ(t.defaultDuration, 41708333);
        EXPECT_EQ(t.pixelWidth, 1920);
        EXPECT_EQ(t.pixelHeight, 1080);
        EXPECT_EQ(a->attachments[0].fileUid, details ? 77u : 0u);
        EXPECT_EQ(a->docType, "webm");  // asked always: the summary says an unusual one
        EXPECT_EQ(a->durationNs, details ? 1045000000 : 0);
    }
}

// The reader's tests walk zero and closed handles to see them answered cleanly: the walk must ask them
// everything (and close them), not stop early. Opening a file that gives a zero handle asks nothing more.
TEST(ReaderWalk, AHandleIsWalkedWhateverItIsAFileOnlyWhenItOpens) {
    FakeFile file;
    file.tracks = {{1, 1, "V_X", 8000, 1, 0, 0}};
    file.attachments = {{"a", "b", "c", false, 1, 5}};
    script(file);
    TMtrHandle handle = 0;
    const MatroskaAnswers a = walkMatroska(kFake, handle, {});
    std::vector<std::string> expected = {"segment 258", "segment 259", "segment 257", "segment 261", "segment 262"};
    const auto calls = trackCalls(0, false, true, false, false);
    expected.insert(expected.end(), calls.begin(), calls.end());
    expected.insert(expected.end(), {"segment 263", "attachment #0", "attachment 1 #0", "chapter", "segment 264",
                                     "segment 265", "segment 266", "segment 267", "close"});
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(a.tracks.size(), 1u);
    EXPECT_EQ(a.attachments.size(), 1u);
    EXPECT_EQ(handle, 0u);

    file.opens = false;
    script(file);
    EXPECT_FALSE(walkMatroskaFile(kFake, "/v/not.mkv").has_value());
    EXPECT_EQ(g_calls, std::vector<std::string>{"open /v/not.mkv"});
}

// Each hook comes right before or after its call, with the destination the reader gets; what a check
// plants before a call reaches the reader.
class LoggingObserver : public ReaderWalkObserver {
public:
    explicit LoggingObserver(const char* buffer) : m_buffer(buffer) {}
    void beforeFloat(float& cell) override {
        g_calls.push_back("before float");
        cell = -1;  // the scripted reader stores every float cell: the answer must not be this
    }
    void beforeChapter(TMtrChapterQuery& query) override {
        g_calls.push_back("before chapter");
        query.ChapterIndicator = -7;  // the scripted reader notes an indicator that isn't zero on entry
    }
    void afterText(int32_t property, const char* buffer) override {
        g_calls.push_back("text " + std::to_string(property) + " \"" + buffer + "\"" +
                          (buffer == m_buffer ? "" : " in another buffer"));
    }
    void afterAttachment(const TMtrAttachment& record, const char* buffer) override {
        g_calls.push_back("record #" + std::to_string(record.Index) + " uid " + std::to_string(record.Uid) +
                          (buffer == m_buffer && record.Buffer == m_buffer ? "" : " in another buffer"));
    }

private:
    const char* m_buffer;
};

TEST(ReaderWalk, HooksComeAroundTheirCalls) {
    FakeFile file;
    file.muxing = "m";
    file.writing = "w";
    FakeTrack audio{7, 2, "A_X", 48000, 2, 1, 128000};
    audio.language = "ger";
    audio.name = "n";
    file.tracks = {audio};
    file.attachments = {{"a.ttf", "font/ttf", "", false, 1, 9}, {"", "", "", true, 2, -1}};
    script(file);
    std::vector<char> buffer(mtrTextBufferSize, '\0');
    LoggingObserver observer(buffer.data());
    WalkOptions options;
    options.textBuffer = buffer.data();
    options.observer = &observer;
    const std::optional<MatroskaAnswers> a = walkMatroskaFile(kFake, "/v/f.mkv", options);
    ASSERT_TRUE(a.has_value());
    const std::vector<std::string> expected = {
        "open /v/f.mkv",   "segment 258",   "text 258 \"m\"",        "segment 259",
        "text 259 \"w\"",  "segment 257",   "segment 261",           "segment 262",
        "track 20 #0",     "track 21 #0",   "before float",          "track 18 #0",
        "track 3 #0",      "track 5 #0",    "text 5 \"A_X\"",        "track 28 #0",
        "before float",    "track 23 #0",   "track 32 #0",           "text 32 \"ger\"",
        "track 33 #0",     "text 33 \"n\"", "track 34 #0",           "track 35 #0",
        "track 36 #0",     "segment 263",   "attachment #0",         "record #0 uid 1",
        "attachment 1 #0", "attachment #1", "record #1 uid 2",       "attachment 1 #1",
        "before chapter",  "chapter",       "segment 264",           "segment 265",
        "segment 266",     "segment 267",   "text 267 \"matroska\"", "close"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(g_faults, std::vector<std::string>{"chapter indicator not zero on entry"});
    ASSERT_EQ(a->tracks.size(), 1u);
    EXPECT_EQ(a->tracks[0].samplingFrequency, 48000.f);
    EXPECT_EQ(a->tracks[0].bitRate, 128000.f);
    ASSERT_EQ(a->attachments.size(), 2u);
    EXPECT_EQ(a->attachments[0].fileName, "a.ttf");
    EXPECT_EQ(a->attachments[0].secondDetail, "");  // an empty text is not a null one
    EXPECT_EQ(a->attachments[1].fileName, std::nullopt);
    EXPECT_EQ(a->attachments[1].dataSize, -1);
}

// The caller's buffer is handed over as it is: not emptied between property calls (a pattern there shows
// a text written without its zero), and before each attachment record only its first byte is zeroed, the
// empty text the record asks for: the track's name, the last text before it, is gone, the caller's bytes
// after it (and a check's guard after the buffer) stay as they were.
TEST(ReaderWalk, TheCallersTextBufferIsUsedAsItIs) {
    constexpr std::size_t kGuard = 16;
    FakeFile file;
    file.muxing = "mux";
    file.writing = "w";
    file.tracks = {{1, 1, "", 8000, 1, 0, 0}};
    file.tracks[0].language = "";
    file.tracks[0].name = "n";
    file.docType = "dt";
    for (const bool withAttachment : {false, true}) {
        SCOPED_TRACE(withAttachment ? "with an attachment" : "no attachment");
        file.attachments.clear();
        if (withAttachment) file.attachments = {{"a", "b", "c", false, 1, 5}};
        script(file);
        std::vector<char> buffer(mtrTextBufferSize + kGuard, 'x');
        WalkOptions options;
        options.textBuffer = buffer.data();
        const std::optional<MatroskaAnswers> a = walkMatroskaFile(kFake, "/v/f.mkv", options);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(g_buffer, buffer.data());
        EXPECT_EQ(g_faults, std::vector<std::string>{});  // the attachment buffer started with an empty text
        EXPECT_EQ(a->muxingApp, "mux");
        EXPECT_EQ(a->tracks.at(0).language, "");
        EXPECT_EQ(a->tracks.at(0).name, "n");
        EXPECT_EQ(std::string(buffer.end() - kGuard, buffer.end()), std::string(kGuard, 'x'));
        EXPECT_EQ(a->docType, "dt");
        // The DocType was the last text; the scripted record writes its texts further on. From the fourth byte
        // on the bytes are still the caller's 'x': the walk zeroes none of them.
        EXPECT_EQ(buffer[0], 'd');
        EXPECT_EQ(buffer[4], 'x');
    }
}

}  // namespace
