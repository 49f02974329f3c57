// The benchmark's walk in C (bench/reader/BenchWalk.c) makes the calls of the walk, in its order: both are
// run against the scripted reader on the same files and their call logs compared. The benchmark calls the
// reader's operations by name, so this program defines them, as the scripted reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BenchWalk.h"
#include "readerwalk/ReaderWalk.h"
#include "readerwalk/ScriptedReader.h"

using namespace kodra;
using namespace kodra::scripted;

extern "C" {
void mtrOpenRead(const char* fileName, TMtrHandle* handle) {
    fakeOpen(fileName, handle);
}
int64_t mtrGetSegmentProperty(TMtrHandle handle, int32_t property, void* destination) {
    return fakeSegment(handle, property, destination);
}
int64_t mtrGetTrackProperty(TMtrHandle handle, int32_t property, int32_t trackIndex, void* destination) {
    return fakeTrack(handle, property, trackIndex, destination);
}
void mtrGetAttachment(TMtrHandle handle, TMtrAttachment* record) {
    fakeAttachment(handle, record);
}
int64_t mtrGetAttachmentProperty(TMtrHandle handle, int32_t property, int32_t attachmentIndex, void* destination) {
    return fakeAttachmentProperty(handle, property, attachmentIndex, destination);
}
void mtrGetChapter(TMtrHandle handle, TMtrChapterQuery* record) {
    fakeChapter(handle, record);
}
void mtrClose(TMtrHandle* handle) {
    fakeClose(handle);
}
}

namespace {

TEST(BenchWalk, MakesTheWalksCalls) {
    FakeFile tracksAndAttachments;
    tracksAndAttachments.tracks = {
        {1, 1, "V_X", 8000, 1, 0, 0},
        {2, 2, "A_X", 48000, 2, 1, 128000},
        {3, 17, "S_X", 8000, 1, 2, 999},                        // flag 2: no bit rate asked
        {4, 0x100000002LL, "A_Y", 44100, 6, 0x100000001LL, 5},  // audio by the low 32 bits; flag not 1
    };
    tracksAndAttachments.attachments = {{"a.ttf", "font/ttf", "R", false, 1, 20}, {"", "", "", true, 2, -1}};
    tracksAndAttachments.chapterIndicator = 3;
    FakeFile countsByTheirLow32Bits;
    countsByTheirLow32Bits.tracks.assign(2, FakeTrack{});
    countsByTheirLow32Bits.trackCount = 0x100000002LL;
    countsByTheirLow32Bits.attachments.assign(1, FakeAttachment{});
    countsByTheirLow32Bits.attachmentCount = 0xFFFFFFFFLL;  // -1: none
    FakeFile notMatroska;
    notMatroska.opens = false;
    const struct {
        const char* name;
        FakeFile file;
    } cases[] = {{"tracks and attachments", tracksAndAttachments},
                 {"counts by their low 32 bits", countsByTheirLow32Bits},
                 {"not Matroska", notMatroska},
                 {"empty", FakeFile{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.file);
        EXPECT_EQ(kodraBenchWalk("/v/f.mkv", 0), c.file.opens ? 1 : 0);
        const std::vector<std::string> bench = g_calls;
        EXPECT_EQ(g_faults, std::vector<std::string>{});
        script(c.file);
        walkMatroskaFile(kFake, "/v/f.mkv");
        EXPECT_EQ(bench, g_calls);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back(), c.file.opens ? "close" : "open /v/f.mkv");
    }
}

}  // namespace
