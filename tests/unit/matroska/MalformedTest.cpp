// Hand-built inputs: the format's edge cases and malformed files. Each case states whether the file
// opens and what the answers must be; inspect() checks on the way that every answer is well-formed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "Inspect.h"
#include "MatroskaParser.h"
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
// A statistics Tag of the Segment's writer (writtenBy() in its Info).
Bytes bpsTag(std::initializer_list<uint64_t> uids, const std::string& bps) {
    Bytes targets;
    for (uint64_t uid : uids) targets = cat({targets, uintEl(id::kTagTrackUid, uid)});
    return el(id::kTag,
              {el(id::kTargets, targets),
               el(id::kSimpleTag, {strEl(id::kTagName, "DURATION"), strEl(id::kTagString, "00:00:01")}),
               el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, bps)}), statisticsWriter()});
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
    return inspect(handle);  // a zero handle must answer cleanly too
}

std::vector<MalformedCase> cases() {
    const Bytes basicTrack = tracks({track(1, 2, "A_OPUS", {uintEl(id::kTrackUid, 77)})});
    const Bytes writer = info({writtenBy()});
    const Bytes longCodec(30000, 'c');
    std::string cutUtf8(kMaxTextLength - 1, 'a');
    cutUtf8 += "\xC3\xA9";  // the two bytes of one character straddle the cut
    const std::string deepNote = "nested";
    const uint64_t hugeSegment = uint64_t{1} << 50;
    const size_t segmentDataStart = ebmlHeader().size() + 4 + 8;  // Segment ID and an 8-byte size
    const auto ascii = [](const std::string& text) { return Bytes(text.begin(), text.end()); };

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
             EXPECT_EQ(a.tagCount, 0);            // no Tags
             EXPECT_EQ(a.fileSize, 30);
             EXPECT_EQ(a.expectedFileSize, 30);   // 16 + 5 + 9: the Segment ends with the file
         }},
        // clang-format on
        // The DocType names the kind of file; a header that names none of Matroska's (another DocType, an
        // empty one, none, or one the reader can't read) is taken for a Segment whose first element other
        // than Void and CRC-32 is one of Matroska's, as the tool takes it (it reads no DocType), and
        // reported as such; a body of another kind is refused.
        {"WebmDocType", cat({ebmlHeader("webm"), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "webm");
             EXPECT_EQ(a.unusualDocType, 0);
         }},
        {"OtherDocType", cat({ebmlHeader("mkv"), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "mkv");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"OtherDocTypeWithUnknownHeaderChildren",
         cat({el(id::kEbml, cat({strEl(0x4299, "x"), strEl(id::kDocType, "0000"), uintEl(0x42AA, 7)})),
              el(id::kSegment, {el(id::kVoid, Bytes(3, 0)), info({strEl(id::kMuxingApp, "m")}), basicTrack,
                                cluster(8)})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.muxingApp, "m");
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "0000");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"OtherDocTypeBeforeCrcAndClusters",
         cat({ebmlHeader("mka"), el(id::kSegment, {el(id::kCrc32, Bytes(4, 0)), cluster(8), basicTrack})}), true,
         [](const Answers& a) { EXPECT_EQ(a.unusualDocType, 1); }},
        {"EmptyDocType", cat({ebmlHeader(""), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"NoDocType", cat({el(id::kEbml, {uintEl(0x4286, 1)}), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"MatroskaDocTypeIsUsual", cat({ebmlHeader("matroska"), el(id::kSegment, {basicTrack})}), true,
         [](const Answers& a) {
             EXPECT_EQ(a.docType, "matroska");
             EXPECT_EQ(a.unusualDocType, 0);
         }},
        // Files of another EBML kind: what follows the header is no Segment, or one that holds no element
        // of Matroska's first.
        {"OtherKindWithoutSegment", cat({ebmlHeader("kodrafoo"), el(0x1F000001, {strEl(0x4444, "xyz")})}), false,
         nullptr},
        {"OtherKindsSegment", cat({ebmlHeader("kodrafoo"), el(id::kSegment, {strEl(0x1A000002, "zz"), basicTrack})}),
         false, nullptr},
        {"OtherKindsSegmentOfVoidOnly", cat({ebmlHeader("kodrafoo"), el(id::kSegment, {el(id::kVoid, Bytes(3, 0))})}),
         false, nullptr},
        {"OtherKindsEmptySegment", cat({ebmlHeader("kodrafoo"), el(id::kSegment, Bytes{})}), false, nullptr},
        {"OtherKindsSegmentOfSegments",
         cat({ebmlHeader("kodrafoo"), el(id::kSegment, {el(id::kSegment, {basicTrack})})}), false, nullptr},
        {"NoDocTypeBeforeAnotherKindsSegment",
         cat({el(id::kEbml, {uintEl(0x4286, 1)}), el(id::kSegment, {strEl(0x4444, "x"), basicTrack})}), false,
         nullptr},
        {"MatroskaDocTypeWithoutSegment", cat({ebmlHeader("matroska"), el(0x1F000001, {strEl(0x4444, "xyz")})}),
         false, nullptr},
        // A header child the reader can't read (here a DocType whose size takes 9 octets, or is unknown)
        // ends the header's parse; the DocType read before it decides, else the header's bytes naming
        // Matroska do; a header that names no Matroska kind either way needs Matroska's Segment.
        {"UnreadableDocTypeOfAnotherKind",
         cat({el(id::kEbml, cat({Bytes{0x42, 0x82, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0x08}, ascii("mkvother")})),
              el(id::kSegment, {basicTrack})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.docType, "");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"UnreadableDocTypeOfAnotherKindBeforeItsSegment",
         cat({el(id::kEbml, cat({Bytes{0x42, 0x82, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0x08}, ascii("mkvother")})),
              el(id::kSegment, {strEl(0x4444, "x"), basicTrack})}),
         false, nullptr},
        {"UnreadableChildAfterAnotherDocType",
         cat({el(id::kEbml, cat({strEl(id::kDocType, "mkv"), Bytes{0x42, 0x87, 0xFF, 0x04}, strEl(0x4299, "webm")})),
              el(id::kSegment, {basicTrack})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.docType, "mkv");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"UnreadableChildAfterAnotherDocTypeBeforeItsSegment",
         cat({el(id::kEbml, cat({strEl(id::kDocType, "mkv"), Bytes{0x42, 0x87, 0xFF, 0x04}, strEl(0x4299, "webm")})),
              el(id::kSegment, {strEl(0x4444, "x")})}),
         false, nullptr},
        {"UnreadableChildAfterTheDocType",
         cat({el(id::kEbml, cat({strEl(id::kDocType, "webm"), Bytes{0x42, 0x87, 0xFF, 0x04}})),
              el(id::kSegment, {basicTrack})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.unusualDocType, 0);
         }},
        {"UnreadableDocTypeNamingMatroska",
         cat({el(id::kEbml, cat({Bytes{0x42, 0x82, 0xFF}, ascii("matroska")})),
              el(id::kSegment, {strEl(0x4444, "x"), basicTrack})}),
         true, [](const Answers& a) { EXPECT_EQ(a.unusualDocType, 0); }},
        {"UnreadableDocTypeWithoutSegment",
         el(id::kEbml, cat({Bytes{0x42, 0x82, 0xFF}, ascii("matroska")})), false, nullptr},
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
         cat({ebmlHeader(), elDeclared(id::kSegment, hugeSegment, cat({basicTrack, info({strEl(id::kMuxingApp, "m")})}))}),
         true,
         [=](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.muxingApp, "m");
             // The file is cut short: the size the Segment declares lies far beyond its end.
             EXPECT_EQ(a.expectedFileSize, static_cast<int64_t>(segmentDataStart + hugeSegment));
             EXPECT_GT(a.expectedFileSize, a.fileSize);
         }},
        {"SegmentCutShortByOneByte",
         [&] {
             Bytes whole = segment({basicTrack, cluster(40)});
             whole.pop_back();
             return whole;
         }(),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.expectedFileSize, a.fileSize + 1);
         }},
        {"UnknownSizeInfoInUnknownSizeSegment",
         cat({ebmlHeader(), elUnknown(id::kSegment, cat({elUnknown(id::kInfo, strEl(id::kMuxingApp, "live")), basicTrack,
                                                          cluster(64)}))}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.muxingApp, "live");
             EXPECT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.expectedFileSize, 0);  // unknown size: nothing to compare the file with
             EXPECT_GT(a.fileSize, 0);
         }},
        {"UnknownSizeClusterEndsTheScan",
         segment({writer, basicTrack, elUnknown(id::kCluster, Bytes(32, 0xA5)), el(id::kTags, {bpsTag({77}, "1000")})}),
         true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRateFlag, 0);
         }},
        {"ScanHopsKnownSizeClusters",
         segment({writer, basicTrack, cluster(300), cluster(20), el(id::kTags, {bpsTag({77}, "1000")})}), true,
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRateFlag, 1);
             EXPECT_EQ(a.tracks[0].bitRate, 1000.f);
             EXPECT_EQ(a.tagCount, 1);
         }},
        {"TagsCountsTagsOnlyAndAddsUpEveryTagsElement",
         segment({el(id::kTags, {bpsTag({77}, "1"), el(id::kVoid, Bytes(3, 0)), el(id::kTag, {})}), basicTrack,
                  cluster(10), el(id::kTags, {el(id::kTag, {el(id::kTag, {})})}), el(id::kTags, {})}),
         true,
         [](const Answers& a) {
             EXPECT_EQ(a.tagCount, 3);  // a Tag inside a Tag is not one of the Tags' own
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
                      el(id::kAttachedFile, {strEl(id::kFileName, "no data"), strEl(id::kFileMimeType, "x/y")}),
                      el(id::kAttachedFile, {strEl(id::kFileName, ""), strEl(id::kFileDescription, "only"),
                                             strEl(id::kFileMimeType, "x/z"), el(id::kFileData, Bytes{})})})}),
         true,
         [](const Answers& a) {
             // Without a FileData an AttachedFile is no attachment mkvextract extracts: not listed.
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
             EXPECT_EQ(a.attachments[2].fileName, "");  // an empty name is not a missing one
             EXPECT_EQ(a.attachments[2].firstDetail, "x/z");
             EXPECT_EQ(a.attachments[2].secondDetail, "only");
             EXPECT_EQ(a.attachments[0].dataSize, 100);
             EXPECT_EQ(a.attachments[1].dataSize, 3);
             EXPECT_EQ(a.attachments[2].dataSize, 0);
         }},
        {"FileDataSizes",
         segment({el(id::kAttachments,
                     {el(id::kAttachedFile, {strEl(id::kFileName, "empty"), strEl(id::kFileMimeType, "x/y"),
                                             el(id::kFileData, Bytes{})}),
                      el(id::kAttachedFile, {strEl(id::kFileName, "over"), strEl(id::kFileMimeType, "x/y"),
                                             elDeclared(id::kFileData, 1000, Bytes(3, 1))}),
                      el(id::kAttachedFile, {strEl(id::kFileName, "wide"), strEl(id::kFileMimeType, "x/y"),
                                             elDeclared(id::kFileData, 5, Bytes(5, 1), 8)})})}),
         true,
         [](const Answers& a) {
             // A FileData that overflows its AttachedFile is malformed, not taken: no attachment mkvextract
             // extracts, so not listed.
             ASSERT_EQ(a.attachmentCount, 2);
             EXPECT_EQ(a.attachments[0].fileName, "empty");
             EXPECT_EQ(a.attachments[0].dataSize, 0);
             EXPECT_EQ(a.attachments[1].fileName, "wide");
             EXPECT_EQ(a.attachments[1].dataSize, 5);  // an 8-byte size field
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

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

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

void PrintTo(const BitRateCase& c, std::ostream* os) {
    *os << c.name;
}

class BitRateTest : public ::testing::TestWithParam<BitRateCase> {};

TEST_P(BitRateTest, FlagAndValue) {
    const BitRateCase& c = GetParam();
    const Bytes entry = c.withUid ? track(1, 1, "V", {uintEl(id::kTrackUid, 0xABCDEF0123ull)}) : track(1, 1, "V");
    // Tags first here: the reader must match them to the Info and the tracks read later.
    const Bytes data = segment({c.tags, info({writtenBy()}), tracks({entry})});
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

// Language, name and flags of one TrackEntry: what the entry holds, and the defaults where it holds nothing.
struct TrackPropertyCase {
    const char* name;
    Bytes more;  // children added to a subtitle TrackEntry with number, type and codec
    const char* language;
    const char* trackName;
    int64_t defaultFlag;
    int64_t forcedFlag;
};

void PrintTo(const TrackPropertyCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackPropertyTest : public ::testing::TestWithParam<TrackPropertyCase> {};

TEST_P(TrackPropertyTest, AnswersAndDefaults) {
    const TrackPropertyCase& c = GetParam();
    // A second track follows, so a value leaking from one entry into the next would show.
    const Bytes data = segment({tracks({track(1, 17, "S_TEXT/UTF8", {c.more}), track(2, 17, "S_TEXT/ASS")})});
    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 2);
    EXPECT_EQ(a.tracks[0].language, c.language);
    EXPECT_EQ(a.tracks[0].name, c.trackName);
    EXPECT_EQ(a.tracks[0].defaultFlag, c.defaultFlag);
    EXPECT_EQ(a.tracks[0].forcedFlag, c.forcedFlag);
    EXPECT_EQ(a.tracks[0].byteCount, -1);    // no Tags
    EXPECT_EQ(a.tracks[1].language, "eng");  // no language element: the format's default
    EXPECT_EQ(a.tracks[1].name, "");
    EXPECT_EQ(a.tracks[1].defaultFlag, 1);
    EXPECT_EQ(a.tracks[1].forcedFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TrackPropertyTest,
    ::testing::Values(
        TrackPropertyCase{"NothingPresent", {}, "eng", "", 1, 0},
        TrackPropertyCase{"LegacyLanguageOnly", strEl(id::kLanguage, "ger"), "ger", "", 1, 0},
        TrackPropertyCase{"Bcp47Only", strEl(id::kLanguageBcp47, "pt-BR"), "pt-BR", "", 1, 0},
        TrackPropertyCase{"Bcp47WinsWhateverTheOrder",
                          cat({strEl(id::kLanguageBcp47, "de-CH"), strEl(id::kLanguage, "ger")}), "de-CH", "", 1, 0},
        TrackPropertyCase{"Bcp47WinsAfterLegacy", cat({strEl(id::kLanguage, "ger"), strEl(id::kLanguageBcp47, "de")}),
                          "de", "", 1, 0},
        TrackPropertyCase{"EmptyBcp47FallsBackToLegacy",
                          cat({strEl(id::kLanguageBcp47, ""), strEl(id::kLanguage, "fre")}), "fre", "", 1, 0},
        TrackPropertyCase{"EmptyLanguagesAreUndetermined",
                          cat({strEl(id::kLanguageBcp47, ""), strEl(id::kLanguage, "")}), "und", "", 1, 0},
        TrackPropertyCase{"LanguageEndsAtItsZero", strEl(id::kLanguage, std::string("jpn\0xx", 6)), "jpn", "", 1, 0},
        TrackPropertyCase{"Name", strEl(id::kName, "Kommentar \xC3\xBC"), "eng", "Kommentar \xC3\xBC", 1, 0},
        TrackPropertyCase{"EmptyName", strEl(id::kName, ""), "eng", "", 1, 0},
        TrackPropertyCase{"FlagsSet", cat({uintEl(id::kFlagDefault, 0), uintEl(id::kFlagForced, 1)}), "eng", "", 0, 1},
        TrackPropertyCase{"OtherFlagValuesReadAsSet", cat({uintEl(id::kFlagDefault, 2), uintEl(id::kFlagForced, 7)}),
                          "eng", "", 1, 1},
        TrackPropertyCase{"WideFlagValue", uintEl(id::kFlagForced, uint64_t{1} << 63), "eng", "", 1, 1},
        TrackPropertyCase{"EmptyFlagsTakeTheirDefaults",
                          cat({el(id::kFlagDefault, Bytes{}), el(id::kFlagForced, Bytes{})}), "eng", "", 1, 0},
        TrackPropertyCase{"NineByteFlagIsSkipped", cat({uintEl(id::kFlagDefault, 0, 9), strEl(id::kName, "after")}),
                          "eng", "after", 1, 0}),
    [](const ::testing::TestParamInfo<TrackPropertyCase>& param) { return param.param.name; });

// The byte count comes from the NUMBER_OF_BYTES statistics tag, matched to tracks like the bit rate.
struct ByteCountCase {
    const char* name;
    Bytes tags;
    int64_t byteCount;
    int64_t bitRateFlag;
};

void PrintTo(const ByteCountCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes statisticsTag(std::initializer_list<uint64_t> uids,
                    std::initializer_list<std::pair<const char*, const char*>> simple) {
    Bytes targets;
    for (uint64_t uid : uids) targets = cat({targets, uintEl(id::kTagTrackUid, uid)});
    Bytes body = el(id::kTargets, targets);
    for (const auto& [name, value] : simple)
        body = cat({body, el(id::kSimpleTag, {strEl(id::kTagName, name), strEl(id::kTagString, value)})});
    return el(id::kTag, {body, statisticsWriter()});
}

class ByteCountTest : public ::testing::TestWithParam<ByteCountCase> {};

TEST_P(ByteCountTest, ValueOrMinusOne) {
    const ByteCountCase& c = GetParam();
    const Bytes data = segment({info({writtenBy()}), tracks({track(1, 1, "V", {uintEl(id::kTrackUid, 41)})}), c.tags});
    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 1);
    EXPECT_EQ(a.tracks[0].byteCount, c.byteCount);
    EXPECT_EQ(a.tracks[0].bitRateFlag, c.bitRateFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ByteCountTest,
    ::testing::Values(
        // mkvmerge's statistics: BPS, DURATION, NUMBER_OF_FRAMES, NUMBER_OF_BYTES in one Tag.
        ByteCountCase{"MkvmergeStatistics",
                      el(id::kTags, {statisticsTag({41}, {{"BPS", "6648"},
                                                          {"DURATION", "00:00:01.000000000"},
                                                          {"NUMBER_OF_FRAMES", "10"},
                                                          {"NUMBER_OF_BYTES", "831"}})}),
                      831, 1},
        ByteCountCase{"BeforeBps", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "5"}, {"BPS", "40"}})}), 5,
                      1},
        ByteCountCase{"WithoutBps", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "12"}})}), 12, 0},
        ByteCountCase{"Blanks", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", " 42\t"}})}), 42, 0},
        ByteCountCase{"Largest", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "9223372036854775807"}})}),
                      INT64_C(9223372036854775807), 0},
        ByteCountCase{"TooLarge", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "9223372036854775808"}})}),
                      -1, 0},
        ByteCountCase{"NotANumber", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "many"}})}), -1, 0},
        ByteCountCase{"Fraction", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "1.5"}})}), -1, 0},
        ByteCountCase{"Negative", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "-5"}})}), -1, 0},
        ByteCountCase{"PlusSign", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "+5"}})}), -1, 0},
        ByteCountCase{"Empty", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", ""}})}), -1, 0},
        ByteCountCase{"DigitsThenText", el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "12 kB"}})}), -1, 0},
        ByteCountCase{"OtherTrack", el(id::kTags, {statisticsTag({42}, {{"NUMBER_OF_BYTES", "7"}})}), -1, 0},
        ByteCountCase{"FirstTagWins",
                      el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "1"}}),
                                     statisticsTag({41}, {{"NUMBER_OF_BYTES", "2"}})}),
                      1, 0},
        ByteCountCase{"FirstNumberWins",
                      el(id::kTags, {statisticsTag({41}, {{"NUMBER_OF_BYTES", "x"}}),
                                     statisticsTag({41}, {{"NUMBER_OF_BYTES", "7"}})}),
                      7, 0},
        ByteCountCase{"NoTags", Bytes{}, -1, 0}),
    [](const ::testing::TestParamInfo<ByteCountCase>& param) { return param.param.name; });

