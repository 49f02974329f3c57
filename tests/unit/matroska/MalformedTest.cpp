// Hand-built inputs: the format's edge cases and malformed files. Each case states whether the file
// opens and what the answers must be; inspect() checks on the way that every answer is well-formed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "Inspect.h"
#include "ReaderInternal.h"

namespace kodra::mtr::test {
namespace {

Bytes segment(std::initializer_list<Bytes> children) {
    return cat({ebmlHeader(), el(id::kSegment, children)});
}
Bytes info(std::initializer_list<Bytes> children) {
    return el(id::kInfo, children);
}
Bytes tracks(std::initializer_list<Bytes> entries) {
    return el(id::kTracks, entries);
}
Bytes track(uint64_t number, uint64_t type, const std::string& codec, std::initializer_list<Bytes> more = {}) {
    return el(id::kTrackEntry, cat({uintEl(id::kTrackNumber, number), uintEl(id::kTrackType, type),
                                    strEl(id::kCodecId, codec), cat(more)}));
}
Bytes bpsTag(std::initializer_list<uint64_t> uids, const std::string& bps) {
    Bytes targets;
    for (uint64_t uid : uids) targets = cat({targets, uintEl(id::kTagTrackUid, uid)});
    return el(id::kTag, {el(id::kTargets, targets),
                         el(id::kSimpleTag, {strEl(id::kTagName, "DURATION"), strEl(id::kTagString, "00:00:01")}),
                         el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, bps)})});
}
Bytes cluster(size_t payload) {
    return el(id::kCluster, Bytes(payload, 0xA5));
}
Bytes seek(uint32_t target, uint64_t position) {
    Bytes idBytes;
    appendId(idBytes, target);
    return el(id::kSeek, {el(id::kSeekId, idBytes), uintEl(id::kSeekPosition, position, 8)});
}

struct MalformedCase {
    const char* name;
    Bytes data;
    bool opens;
    std::function<void(const Answers&)> check;
};

Answers openAndInspect(const Bytes& data, bool& opened) {
    TMtrHandle handle = openMemory(data.data(), data.size());
    opened = handle != 0;
    Answers a = inspect(handle);  // a zero handle must answer cleanly too
    mtrClose(&handle);
    return a;
}

