// EBML headers that name another DocType, an empty one or none, in front of the Segment of a real WebM file
// (tests/data/vp9_opus.webm, ffmpeg), and files of another EBML kind, each written to a file and read by the
// real mkvinfo and mkvextract and by the inspection over the reader. The tool reads no DocType: it takes a
// file for its Segment. Where it lists and extracts the tracks, the inspection must open the file, list as
// many tracks and say that the DocType is unusual; where it finds no Segment, the reader must refuse it.
// Each case states which of the two the tool does, so that a tool that reads these otherwise shows as such.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Bracketed.h"
#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "Inspect.h"
#include "inspection/Inspection.h"

namespace kodra::mtr::test {
namespace {

constexpr uint32_t kOtherKindsBody = 0x1F000001;  // an ID of no Matroska element

const Bytes& referenceFile() {
    static const Bytes bytes = readBytes(fixturePath("vp9_opus.webm"));
    return bytes;
}
// The reference from its Segment on: its EBML header is 1A 45 DF A3 and a one-octet size.
Bytes referenceSegment() {
    const Bytes& file = referenceFile();
    if (file.size() < 5 || (file[4] & 0x80) == 0) return {};
    return Bytes(file.begin() + 5 + (file[4] & 0x7F), file.end());
}
// The same bytes with the Segment's ID changed to one of no Matroska element: a body of another kind.
Bytes otherKindsBody() {
    Bytes body = referenceSegment();
    if (body.size() < 4) return {};
    Bytes id;
    appendId(id, kOtherKindsBody);  // as long as the Segment's ID, so its size still follows
    std::copy(id.begin(), id.end(), body.begin());
    return body;
}

// The header ffmpeg writes, with the DocType element given (none when empty) and other children before it.
Bytes header(const Bytes& docType, const Bytes& before = {}) {
    return el(id::kEbml, cat({uintEl(0x4286, 1), uintEl(0x42F7, 1), uintEl(0x42F2, 4), uintEl(0x42F3, 8), before,
                              docType, uintEl(0x4287, 4), uintEl(0x4285, 2)}));
}

struct DocTypeCase {
    const char* name;
    Bytes header;
    Bytes (*body)();
    bool toolTakes;           // mkvinfo lists the tracks and mkvextract extracts them
    const char* docTypeLine;  // the summary's line on the DocType; "" for none
};

void PrintTo(const DocTypeCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DocTypeCase> docTypeCases() {
    const Bytes unknownChildren = cat({strEl(0x4299, "??"), uintEl(0x42AA, 3)});
    return {
        {"Webm", header(strEl(id::kDocType, "webm")), referenceSegment, true, ""},
        {"Matroska", header(strEl(id::kDocType, "matroska")), referenceSegment, true, ""},
        // As fuzzers find them: "0000" among children no EBML header has.
        {"DocType0000AmongUnknownElements", header(strEl(id::kDocType, "0000"), unknownChildren), referenceSegment,
         true, "DocType: 0000 (read as Matroska)"},
        {"DocTypeMka", header(strEl(id::kDocType, "mka")), referenceSegment, true, "DocType: mka (read as Matroska)"},
        {"DocTypeEmpty", header(strEl(id::kDocType, "")), referenceSegment, true, "No DocType (read as Matroska)"},
        {"DocTypeMissing", header({}), referenceSegment, true, "No DocType (read as Matroska)"},
        // Another EBML kind: its header, then a body that is no Segment.
        {"AnotherKind", header(strEl(id::kDocType, "kodrafoo")), otherKindsBody, false, ""},
        {"DocType0000WithoutSegment", header(strEl(id::kDocType, "0000"), unknownChildren), otherKindsBody, false, ""},
        {"DocTypeMissingWithoutSegment", header({}), otherKindsBody, false, ""},
    };
}

// What a command printed (both streams) and its exit status; -1 when it didn't end normally.
struct ToolRun {
    std::string output;
    int status = -1;
};
ToolRun run(const std::string& command) {
    ToolRun result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> chunk{};
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// The tracks mkvinfo lists ("|  + Track number: N ...").
size_t mkvinfoTracks(const std::string& listing) {
    size_t count = 0;
    for (size_t at = listing.find("+ Track number: "); at != std::string::npos;
         at = listing.find("+ Track number: ", at + 1))
        ++count;
    return count;
}

class DocTypeTest : public ::testing::TestWithParam<DocTypeCase> {
protected:
    static void SetUpTestSuite() {
        s_folder = std::filesystem::temp_directory_path() / ("kodra-doc-types-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
    }
    static void TearDownTestSuite() {
        std::error_code error;
        std::filesystem::remove_all(s_folder, error);
    }
    static std::filesystem::path s_folder;
};
std::filesystem::path DocTypeTest::s_folder;

TEST_P(DocTypeTest, ReaderTakesWhatTheToolExtractsFrom) {
    const DocTypeCase& c = GetParam();
    const Bytes body = c.body();
    ASSERT_FALSE(body.empty()) << "no reference Segment";
    const std::filesystem::path folder = s_folder / c.name;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "in.webm").string();
    ASSERT_TRUE(writeBytes(path, cat({c.header, body})));

    const ToolRun info = run("mkvinfo '" + path + "'");
    const size_t toolTracks = mkvinfoTracks(info.output);
    const std::string first = (folder / "track0").string(), second = (folder / "track1").string();
    const ToolRun extract = run("mkvextract '" + path + "' tracks 0:'" + first + "' 1:'" + second + "'");
    std::error_code error;
    const bool extracted = extract.status == 0 && std::filesystem::file_size(first, error) > 0 &&
                           std::filesystem::file_size(second, error) > 0;
    ASSERT_EQ(toolTracks, c.toolTakes ? 2u : 0u) << info.output;
    ASSERT_EQ(extracted, c.toolTakes) << extract.output;
    if (!c.toolTakes) {
        EXPECT_EQ(extract.status, 2) << extract.output;
    }

    const InspectionResult result = inspectMatroska(path, NumberSeparators{}, nativePathStyle(), CuePoints::Skipped);
    ASSERT_EQ(result.valid, c.toolTakes);
    if (!c.toolTakes) return;
    const std::vector<std::string> summary = englishOf(result.summaryMessages);
    ASSERT_GE(summary.size(), 6u);
    EXPECT_EQ(summary[5], trackCountMessage(static_cast<int32_t>(toolTracks)).english());
    if (*c.docTypeLine == '\0') {
        EXPECT_EQ(summary.size(), 6u);
    } else {
        ASSERT_EQ(summary.size(), 7u);
        EXPECT_EQ(summary[6], c.docTypeLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, DocTypeTest, ::testing::ValuesIn(docTypeCases()),
                         [](const ::testing::TestParamInfo<DocTypeCase>& param) { return param.param.name; });

// The reference's own header is what the cases rebuild: ffmpeg's children, DocType "webm".
TEST(DocTypeTest, TheCasesRebuildTheReferenceHeader) {
    const Bytes& file = referenceFile();
    const Bytes rebuilt = cat({header(strEl(id::kDocType, "webm")), referenceSegment()});
    EXPECT_EQ(rebuilt, file);
}

}  // namespace
}  // namespace kodra::mtr::test