// Statistics count only when they are current: their Tag names the Segment's own writing application
// (Info's WritingApp), and where both are dated their date is not before the Segment's, in whole seconds
// with the Segment's rounded down. Else the track has neither a bit rate nor a byte count.
struct CurrentStatisticsCase {
    const char* name;
    std::optional<std::string> infoApp;  // Info's WritingApp; none: absent
    Bytes infoDate;                      // Info's DateUTC element, if any
    std::optional<std::string> tagApp;   // the Tag's _STATISTICS_WRITING_APP
    std::optional<std::string> tagDate;  // the Tag's _STATISTICS_WRITING_DATE_UTC
    bool current;
};

void PrintTo(const CurrentStatisticsCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes dateUtc(int64_t nanoseconds) {
    return uintEl(id::kDateUtc, static_cast<uint64_t>(nanoseconds), 8);
}

class CurrentStatisticsTest : public ::testing::TestWithParam<CurrentStatisticsCase> {};

TEST_P(CurrentStatisticsTest, BelievedOnlyWhenCurrent) {
    const CurrentStatisticsCase& c = GetParam();
    Bytes infoBytes = c.infoDate;
    if (c.infoApp) infoBytes = cat({strEl(id::kWritingApp, *c.infoApp), infoBytes});
    // mkvmerge's statistics, in its order.
    Bytes simple = cat({el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, "6648")}),
                        el(id::kSimpleTag, {strEl(id::kTagName, "NUMBER_OF_BYTES"), strEl(id::kTagString, "831")})});
    if (c.tagApp)
        simple = cat({simple, el(id::kSimpleTag,
                                 {strEl(id::kTagName, "_STATISTICS_WRITING_APP"), strEl(id::kTagString, *c.tagApp)})});
    if (c.tagDate)
        simple = cat({simple, el(id::kSimpleTag, {strEl(id::kTagName, "_STATISTICS_WRITING_DATE_UTC"),
                                                  strEl(id::kTagString, *c.tagDate)})});
    const Bytes tags = el(id::kTags, {el(id::kTag, {el(id::kTargets, {uintEl(id::kTagTrackUid, 41)}), simple})});
    const Bytes trackBytes = tracks({track(1, 1, "V", {uintEl(id::kTrackUid, 41)})});
    // Whichever of Info and Tags the reader meets first.
    for (const bool tagsFirst : {false, true}) {
        SCOPED_TRACE(tagsFirst ? "Tags before Info" : "Info before Tags");
        const Bytes data = tagsFirst ? segment({tags, el(id::kInfo, infoBytes), trackBytes})
                                     : segment({el(id::kInfo, infoBytes), trackBytes, tags});
        bool opened = false;
        const Answers a = openAndInspect(data, opened);
        ASSERT_TRUE(opened);
        ASSERT_EQ(a.trackCount, 1);
        EXPECT_EQ(a.tracks[0].byteCount, c.current ? 831 : -1);
        EXPECT_EQ(a.tracks[0].bitRateFlag, c.current ? 1 : 0);
        EXPECT_EQ(a.tracks[0].bitRate, c.current ? 6648.f : 0.f);
    }
}

