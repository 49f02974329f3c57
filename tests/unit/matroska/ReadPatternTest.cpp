// What the reader reads: the metadata, never a Cluster's or a large attachment's payload, whatever the
// size of the media data. A header is read in one read of its longest form (12 bytes), so the first
// few bytes after a payload element's header may come with it: a read that takes in the header may
// reach into the payload, no further than 12 bytes from the header's start; no read starts inside it.
// Small attachments are read in blocks, their payloads along with their headers (the last tests).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "MatroskaParser.h"

namespace kodra::mtr::test {
namespace {

constexpr uint8_t kPayload = 0xA5;

class RecordingSource : public ByteSource {
public:
    explicit RecordingSource(const Bytes& bytes) : m_inner(bytes.data(), bytes.size()) {}
    uint64_t size() const override { return m_inner.size(); }
    bool readAt(uint64_t pos, void* out, size_t n) override {
        m_reads.push_back({pos, pos + n});
        m_total += n;
        return m_inner.readAt(pos, out, n);
    }
    struct Read {
        uint64_t begin, end;
    };
    std::vector<Read> m_reads;
    uint64_t m_total = 0;

private:
    MemorySource m_inner;
};

struct Payload {
    uint64_t header;  // where its element's header starts
    uint64_t begin, end;
};

struct Layout {
    Bytes file;
    std::vector<Payload> payloads;  // ranges no read may touch, but for a header read
};

// The start of the header whose element's data is [begin, end) in f.
uint64_t headerBefore(const Bytes& f, uint64_t begin, uint64_t end) {
    for (uint64_t length = 2; length <= kMaxHeaderLength && length <= begin; ++length) {
        const uint64_t at = begin - length;
        auto vint = [&](uint64_t pos, int& n) {
            n = 1;
            while (n <= 8 && (f[pos] & (0x80u >> (n - 1))) == 0) ++n;
            uint64_t v = f[pos] & (0xFFu >> n);
            for (int i = 1; i < n; ++i) v = (v << 8) | f[pos + i];
            return v;
        };
        int idLength = 0, sizeLength = 0;
        vint(at, idLength);
        if (idLength > 4 || at + idLength >= begin) continue;
        const uint64_t size = vint(at + idLength, sizeLength);
        if (at + idLength + sizeLength == begin && size == end - begin) return at;
    }
    ADD_FAILURE() << "no header before the payload at " << begin;
    return begin;
}

std::vector<Payload> findPayloads(const Bytes& f) {
    // Payload ranges, found by their fill byte runs (the metadata holds no run of 64 such bytes).
    std::vector<Payload> payloads;
    for (size_t i = 0; i < f.size();) {
        if (f[i] != kPayload) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < f.size() && f[j] == kPayload) ++j;
        if (j - i >= 64) payloads.push_back({headerBefore(f, i, j), i, j});
        i = j;
    }
    return payloads;
}

void expectNoPayloadRead(const std::vector<RecordingSource::Read>& reads, const std::vector<Payload>& payloads) {
    for (const auto& read : reads) {
        for (const Payload& p : payloads) {
            if (!(read.begin < p.end && p.begin < read.end)) continue;
            EXPECT_TRUE(read.begin < p.begin && read.end <= p.header + kMaxHeaderLength)
                << "read [" << read.begin << ", " << read.end << ") touches payload [" << p.begin << ", " << p.end
                << ") beyond its header at " << p.header;
        }
    }
}

// EBML header | Segment: [SeekHead] Info Tracks Attachments(1 MiB FileData) Cluster x3 (2 MiB each) Tags
Layout buildLayout(bool withSeekHead) {
    Layout layout;
    const Bytes header = ebmlHeader();
    const Bytes infoBytes = el(id::kInfo, {strEl(id::kWritingApp, "w"), floatEl(id::kDuration, 10.0)});
    const Bytes tracksBytes =
        el(id::kTracks, {el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 9),
                                              uintEl(id::kTrackType, 1), strEl(id::kCodecId, "V_TEST")})});
    const Bytes fileData = el(id::kFileData, Bytes(1 << 20, kPayload));
    const Bytes attachments =
        el(id::kAttachments, {el(id::kAttachedFile, {strEl(id::kFileName, "big.bin"), fileData,
                                                     strEl(id::kFileMimeType, "application/octet-stream")})});
    const Bytes clusterBytes = el(id::kCluster, Bytes(2 << 20, kPayload));
    const Bytes tags =
        el(id::kTags, {el(id::kTag, {el(id::kTargets, {uintEl(id::kTagTrackUid, 9)}),
                                     el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, "5000")}),
                                     statisticsWriter("w")})});
    Bytes seekHead;
    if (withSeekHead) {
        auto seekEntry = [](uint32_t target, uint64_t position) {
            Bytes idBytes;
            appendId(idBytes, target);
            return el(id::kSeek, {el(id::kSeekId, idBytes), uintEl(id::kSeekPosition, position, 8)});
        };
        const size_t length = el(id::kSeekHead, {seekEntry(id::kTags, 0)}).size();
        const uint64_t tagsAt =
            length + infoBytes.size() + tracksBytes.size() + attachments.size() + 3 * clusterBytes.size();
        seekHead = el(id::kSeekHead, {seekEntry(id::kTags, tagsAt)});
    }
    const Bytes body =
        cat({seekHead, infoBytes, tracksBytes, attachments, clusterBytes, clusterBytes, clusterBytes, tags});
    layout.file = cat({header, el(id::kSegment, body)});
    layout.payloads = findPayloads(layout.file);
    EXPECT_EQ(layout.payloads.size(), 4u);
    return layout;
}