std::vector<MalformedCase> cases() {
    const Bytes basicTrack = tracks({track(1, 2, "A_OPUS", {uintEl(id::kTrackUid, 77)})});
    const Bytes longCodec(30000, 'c');
    std::string cutUtf8(kMaxTextLength - 1, 'a');
    cutUtf8 += "\xC3\xA9";  // the two bytes of one character straddle the cut
    const std::string deepNote = "nested";

    return {
        {"EmptyFile", {}, false, nullptr},
        {"TextFile", Bytes{'H', 'e', 'l', 'l', 'o', '\n', 'w', 'o', 'r', 'l', 'd', '\n'}, false, nullptr},
        // clang-format off
        {"HandWrittenMinimal",
         Bytes{
             0x1A, 0x45, 0xDF, 0xA3, 0x8B,                          // EBML, size 11
             0x42, 0x82, 0x88, 'm', 'a', 't', 'r', 'o', 's', 'k', 'a',  // DocType "matroska"
             0x18, 0x53, 0x80, 0x67, 0x89,                          // Segment, size 9
             0x15, 0x49, 0xA9, 0x66, 0x84,                          // Info, size 4
             0x4D, 0x80, 0x81, 'm',                                 // MuxingApp "m"; no WritingApp
         },
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.muxingApp, "m");
             EXPECT_EQ(a.writingApp, "");
             EXPECT_EQ(a.timeScale, 1000000);
             EXPECT_EQ(a.durationTicks, 0);
             EXPECT_EQ(a.trackCount, 0);
         }},
        // clang-format on
        {"WebmDocType", cat({ebmlHeader("webm"), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) { EXPECT_EQ(a.trackCount, 1); }},
        {"OtherDocType", cat({ebmlHeader("mkv"), el(id::kSegment, {basicTrack})}), false, nullptr},
        {"NoDocTypeMeansMatroska", cat({el(id::kEbml, {uintEl(0x4286, 1)}), el(id::kSegment, {basicTrack})}), true,
         nullptr},
        {"HeaderWithoutSegment", ebmlHeader(), false, nullptr},
        {"SomethingElseInsteadOfSegment", cat({ebmlHeader(), el(id::kInfo, {})}), false, nullptr},
        {"EbmlHeaderOverflowsFile", elDeclared(id::kEbml, 1000, strEl(id::kDocType, "matroska")), false, nullptr},
        {"VoidBeforeSegment", cat({ebmlHeader(), el(id::kVoid, Bytes(5, 0)), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) { EXPECT_EQ(a.trackCount, 1); }},
        {"InvalidIdByteInSegment", segment({basicTrack, Bytes{0x00, 0x81, 0x00}, info({strEl(id::kWritingApp, "w")})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.writingApp, "");  // after the damage: not reached
         }},
        {"TimestampScaleZeroAndDurationRounding",
         segment({info({uintEl(id::kTimestampScale, 0), float32El(id::kDuration, 1500.5f)})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.timeScale, 1000000);
             EXPECT_EQ(a.durationTicks, 1501);
         }},
        {"EightByteDuration", segment({info({uintEl(id::kTimestampScale, 2000000), floatEl(id::kDuration, 2.4)})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.timeScale, 2000000);
             EXPECT_EQ(a.durationTicks, 2);
         }},
        {"DurationNotANumber",
         segment({info({floatEl(id::kDuration, std::numeric_limits<double>::quiet_NaN()), strEl(id::kMuxingApp, "m")})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.durationTicks, 0);
             EXPECT_EQ(a.muxingApp, "m");
         }},
        {"DurationHuge", segment({info({floatEl(id::kDuration, 1e300)})}), true,
         [](const Answers& a) { EXPECT_GT(a.durationTicks, 0); }},
        {"DurationOfThreeBytesIsSkipped",
         segment({info({el(id::kDuration, Bytes{1, 2, 3}), strEl(id::kMuxingApp, "after")})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.durationTicks, 0);
             EXPECT_EQ(a.muxingApp, "after");
         }},
        {"NineByteIntegerIsSkipped",
         segment({tracks({el(id::kTrackEntry, {uintEl(id::kTrackNumber, 5, 9), strEl(id::kCodecId, "V_X")})})}), true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].number, 0);
             EXPECT_EQ(a.tracks[0].codecId, "V_X");
         }},
        {"AudioDefaultsAndFloat32Frequency",
         segment({tracks({track(1, 2, "A_PCM"),
                          track(2, 2, "A_PCM",
                                {el(id::kAudio, {float32El(id::kSamplingFrequency, 48000.f), uintEl(id::kChannels, 6)})}),
                          track(3, 2, "A_PCM", {el(id::kAudio, {el(id::kSamplingFrequency, Bytes{})})})})}),
         true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 3);
             EXPECT_EQ(a.tracks[0].samplingFrequency, 8000.f);
             EXPECT_EQ(a.tracks[0].channels, 1);
             EXPECT_EQ(a.tracks[1].samplingFrequency, 48000.f);
             EXPECT_EQ(a.tracks[1].channels, 6);
             EXPECT_EQ(a.tracks[2].samplingFrequency, 8000.f);  // empty element: the default
         }},
        {"LongTextIsCutToTheBuffer", segment({tracks({track(1, 1, std::string(longCodec.begin(), longCodec.end()))})}),
         true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].codecId.size(), kMaxTextLength);
         }},
        {"CutDropsAPartialCharacter", segment({info({strEl(id::kWritingApp, cutUtf8)})}), true,
         [](const Answers& a) { EXPECT_EQ(a.writingApp, std::string(kMaxTextLength - 1, 'a')); }},
        {"TextEndsAtItsZero", segment({info({strEl(id::kMuxingApp, std::string("ab\0cd", 5))})}), true,
         [](const Answers& a) { EXPECT_EQ(a.muxingApp, "ab"); }},
        {"ChildOverflowingItsParent",
         segment({info({strEl(id::kWritingApp, "w")}),
                  tracks({elDeclared(id::kTrackEntry, 100, uintEl(id::kTrackNumber, 1)), track(2, 1, "V_Y")})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.writingApp, "w");
             EXPECT_EQ(a.trackCount, 0);
         }},
        {"AbsurdElementSize",
         segment({info({strEl(id::kWritingApp, "w")}), elDeclared(id::kTracks, uint64_t{1} << 55, track(1, 1, "V"))}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.writingApp, "w");
             EXPECT_EQ(a.trackCount, 0);
         }},
        {"SegmentLongerThanTheFile",
         cat({ebmlHeader(), elDeclared(id::kSegment, uint64_t{1} << 50, cat({basicTrack, info({strEl(id::kMuxingApp, "m")})}))}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.muxingApp, "m");
         }},
        {"UnknownSizeInfoInUnknownSizeSegment",
         cat({ebmlHeader(), elUnknown(id::kSegment, cat({elUnknown(id::kInfo, strEl(id::kMuxingApp, "live")), basicTrack,
                                                          cluster(64)}))}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.muxingApp, "live");
             EXPECT_EQ(a.trackCount, 1);
         }},
        {"UnknownSizeClusterEndsTheScan",
         segment({basicTrack, elUnknown(id::kCluster, Bytes(32, 0xA5)), el(id::kTags, {bpsTag({77}, "1000")})}), true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRateFlag, 0);
         }},
        {"ScanHopsKnownSizeClusters",
         segment({basicTrack, cluster(300), cluster(20), el(id::kTags, {bpsTag({77}, "1000")})}), true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRateFlag, 1);
             EXPECT_EQ(a.tracks[0].bitRate, 1000.f);
         }},
        {"DeepChapterAndTagNesting", Bytes{}, true,
         [](const Answers& a) { EXPECT_EQ(a.chapterIndicator, 1); }},  // built below
        {"EditionWithoutAtoms", segment({el(id::kChapters, {el(id::kEditionEntry, {uintEl(0x45BC, 9)})})}), true,
         [](const Answers& a) { EXPECT_EQ(a.chapterIndicator, 0); }},
        {"AttachmentTextsAndMissingName",
         segment({el(id::kAttachments,
                     {el(id::kAttachedFile, {strEl(id::kFileName, "a.ttf"), strEl(id::kFileMimeType, "font/ttf"),
                                             el(id::kFileData, Bytes(100, 0xA5)), strEl(id::kFileDescription, "d")}),
                      el(id::kAttachedFile, {strEl(id::kFileMimeType, "x/y"), el(id::kFileData, Bytes(3, 0xA5))}),
                      el(id::kAttachedFile, {strEl(id::kFileName, ""), strEl(id::kFileDescription, "only")})})}),
         true,
         [](const Answers& a) {
             ASSERT_EQ(a.attachmentCount, 3);
             EXPECT_EQ(a.attachments[0].uid, 1);
             EXPECT_EQ(a.attachments[0].fileName, "a.ttf");
             EXPECT_EQ(a.attachments[0].firstDetail, "font/ttf");
             EXPECT_EQ(a.attachments[0].secondDetail, "d");
             EXPECT_EQ(a.attachments[1].uid, 2);
             EXPECT_EQ(a.attachments[1].fileName, std::nullopt);
             EXPECT_EQ(a.attachments[1].firstDetail, "x/y");
             EXPECT_EQ(a.attachments[1].secondDetail, std::nullopt);
             EXPECT_EQ(a.attachments[2].uid, 3);
             EXPECT_EQ(a.attachments[2].fileName, "");
             EXPECT_EQ(a.attachments[2].firstDetail, std::nullopt);
             EXPECT_EQ(a.attachments[2].secondDetail, "only");
         }},
    };
}