// 2024-06-01 12:34:56 UTC, in seconds since 2001-01-01 00:00:00 UTC.
constexpr int64_t kMuxedAt = INT64_C(738938096);
constexpr int64_t kSecond = 1000000000;
const std::string kLavf = "Lavf59.27.100";

INSTANTIATE_TEST_SUITE_P(
    Writers, CurrentStatisticsTest,
    ::testing::Values(
        CurrentStatisticsCase{"SameWriterUndated", kTestWriter, {}, kTestWriter, std::nullopt, true},
        // A cut by ffmpeg that copied the tags (ffmpeg writes no date of its own).
        CurrentStatisticsCase{"OtherWriter", kLavf, {}, kTestWriter, "2024-06-01 12:34:56", false},
        CurrentStatisticsCase{"OtherWriterSameDate", kLavf, dateUtc(kMuxedAt* kSecond), kTestWriter,
                              "2024-06-01 12:34:56", false},
        CurrentStatisticsCase{"WriterMissingInTheTag", kTestWriter, {}, std::nullopt, std::nullopt, false},
        CurrentStatisticsCase{"WriterMissingInInfo", std::nullopt, {}, kTestWriter, std::nullopt, false},
        CurrentStatisticsCase{"WritersBothEmpty", "", {}, "", std::nullopt, false},
        CurrentStatisticsCase{"WriterDiffersByABlank", kTestWriter + " ", {}, kTestWriter, std::nullopt, false},
        CurrentStatisticsCase{"SameSecond", kTestWriter, dateUtc(kMuxedAt* kSecond + 700000000), kTestWriter,
                              "2024-06-01 12:34:56", true},
        CurrentStatisticsCase{"StatisticsLater", kTestWriter, dateUtc(kMuxedAt* kSecond), kTestWriter,
                              "2024-06-01 12:34:57", true},
        CurrentStatisticsCase{"StatisticsASecondEarlier", kTestWriter, dateUtc((kMuxedAt + 1) * kSecond), kTestWriter,
                              "2024-06-01 12:34:56", false},
        CurrentStatisticsCase{"StatisticsYearsEarlier", kTestWriter, dateUtc(kMuxedAt* kSecond), kTestWriter,
                              "2019-06-01 12:34:56", false},
        CurrentStatisticsCase{"StatisticsDateUnreadable", kTestWriter, dateUtc(kMuxedAt* kSecond), kTestWriter,
                              "2024-06-01T12:34:56", false},
        CurrentStatisticsCase{"StatisticsDateEmpty", kTestWriter, dateUtc(kMuxedAt* kSecond), kTestWriter, "", false},
        CurrentStatisticsCase{
            "StatisticsDateUnreadableSegmentUndated", kTestWriter, {}, kTestWriter, "yesterday", true},
        CurrentStatisticsCase{"OnlyTheStatisticsDated", kTestWriter, {}, kTestWriter, "2024-06-01 12:34:56", true},
        CurrentStatisticsCase{"OnlyTheSegmentDated", kTestWriter, dateUtc(kMuxedAt* kSecond), kTestWriter, std::nullopt,
                              true},
        // Half a second before 2001 rounds down to the second before it.
        CurrentStatisticsCase{"SegmentBefore2001", kTestWriter, dateUtc(-kSecond / 2), kTestWriter,
                              "2000-12-31 23:59:59", true},
        CurrentStatisticsCase{"SegmentBefore2001StatisticsEarlier", kTestWriter, dateUtc(-kSecond / 2), kTestWriter,
                              "2000-12-31 23:59:58", false},
        // A date of other than 8 bytes is no date; an empty one neither.
        CurrentStatisticsCase{"SegmentDateOfFourBytes", kTestWriter, el(id::kDateUtc, Bytes{0x7F, 0, 0, 0}),
                              kTestWriter, "2001-01-01 00:00:00", true},
        CurrentStatisticsCase{"SegmentDateEmpty", kTestWriter, el(id::kDateUtc, Bytes{}), kTestWriter,
                              "2001-01-01 00:00:00", true}),
    [](const ::testing::TestParamInfo<CurrentStatisticsCase>& param) { return param.param.name; });