class ReadPatternTest : public ::testing::TestWithParam<bool> {};

TEST_P(ReadPatternTest, ReadsMetadataOnly) {
    const Layout layout = buildLayout(GetParam());
    RecordingSource source(layout.file);
    ParseStats stats;
    const auto model = parseMatroska(source, &stats);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->tracks.size(), 1u);
    EXPECT_EQ(model->writingApp, "w");
    ASSERT_EQ(model->attachments.size(), 1u);
    EXPECT_EQ(model->attachments[0].mimeType, "application/octet-stream");
    EXPECT_EQ(model->attachments[0].dataSize, uint64_t{1} << 20);
    EXPECT_EQ(model->tracks[0].bitRate, 5000.0);  // the Tags behind the clusters were found

    // Without a seek index the Segment's end is read once, for what lies after the Clusters.
    std::vector<RecordingSource::Read> reads = source.m_reads;
    if (!GetParam()) {
        const auto isTail = [&](const RecordingSource::Read& r) {
            return r.end == layout.file.size() && r.end - r.begin == kTailWindow;
        };
        EXPECT_EQ(std::count_if(reads.begin(), reads.end(), isTail), 1);
        reads.erase(std::remove_if(reads.begin(), reads.end(), isTail), reads.end());
    }
    expectNoPayloadRead(reads, layout.payloads);
    EXPECT_EQ(stats.bytesRead, source.m_total);
    EXPECT_LT(source.m_total, 1024u + (GetParam() ? 0 : kTailWindow)) << "of " << layout.file.size() << " bytes";
}

// Without a seek index, many Clusters: what lies after them is found at the Segment's end, so the reads
// don't grow with the Clusters and none lands among them; where the end explains nothing, the scan hops
// over them as before.
enum class TagsAt { kFront, kEnd, kAmongTheClusters };

struct NoIndexCase {
    const char* name;
    bool unknownSize;  // a live Segment
    TagsAt tagsAt;
    size_t cut;            // bytes cut off the end
    bool garbageAtTheEnd;  // the end is no element: the scan must hop
};

void PrintTo(const NoIndexCase& c, std::ostream* os) {
    *os << c.name;
}

class NoIndexTest : public ::testing::TestWithParam<NoIndexCase> {};

