// Every input kept in tests/data/invalid (malformed files made by make_invalid.py there, and any input
// the fuzzer once failed on) is a named test: it opens or not, and every answer is well-formed. The
// crafted ones also state what must come out of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Inspect.h"
#include "ReaderInternal.h"

namespace kodra::mtr::test {
namespace {

const std::string kFolder = std::string(KODRA_TEST_DATA) + "/invalid";

std::vector<std::string> invalidInputs() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "make_invalid.py" && name != "README.md") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What the crafted inputs must give; an input without an entry must only answer cleanly.
const std::map<std::string, std::function<void(const Answers&)>>& expectations() {
    const auto twoTracks = [](const Answers& a) {
        ASSERT_EQ(a.trackCount, 2);
        EXPECT_EQ(a.muxingApp, "m");
        EXPECT_EQ(a.writingApp, "w");
        EXPECT_EQ(a.tracks[1].number, 2);
    };
    const auto refused = [](const Answers& a) { EXPECT_EQ(a.fileSize, 0) << "a zero handle answers nothing"; };
    const auto attachmentsNamed = [](std::vector<std::string> names) {
        return [names](const Answers& a) {
            ASSERT_EQ(a.attachmentCount, static_cast<int64_t>(names.size()));
            for (size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(a.attachments[i].uid, static_cast<int64_t>(i) + 1);
                EXPECT_EQ(a.attachments[i].fileName, names[i]);
            }
        };
    };
    static const std::map<std::string, std::function<void(const Answers&)>> checks = {
        {"seek_head_cycle.mkv", [](const Answers& a) { EXPECT_EQ(a.trackCount, 1); }},
        {"tail_of_chained_clusters.mkv",
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRate, 1000.f);  // the Tags at the end, past 3000 Clusters
         }},
        {"tail_cluster_past_a_complete_end.mkv", [](const Answers& a) { EXPECT_EQ(a.trackCount, 1); }},
        {"unknown_size_cluster_before_tags.mkv",
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRate, 7.f);  // an unknown-size Cluster ends where the Tags begin
             EXPECT_EQ(a.expectedFileSize, 0);
         }},
        {"tag_with_too_many_track_uids.mkv",
         [](const Answers& a) {
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].bitRateFlag, 0);  // the track's UID comes after the first 4096
             EXPECT_EQ(a.tagCount, 1);
         }},
        {"file_data_overflows.mkv",
         [](const Answers& a) {
             // A FileData that can't be read leaves its AttachedFile out, as mkvextract does.
             ASSERT_EQ(a.attachmentCount, 1);
             EXPECT_EQ(a.attachments[0].fileName, "c");
             EXPECT_EQ(a.attachments[0].dataSize, 2);
         }},
        // The attachments mkvextract extracts, in its order (AttachmentNumberTest checks them against it).
        {"attachments_across_elements.mkv", attachmentsNamed({"a.txt", "b.txt", "c.txt"})},
        {"attachments_indexed_out_of_file_order.mkv", attachmentsNamed({"x.txt", "y.txt", "z.txt"})},
        {"text_cut_at_the_cap.mkv",
         [](const Answers& a) {
             EXPECT_EQ(a.writingApp, std::string(20478, 'a'));  // the cut character is dropped whole
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].language, "und");  // zero bytes and an empty LanguageBCP47: no language
         }},
        {"number_widths.mkv",
         [](const Answers& a) {
             EXPECT_EQ(a.timeScale, 1000000);
             EXPECT_EQ(a.durationTicks, 0);
             ASSERT_EQ(a.trackCount, 1);
             EXPECT_EQ(a.tracks[0].number, 1);
             EXPECT_EQ(a.tracks[0].defaultFlag, 1);
             EXPECT_EQ(a.tracks[0].forcedFlag, 0);
             EXPECT_EQ(a.tracks[0].channels, 1);
         }},
        {"segment_cut_inside_tracks.mkv",
         [](const Answers& a) {
             EXPECT_EQ(a.writingApp, "w");
             EXPECT_GT(a.expectedFileSize, a.fileSize);
         }},
        {"deep_chapter_atoms.mkv", [](const Answers& a) { EXPECT_EQ(a.chapterIndicator, 1); }},
        // Damaged EBML headers, or ones that name another kind: the Segment after them is read as usual
        // when it starts as Matroska's do, unless the header's own end is unknown.
        {"doc_type_size_in_nine_octets.mkv", twoTracks},
        {"doc_type_of_unknown_size.mkv", twoTracks},
        {"version_size_in_nine_octets_before_the_doc_type.mkv", twoTracks},
        {"doc_type_overflows_the_header.mkv", twoTracks},
        {"unreadable_doc_type_of_another_kind.mkv", twoTracks},
        {"doc_type_0000_among_unknown_header_elements.mkv",
         [twoTracks](const Answers& a) {
             twoTracks(a);
             EXPECT_EQ(a.docType, "0000");
             EXPECT_EQ(a.unusualDocType, 1);
         }},
        {"another_kind_without_segment.mkv", refused},
        {"header_of_unknown_size.mkv", refused},
    };
    return checks;
}

TEST(InvalidInputsTest, TheFolderHoldsEveryCraftedInput) {
    const std::vector<std::string> names = invalidInputs();
    for (const auto& [name, check] : expectations()) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is missing in " << kFolder;
    }
}

class InvalidInputsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InvalidInputsTest, AnswersCleanly) {
    std::ifstream in(kFolder + "/" + GetParam(), std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TMtrHandle handle = openMemory(bytes.data(), bytes.size());
    const Answers a = inspect(handle);
    const auto check = expectations().find(GetParam());
    if (check != expectations().end()) check->second(a);
    EXPECT_EQ(openHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, InvalidInputsTest, ::testing::ValuesIn(invalidInputs()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace kodra::mtr::test
