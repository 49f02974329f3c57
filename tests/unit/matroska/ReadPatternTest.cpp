// What the reader reads: the metadata, never a Cluster's or an attachment's payload, whatever the
// size of the media data.

#include <gtest/gtest.h>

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

struct Layout {
    Bytes file;
    std::vector<std::pair<uint64_t, uint64_t>> payloads;  // ranges no read may touch
};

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
    const Bytes tags = el(
        id::kTags, {el(id::kTag, {el(id::kTargets, {uintEl(id::kTagTrackUid, 9)}),
                                  el(id::kSimpleTag, {strEl(id::kTagName, "BPS"), strEl(id::kTagString, "5000")})})});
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

    // Payload ranges, found by their fill byte runs (the metadata holds no run of 64 such bytes).
    const Bytes& f = layout.file;
    for (size_t i = 0; i < f.size();) {
        if (f[i] != kPayload) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < f.size() && f[j] == kPayload) ++j;
        if (j - i >= 64) layout.payloads.push_back({i, j});
        i = j;
    }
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
    EXPECT_EQ(model->tracks[0].bitRate, 5000.0);  // the Tags behind the clusters were found

    for (const auto& read : source.m_reads) {
        for (const auto& [begin, end] : layout.payloads) {
            EXPECT_FALSE(read.begin < end && begin < read.end)
                << "read [" << read.begin << ", " << read.end << ") touches payload [" << begin << ", " << end << ")";
        }
    }
    EXPECT_EQ(stats.bytesRead, source.m_total);
    EXPECT_LT(source.m_total, 1024u) << "of " << layout.file.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(SeekIndex, ReadPatternTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithSeekHead" : "ScanOnly";
                         });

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