TEST_P(NoIndexTest, FindsTheTagsWithoutHoppingWhereTheEndExplainsTheLayout) {
    const NoIndexCase& c = GetParam();
    constexpr size_t kClusters = 40;
    const Bytes infoBytes = el(id::kInfo, {strEl(id::kWritingApp, "w")});
    const Bytes tracksBytes =
        el(id::kTracks, {el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 9),
                                              uintEl(id::kTrackType, 1), strEl(id::kCodecId, "V_T")})});
    const Bytes tags =
        el(id::kTags, {el(id::kTag, {el(id::kTargets, {uintEl(id::kTagTrackUid, 9)}),
                                     el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, "5000")}),
                                     statisticsWriter("w")})});
    const Bytes cues = el(id::kCues, Bytes(30, 0x11));
    Bytes body = cat({infoBytes, tracksBytes});
    if (c.tagsAt == TagsAt::kFront) body = cat({body, tags});
    std::vector<std::pair<uint64_t, uint64_t>> clusters;  // within body
    for (size_t i = 0; i < kClusters; ++i) {
        const Bytes one = el(id::kCluster, {uintEl(0xE7, i), Bytes(100 * 1024, kPayload)});
        clusters.push_back({body.size(), body.size() + one.size()});
        body = cat({body, one});
        if (c.tagsAt == TagsAt::kAmongTheClusters && i == kClusters / 2) body = cat({body, tags});
    }
    if (c.tagsAt == TagsAt::kEnd) body = cat({body, cues, tags});
    if (c.garbageAtTheEnd) body = cat({body, Bytes{0x00, 0x00, 0x00}});
    const Bytes segmentHeader = c.unknownSize ? elUnknown(id::kSegment, {}) : elDeclared(id::kSegment, body.size(), {});
    Bytes file = cat({ebmlHeader(), segmentHeader, body});
    const uint64_t bodyStart = file.size() - body.size();
    file.resize(file.size() - c.cut);

    RecordingSource source(file);
    const auto model = parseMatroska(source);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->tracks.size(), 1u);
    EXPECT_EQ(model->writingApp, "w");
    EXPECT_EQ(model->tracks[0].bitRate, 5000.0);
    EXPECT_EQ(model->tagCount, 1u);

    // Clusters 2 to kClusters - 3: hopped over (their headers read), or touched by no read but those of
    // the Segment's end (at most kWideTailWindow bytes before it).
    const uint64_t middleBegin = bodyStart + clusters[2].first;
    const uint64_t middleEnd = bodyStart + clusters[kClusters - 3].second;
    const auto inMiddle = std::count_if(source.m_reads.begin(), source.m_reads.end(), [&](const auto& r) {
        const bool tail = r.end == file.size() && r.end - r.begin <= kWideTailWindow;
        return r.begin < middleEnd && middleBegin < r.end && !tail;
    });
    if (c.garbageAtTheEnd) {
        EXPECT_GE(inMiddle, static_cast<long>(kClusters - 4));
    } else {
        EXPECT_EQ(inMiddle, 0);
        EXPECT_LE(source.m_reads.size(), 24u);  // hopping would read one header per Cluster
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NoIndexTest,
                         ::testing::Values(NoIndexCase{"TagsAfterTheClusters", false, TagsAt::kEnd, 0, false},
                                           NoIndexCase{"LiveTagsFirst", true, TagsAt::kFront, 0, false},
                                           NoIndexCase{"LiveCutShort", true, TagsAt::kFront, 1000, false},
                                           NoIndexCase{"KnownSizeCutShort", false, TagsAt::kFront, 1000, false},
                                           NoIndexCase{"EndExplainsNothingTagsAmongTheClusters", false,
                                                       TagsAt::kAmongTheClusters, 0, true}),
                         [](const ::testing::TestParamInfo<NoIndexCase>& param) { return param.param.name; });

INSTANTIATE_TEST_SUITE_P(SeekIndex, ReadPatternTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithSeekHead" : "ScanOnly";
                         });

// An attachment as mkvmerge lays it out (description, name, MIME type, data, UID), its payload fill bytes.
Bytes attachedFile(int i, size_t payload) {
    return el(id::kAttachedFile, {strEl(id::kFileDescription, "font " + std::to_string(i)),
                                  strEl(id::kFileName, "font" + std::to_string(i) + ".ttf"),
                                  strEl(id::kFileMimeType, "application/x-truetype-font"),
                                  el(id::kFileData, Bytes(payload, kPayload)), uintEl(0x46AE, 0x1234567890ABCDEFull)});
}

uint64_t overlap(const RecordingSource::Read& read, const Payload& p) {
    const uint64_t begin = std::max(read.begin, p.begin);
    const uint64_t end = std::min(read.end, p.end);
    return end > begin ? end - begin : 0;
}

void expectNoReadStartsInAPayload(const std::vector<RecordingSource::Read>& reads,
                                  const std::vector<Payload>& payloads) {
    for (const auto& read : reads) {
        for (const Payload& p : payloads) {
            EXPECT_FALSE(read.begin >= p.begin && read.begin < p.end)
                << "read [" << read.begin << ", " << read.end << ") starts inside payload [" << p.begin << ", " << p.end
                << ")";
        }
    }
}

