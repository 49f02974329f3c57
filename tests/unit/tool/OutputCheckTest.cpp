// What a job's outputs are checked against, before it starts and after each file's run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tool/OutputCheck.h"

using namespace kodra;

namespace {

// An output written at its work path (the check looks only there).
PlannedOutput output(ItemKind kind, const std::string& work, int64_t expected, bool nonEmpty, int64_t estimate = -1) {
    PlannedOutput o;
    o.kind = kind;
    o.path = "/out/" + work.substr(work.rfind('/') + 1);
    o.workPath = work;
    o.expectedSize = expected;
    o.nonEmpty = nonEmpty;
    o.estimate = estimate;
    return o;
}

FileSizeOf sizes(const std::map<std::string, uint64_t>& known) {
    return [known](const std::string& path) -> std::optional<uint64_t> {
        const auto found = known.find(path);
        if (found == known.end()) return std::nullopt;
        return found->second;
    };
}

std::vector<std::string> workPaths(const std::vector<PlannedOutput>& outputs) {
    std::vector<std::string> out;
    for (const auto& o : outputs) out.push_back(o.workPath);
    return out;
}

}  // namespace

TEST(OutputCheck, WhatCountsAsWritten) {
    const std::vector<PlannedOutput> outputs = {
        output(ItemKind::Track, "/w/t.h264", -1, false),
        output(ItemKind::Track, "/w/empty-track.srt", -1, false),
        output(ItemKind::Attachment, "/w/a.ttf", 10, false),
        output(ItemKind::Attachment, "/w/short.ttf", 10, false),
        output(ItemKind::Attachment, "/w/unknown", -1, false),
        output(ItemKind::Attachment, "/w/zero", 0, false),
        output(ItemKind::Chapters, "/w/c.xml", -1, true),
        output(ItemKind::Chapters, "/w/empty.xml", -1, true),
        output(ItemKind::Cuesheet, "/w/x.cue", -1, true),
        output(ItemKind::Tags, "/w/empty-tags.xml", -1, true),
        output(ItemKind::Track, "/w/missing.h264", -1, false),
        output(ItemKind::Track, "/w/empty_timestamps.txt", -1, true),
    };
    const auto check = sizes({{"/w/t.h264", 100},
                              {"/w/empty-track.srt", 0},
                              {"/w/a.ttf", 10},
                              {"/w/short.ttf", 9},
                              {"/w/unknown", 0},
                              {"/w/zero", 0},
                              {"/w/c.xml", 200},
                              {"/w/empty.xml", 0},
                              {"/w/x.cue", 1},
                              {"/w/empty-tags.xml", 0},
                              {"/w/empty_timestamps.txt", 0},
                              // An old output at its place in the output folder never passes for a new one.
                              {"/out/missing.h264", 5000}});
    EXPECT_EQ(workPaths(notWritten(outputs, check)),
              (std::vector<std::string>{"/w/short.ttf", "/w/empty.xml", "/w/empty-tags.xml", "/w/missing.h264",
                                        "/w/empty_timestamps.txt"}));
}

// After a run that ended well, a track far smaller than its statistics say was cut under the tool; after
// one that failed, everything there but an attachment of its full size is in doubt.
TEST(OutputCheck, CutShortAndIncomplete) {
    const std::vector<PlannedOutput> outputs = {
        output(ItemKind::Track, "/w/half.h264", -1, false, 1000),
        output(ItemKind::Track, "/w/cut.h264", -1, false, 1000),
        output(ItemKind::Track, "/w/nostats.srt", -1, false, -1),
        output(ItemKind::Attachment, "/w/whole", 20, false, 20),
        output(ItemKind::Attachment, "/w/short", 20, false, 20),
        output(ItemKind::Chapters, "/w/c", -1, true),
        output(ItemKind::Tags, "/w/gone", -1, true),
    };
    const auto check = sizes({{"/w/half.h264", 500},
                              {"/w/cut.h264", 499},
                              {"/w/nostats.srt", 1},
                              {"/w/whole", 20},
                              {"/w/short", 3},
                              {"/w/c", 0}});
    EXPECT_EQ(workPaths(cutShort(outputs, check)), (std::vector<std::string>{"/w/cut.h264"}));
    EXPECT_EQ(workPaths(incomplete(outputs, check)),
              (std::vector<std::string>{"/w/half.h264", "/w/cut.h264", "/w/nostats.srt", "/w/short", "/w/c"}));
}