Bytes deepNesting() {
    // 5000 ChapterAtoms each inside the one before, and as many SimpleTags, written with 8-byte sizes so
    // that the sizes can be computed up front.
    constexpr size_t kLevels = 5000;
    auto nested = [](uint32_t nestId, size_t headerLength, const Bytes& leaf) {
        Bytes out;
        for (size_t i = 0; i < kLevels; ++i) {
            appendId(out, nestId);
            appendSize(out, (kLevels - i - 1) * headerLength + leaf.size(), 8);
        }
        out.insert(out.end(), leaf.begin(), leaf.end());
        return out;
    };
    const Bytes atoms = nested(id::kChapterAtom, 1 + 8, uintEl(0x73C4, 1));
    const Bytes simple = nested(id::kSimpleTag, 2 + 8, strEl(id::kTagName, "BPS"));
    return segment({el(id::kChapters, {el(id::kEditionEntry, atoms)}), el(id::kTags, {el(id::kTag, simple)})});
}

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, OpensAsExpectedAndAnswersCleanly) {
    MalformedCase c = GetParam();
    if (std::string(c.name) == "DeepChapterAndTagNesting") c.data = deepNesting();
    bool opened = false;
    const Answers a = openAndInspect(c.data, opened);
    EXPECT_EQ(opened, c.opens);
    if (!opened) {
        EXPECT_EQ(a.trackCount, 0);
        EXPECT_EQ(a.muxingApp, "");
        EXPECT_EQ(a.chapterIndicator, 0);
    } else if (c.check) {
        c.check(a);
    }
    EXPECT_EQ(openHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MalformedTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<MalformedCase>& param) { return param.param.name; });

// The bit rate comes from the BPS statistics tag of the Tag whose Targets name the track's TrackUID.
struct BitRateCase {
    const char* name;
    Bytes tags;
    bool withUid;
    int64_t flag;
    float bitRate;
};

void PrintTo(const BitRateCase& c, std::ostream* os) { *os << c.name; }