// Many small attachments (payloads of 64 to 262 bytes): their headers are read in blocks of the reader's
// window, the small payloads along with them, so that the reads don't follow the count: at most 2 per 100
// attachments. No read starts inside a payload, and none runs on past the Attachments (into the Void after).
TEST(ReadPatternTest, SmallAttachmentsAreReadInBlocks) {
    constexpr int kCount = 3000;
    Bytes files;
    for (int i = 0; i < kCount; ++i) {
        const Bytes one = attachedFile(i, 64 + 2 * static_cast<size_t>(i % 100));  // even: no size byte 0xA5
        files.insert(files.end(), one.begin(), one.end());
    }
    const Bytes file =
        cat({ebmlHeader(), el(id::kSegment, {el(id::kAttachments, files), el(id::kVoid, Bytes(100000, kPayload))})});
    RecordingSource source(file);
    const auto model = parseMatroska(source);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->attachments.size(), static_cast<size_t>(kCount));
    for (const int i : {0, 1, kCount / 2, kCount - 1}) {
        SCOPED_TRACE("attachment " + std::to_string(i));
        const AttachmentModel& a = model->attachments[static_cast<size_t>(i)];
        EXPECT_EQ(a.description, "font " + std::to_string(i));
        EXPECT_EQ(a.fileName, "font" + std::to_string(i) + ".ttf");
        EXPECT_EQ(a.mimeType, "application/x-truetype-font");
        EXPECT_EQ(a.dataSize, 64u + 2 * static_cast<uint64_t>(i % 100));
    }
    const std::vector<Payload> payloads = findPayloads(file);
    ASSERT_EQ(payloads.size(), static_cast<size_t>(kCount) + 1);
    const std::vector<Payload> attachmentPayloads(payloads.begin(), payloads.end() - 1);
    expectNoReadStartsInAPayload(source.m_reads, attachmentPayloads);
    expectNoPayloadRead(source.m_reads, {payloads.back()});  // the Void's
    // The EBML header, the Segment's, the Attachments' and the Void's: a few reads besides the blocks.
    EXPECT_LE(source.m_reads.size(), static_cast<size_t>(2 * kCount / 100 + 6));
}

// Large attachments among small ones: a large payload is stepped over by its size, so that of each only what
// a block started before it takes in is read (at most one window), whatever its size; no read starts inside
// one, and of a large attachment after a large one no more than a header read takes in.
TEST(ReadPatternTest, LargePayloadsAmongSmallOnesAreSteppedOver) {
    constexpr size_t kLarge = 256 * 1024;
    Bytes files;
    std::vector<bool> large;
    for (int i = 0; i < 40; ++i) {
        large.push_back(i % 4 == 1 || i % 4 == 2);  // pairs of large ones between pairs of small ones
        const Bytes one = attachedFile(i, large.back() ? kLarge + 2 * static_cast<size_t>(i) : 200);
        files.insert(files.end(), one.begin(), one.end());
    }
    const Bytes file = cat({ebmlHeader(), el(id::kSegment, {el(id::kAttachments, files)})});
    RecordingSource source(file);
    const auto model = parseMatroska(source);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->attachments.size(), large.size());
    EXPECT_EQ(model->attachments[38].dataSize, kLarge + 76);
    EXPECT_EQ(model->attachments[39].dataSize, 200u);
    EXPECT_EQ(model->attachments[39].fileName, "font39.ttf");
    const std::vector<Payload> payloads = findPayloads(file);
    ASSERT_EQ(payloads.size(), large.size());
    expectNoReadStartsInAPayload(source.m_reads, payloads);
    for (size_t i = 0; i < payloads.size(); ++i) {
        if (!large[i]) continue;
        SCOPED_TRACE("attachment " + std::to_string(i));
        uint64_t taken = 0;
        for (const auto& read : source.m_reads) taken += overlap(read, payloads[i]);
        // The first large one after small ones: a block's end at most; the second: what the read of the
        // text before its FileData takes in with the header after it.
        EXPECT_LE(taken, large[i - 1] ? kMaxHeaderLength : kWindowSize);
    }
    EXPECT_LE(source.m_total, 10 * kWindowSize + 40 * 1024) << "of " << file.size() << " bytes";
}

TEST(ReadPatternTest, MkvmergeFixtureReadsFarLessThanTheFile) {
    std::ifstream in(std::string(KODRA_TEST_DATA) + "/av_sub_chap_att.mkv", std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RecordingSource source(bytes);
    ASSERT_TRUE(parseMatroska(source).has_value());
    // Header, SeekHead, Info, Tracks, the attachments' small children, Chapters, Tags: about 1.5 KiB of
    // the file's 11 KiB (Void padding, Clusters, Cues and FileData are not read).
    EXPECT_LT(source.m_total, 2500u);
}

}  // namespace
}  // namespace kodra::mtr::test