// Each value is judged by the Tag it comes from: here the bit rate's is the Segment's writer's, the byte
// count's another program's.
TEST(CurrentStatistics, EachValueByItsOwnTag) {
    const Bytes data = segment(
        {info({writtenBy()}), tracks({track(1, 1, "V", {uintEl(id::kTrackUid, 41)})}),
         el(id::kTags,
            {statisticsTag({41}, {{"BPS", "6648"}}),
             el(id::kTag, {el(id::kTargets, {uintEl(id::kTagTrackUid, 41)}),
                           el(id::kSimpleTag, {strEl(id::kTagName, "NUMBER_OF_BYTES"), strEl(id::kTagString, "831")}),
                           statisticsWriter(kLavf)})})});
    bool opened = false;
    const Answers a = openAndInspect(data, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, 1);
    EXPECT_EQ(a.tracks[0].bitRateFlag, 1);
    EXPECT_EQ(a.tracks[0].bitRate, 6648.f);
    EXPECT_EQ(a.tracks[0].byteCount, -1);
}

// A file naming more distinct writers and dates of statistics than a real one has is noise: those after the
// first 64 are not believed, not even the Segment's own writer's; the first ones still are.
TEST(CurrentStatistics, TooManyWritersAreNotBelieved) {
    constexpr int kTracks = 65;
    Bytes entries;
    Bytes tagList;
    for (int number = 1; number <= kTracks; ++number) {
        const auto uid = static_cast<uint64_t>(number);
        entries = cat({entries, track(uid, 1, "V", {uintEl(id::kTrackUid, uid)})});
        char date[32];
        std::snprintf(date, sizeof date, "2024-06-01 12:%02d:%02d", number / 60, number % 60);
        tagList =
            cat({tagList, statisticsTag({uid}, {{"NUMBER_OF_BYTES", "7"}, {"_STATISTICS_WRITING_DATE_UTC", date}})});
    }
    bool opened = false;
    const Answers a =
        openAndInspect(segment({info({writtenBy()}), el(id::kTracks, entries), el(id::kTags, tagList)}), opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(a.trackCount, kTracks);
    for (int i = 0; i < kTracks; ++i) EXPECT_EQ(a.tracks[i].byteCount, i < 64 ? 7 : -1) << "track " << i + 1;
}

// The seek index reaches what lies beyond the Clusters, also through a second SeekHead, and a
// SeekHead makes the scan stop at the first Cluster.
TEST(SeekIndexTest, SecondSeekHeadLeadsToTagsAfterTheClusters) {
    const Bytes trackBytes = cat({info({writtenBy()}), tracks({track(1, 2, "A_OPUS", {uintEl(id::kTrackUid, 77)})})});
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

namespace kodra::mtr::test {
namespace {

Bytes cuePoint(std::initializer_list<uint64_t> trackNumbers) {
    Bytes positions;
    for (uint64_t number : trackNumbers)
        positions = cat({positions, el(id::kCueTrackPositions, {uintEl(id::kCueTrack, number), uintEl(0xF1, 100)})});
    return el(id::kCuePoint, cat({uintEl(0xB3, 0), positions}));
}

int64_t cuePointsOf(const Bytes& data, int32_t track) {
    TMtrHandle handle = openMemory(data.data(), data.size());
    const int64_t points = mtrGetTrackProperty(handle, mtrTrackCuePoints, track, nullptr);
    mtrClose(&handle);
    return points;
}

}  // namespace

// The index names tracks by number; a point names a track once however often its positions repeat it,
// and numbers of no track are noise. The Cues are found wherever the Segment holds them.
TEST(CuePointsTest, CountedPerTrack) {
    const Bytes twoTracks = tracks({track(1, 1, "V_X"), track(2, 2, "A_X")});
    const Bytes cues = el(id::kCues, {cuePoint({1}), cuePoint({1, 2}), cuePoint({1, 1}), cuePoint({9})});
    const Bytes before = segment({twoTracks, cues, cluster(64)});
    EXPECT_EQ(cuePointsOf(before, 0), 3);
    EXPECT_EQ(cuePointsOf(before, 1), 1);
    // After the Clusters, found without a seek index and through one.
    const Bytes after = segment({twoTracks, cluster(64), cues});
    EXPECT_EQ(cuePointsOf(after, 0), 3);
    const size_t seekHeadSize = el(id::kSeekHead, {seek(id::kTracks, 0), seek(id::kCues, 0)}).size();
    const Bytes seekHead = el(id::kSeekHead, {seek(id::kTracks, seekHeadSize),
                                              seek(id::kCues, seekHeadSize + twoTracks.size() + cluster(64).size())});
    const Bytes indexed = segment({seekHead, twoTracks, cluster(64), cues});
    EXPECT_EQ(cuePointsOf(indexed, 0), 3);
    EXPECT_EQ(cuePointsOf(indexed, 1), 1);
    const Bytes noCues = segment({twoTracks, cluster(64)});
    EXPECT_EQ(cuePointsOf(noCues, 0), 0);
    EXPECT_EQ(cuePointsOf(noCues, 1), 0);
    EXPECT_EQ(cuePointsOf(before, 2), 0);  // no such track
}

// The index can outweigh all the rest of the metadata: opening a file leaves it unread, and the first
// question for a track's cue points reads it, from the file opened again (a file gone by then has none).
TEST(CuePointsTest, TheIndexIsReadOnlyWhenAsked) {
    const Bytes twoTracks = tracks({track(1, 1, "V_X"), track(2, 2, "A_X")});
    Bytes points;
    for (int i = 0; i < 2000; ++i)
        points = cat({points, cuePoint(i % 4 == 0 ? std::initializer_list<uint64_t>{1, 2}
                                                  : std::initializer_list<uint64_t>{1})});
    const Bytes cues = el(id::kCues, points);
    const size_t seekHeadSize = el(id::kSeekHead, {seek(id::kTracks, 0), seek(id::kCues, 0)}).size();
    const Bytes seekHead = el(id::kSeekHead, {seek(id::kTracks, seekHeadSize),
                                              seek(id::kCues, seekHeadSize + twoTracks.size() + cluster(64).size())});
    const Bytes file = segment({seekHead, twoTracks, cluster(64), cues});
    ASSERT_GT(cues.size(), 20000u);

    MemorySource source(file.data(), file.size());
    ParseStats stats;
    const std::optional<SegmentModel> model = parseMatroska(source, &stats);
    ASSERT_TRUE(model && model->cues);
    EXPECT_LT(stats.bytesRead, 1024u);
    const auto counted = countCuePoints(source, *model->cues, &stats);
    EXPECT_EQ(counted, (std::unordered_map<uint64_t, uint64_t>{{1, 2000}, {2, 500}}));
    EXPECT_GT(stats.bytesRead, cues.size() - 16);

    const std::string path =
        (std::filesystem::temp_directory_path() / ("kodra-cues-" + std::to_string(std::random_device{}()))).string();
    ASSERT_TRUE(writeBytes(path, file));
    TMtrHandle handle = 0;
    mtrOpenRead(path.c_str(), &handle);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(mtrGetTrackProperty(handle, mtrTrackCuePoints, 1, nullptr), 500);
    EXPECT_EQ(mtrGetTrackProperty(handle, mtrTrackCuePoints, 0, nullptr), 2000);  // read once, kept
    mtrClose(&handle);
    mtrOpenRead(path.c_str(), &handle);
    ASSERT_NE(handle, 0u);
    std::filesystem::remove(path);
    EXPECT_EQ(mtrGetTrackProperty(handle, mtrTrackCuePoints, 0, nullptr), 0);
    EXPECT_EQ(mtrGetTrackProperty(handle, mtrTrackNumber, 0, nullptr), 1);
    mtrClose(&handle);
}

// At most kMaxAttachments are kept, the first ones in file order: here the SeekHead names an Attachments
// element that fills the list before one in front of it, whose attachment then takes the last one's place.
TEST(AttachmentCapTest, KeepsTheFirstOnesInFileOrder) {
    const auto file = [](const std::string& name) {
        return el(id::kAttachedFile,
                  {strEl(id::kFileName, name), strEl(id::kFileMimeType, "x/y"), el(id::kFileData, Bytes{1})});
    };
    const Bytes front = el(id::kAttachments, {file("front")});
    Bytes many;
    for (size_t i = 0; i <= kMaxAttachments; ++i) {
        const Bytes one = file(std::to_string(i));
        many.insert(many.end(), one.begin(), one.end());
    }
    const Bytes back = el(id::kAttachments, many);
    const size_t seekHeadSize = el(id::kSeekHead, {seek(id::kAttachments, 0), seek(id::kAttachments, 0)}).size();
    const uint64_t frontAt = seekHeadSize + cluster(8).size();
    const uint64_t backAt = frontAt + front.size() + cluster(8).size();
    const Bytes bytes = segment({el(id::kSeekHead, {seek(id::kAttachments, backAt), seek(id::kAttachments, frontAt)}),
                                 cluster(8), front, cluster(8), back});
    MemorySource source(bytes.data(), bytes.size());
    const std::optional<SegmentModel> model = parseMatroska(source);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->attachments.size(), kMaxAttachments);
    EXPECT_EQ(model->attachments.front().fileName, "front");
    EXPECT_EQ(model->attachments[1].fileName, "0");
    EXPECT_EQ(model->attachments.back().fileName, std::to_string(kMaxAttachments - 2));
}

}  // namespace kodra::mtr::test