// A track's outputs are weighed together: VobSub's .sub (the pictures) follows its .idx (the index, a
// small part of the track) as a companion, and the pair is judged against the track's estimate.
TEST(OutputCheck, ATracksOutputsAreWeighedTogether) {
    const auto pair = [](const std::string& stem, int64_t estimate) {
        PlannedOutput sub = output(ItemKind::Track, "/w/" + stem + ".sub", -1, false);
        sub.companion = true;
        return std::vector<PlannedOutput>{output(ItemKind::Track, "/w/" + stem + ".idx", -1, false, estimate), sub};
    };
    std::vector<PlannedOutput> outputs;
    for (const char* stem : {"whole", "half", "cut", "cutIdxOnly", "noSub", "noIdx"}) {
        const std::vector<PlannedOutput> both = pair(stem, 100000);
        outputs.insert(outputs.end(), both.begin(), both.end());
    }
    outputs.push_back(output(ItemKind::Track, "/w/after.h264", -1, false, 1000));
    const auto check = sizes({{"/w/whole.idx", 1200},
                              {"/w/whole.sub", 120000},
                              {"/w/half.idx", 1000},
                              {"/w/half.sub", 49000},
                              {"/w/cut.idx", 1000},
                              {"/w/cut.sub", 48999},
                              {"/w/cutIdxOnly.idx", 1000},
                              {"/w/noSub.idx", 60000},
                              {"/w/noIdx.sub", 60000},
                              {"/w/after.h264", 400}});
    // The pair cut short is named whole; an output not there is left to notWritten.
    EXPECT_EQ(workPaths(cutShort(outputs, check)),
              (std::vector<std::string>{"/w/cut.idx", "/w/cut.sub", "/w/cutIdxOnly.idx", "/w/after.h264"}));
}

TEST(OutputCheck, ReplaceQuestionNamesWhatIsThere) {
    EXPECT_EQ(replaceQuestionMessage({{"a.ttf", PlaceKind::File}}).english(),
              "When the job succeeds, it replaces this one:\n\na.ttf\n\nReplace it?");
    EXPECT_EQ(replaceQuestionMessage({{"cover.jpg", PlaceKind::Link}, {"f", PlaceKind::Fifo}, {"d", PlaceKind::Device}})
                  .english(),
              "When the job succeeds, it replaces these:\n\n"
              "cover.jpg (a symbolic link: the link is replaced, not what it points to)\n"
              "f (a FIFO, not a file)\nd (a device or socket, not a file)\n\nReplace them?");
    std::vector<ReplacedPlace> places;
    for (int i = 1; i <= 13; ++i) places.push_back({"f" + std::to_string(i), PlaceKind::File});
    const std::string text = replaceQuestionMessage(places).english();
    EXPECT_NE(text.find("\nf10\nand 3 more\n\nReplace them?"), std::string::npos) << text;
    EXPECT_EQ(text.find("f11"), std::string::npos);
    places.resize(10);
    EXPECT_EQ(replaceQuestionMessage(places).english().find("more"), std::string::npos);
}

// What page 3 says the job will write: the known sizes; a track without statistics counts with the
// input's size as its bound.
TEST(OutputCheck, JobSize) {
    JobPlan plan;
    FileJob known;
    known.inputSize = 5000;
    known.outputs = {output(ItemKind::Track, "/w/t", -1, false, 1000),
                     output(ItemKind::Attachment, "/w/a", 20, false, 20), output(ItemKind::Chapters, "/w/c", -1, true)};
    plan.files = {known};
    EXPECT_EQ(jobSize(plan).bytes, 1020u);
    EXPECT_FALSE(jobSize(plan).upperBound);
    FileJob unknown;
    unknown.inputSize = 240 * 1000 * 1000;
    PlannedOutput companion = output(ItemKind::Track, "/w/t.sub", -1, false);
    companion.companion = true;
    unknown.outputs = {output(ItemKind::Track, "/w/ffmpeg.aac", -1, false), companion};
    plan.files.push_back(unknown);
    EXPECT_EQ(jobSize(plan).bytes, 1020u + 240u * 1000 * 1000);
    EXPECT_TRUE(jobSize(plan).upperBound);
    EXPECT_EQ(jobSize(JobPlan{}).bytes, 0u);
}