class BitRateTest : public ::testing::TestWithParam<BitRateCase> {};

TEST_P(BitRateTest, FlagAndValue) {
    const BitRateCase& c = GetParam();
    const Bytes entry = c.withUid ? track(1, 1, "V", {uintEl(id::kTrackUid, 0xABCDEF0123ull)}) : track(1, 1, "V");
    // Tags first here: the reader must match them to tracks read later.
    const Bytes data = segment({c.tags, tracks({entry})});
    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 1);
    EXPECT_EQ(a.tracks[0].bitRateFlag, c.flag);
    EXPECT_EQ(a.tracks[0].bitRate, c.bitRate);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, BitRateTest,
    ::testing::Values(
        BitRateCase{"Matching", el(id::kTags, {bpsTag({0xABCDEF0123ull}, "128000")}), true, 1, 128000.f},
        BitRateCase{"OneOfSeveralTargets", el(id::kTags, {bpsTag({5, 0xABCDEF0123ull}, "64000")}), true, 1, 64000.f},
        BitRateCase{"Fractional", el(id::kTags, {bpsTag({0xABCDEF0123ull}, " 12.5 ")}), true, 1, 12.5f},
        BitRateCase{"FirstTagWins", el(id::kTags, {bpsTag({0xABCDEF0123ull}, "1"), bpsTag({0xABCDEF0123ull}, "2")}),
                    true, 1, 1.f},
        BitRateCase{"OtherTrack", el(id::kTags, {bpsTag({0xABCDEF0124ull}, "128000")}), true, 0, 0.f},
        BitRateCase{"NotANumber", el(id::kTags, {bpsTag({0xABCDEF0123ull}, "fast")}), true, 0, 0.f},
        BitRateCase{"Negative", el(id::kTags, {bpsTag({0xABCDEF0123ull}, "-5")}), true, 0, 0.f},
        BitRateCase{"NoTargets", el(id::kTags, {bpsTag({}, "128000")}), true, 0, 0.f},
        BitRateCase{"TrackWithoutUid", el(id::kTags, {bpsTag({0xABCDEF0123ull}, "128000")}), false, 0, 0.f},
        BitRateCase{"NoTags", Bytes{}, true, 0, 0.f}),
    [](const ::testing::TestParamInfo<BitRateCase>& param) { return param.param.name; });

// The seek index reaches what lies beyond the Clusters, also through a second SeekHead, and a
// SeekHead makes the scan stop at the first Cluster.
TEST(SeekIndexTest, SecondSeekHeadLeadsToTagsAfterTheClusters) {
    const Bytes trackBytes = tracks({track(1, 2, "A_OPUS", {uintEl(id::kTrackUid, 77)})});
    const Bytes tagBytes = el(id::kTags, {bpsTag({77}, "96000")});
    const Bytes bigCluster = cluster(5000);
    const Bytes unknownCluster = elUnknown(id::kCluster, Bytes(100, 0xA5));
    // Segment data: SeekHead1 | Tracks | Cluster | Cluster(unknown size) ... the tail sits after it, so
    // only the seek index can find it: SeekHead2 | Tags.
    const size_t seekHeadLength = el(id::kSeekHead, {seek(id::kSeekHead, 0)}).size();
    const uint64_t tail = seekHeadLength + trackBytes.size() + bigCluster.size() + unknownCluster.size();
    const Bytes seekHead1 = el(id::kSeekHead, {seek(id::kSeekHead, tail)});
    ASSERT_EQ(seekHead1.size(), seekHeadLength);
    const size_t seekHead2Length = el(id::kSeekHead, {seek(id::kTags, 0), seek(id::kInfo, 3)}).size();
    const Bytes seekHead2 = el(id::kSeekHead, {seek(id::kTags, tail + seekHead2Length), seek(id::kInfo, 3)});
    const Bytes data = segment({seekHead1, trackBytes, bigCluster, unknownCluster, seekHead2, tagBytes});

    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 1);
    EXPECT_EQ(a.tracks[0].bitRateFlag, 1);
    EXPECT_EQ(a.tracks[0].bitRate, 96000.f);
}

TEST(SeekIndexTest, EntriesPointingAnywhereAreIgnored) {
    const Bytes data = segment({el(id::kSeekHead, {seek(id::kTags, 1), seek(id::kTracks, uint64_t{1} << 62),
                                                   seek(id::kChapters, 0), seek(0x1A, 5)}),
                                tracks({track(4, 17, "S_TEXT/ASS")})});
    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 1);
    EXPECT_EQ(a.tracks[0].number, 4);
    EXPECT_EQ(a.chapterIndicator, 0);
}

}  // namespace
}  // namespace kodra::mtr::test
