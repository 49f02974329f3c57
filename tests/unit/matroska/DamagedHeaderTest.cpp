// Damaged EBML headers in front of the Segment of a real mkvmerge file (tests/data/languages_bcp47.mkv), each
// written to a file and read twice: by the real mkvmerge -J and by the inspection over the reader. Where the
// tool reads the file, the inspection must open it too and agree with the tool on the summary lines (muxing
// and writing application, duration, number of tracks) and on every track (type, codec, language, name,
// flags); where the tool refuses it, the reader must refuse it too. Each case also states which of the two
// the tool does, so that a tool that reads these headers otherwise shows as such.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "Bracketed.h"
#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "Inspect.h"
#include "Json.h"
#include "ReaderInternal.h"
#include "content/Formats.h"
#include "inspection/Inspection.h"

namespace kodra::mtr::test {
namespace {

constexpr uint32_t kEbmlVersion = 0x4286;
constexpr uint32_t kEbmlReadVersion = 0x42F7;
constexpr uint32_t kEbmlMaxIdLength = 0x42F2;
constexpr uint32_t kEbmlMaxSizeLength = 0x42F3;
constexpr uint32_t kDocTypeVersion = 0x4287;
constexpr uint32_t kDocTypeReadVersion = 0x4285;
constexpr uint32_t kUnknownHeaderChild = 0x4299;  // no element of the EBML header has this ID

// The header children mkvmerge writes, in its order; a case changes one or two.
struct HeaderChildren {
    Bytes version = uintEl(kEbmlVersion, 1);
    Bytes readVersion = uintEl(kEbmlReadVersion, 1);
    Bytes maxIdLength = uintEl(kEbmlMaxIdLength, 4);
    Bytes maxSizeLength = uintEl(kEbmlMaxSizeLength, 8);
    Bytes docType = strEl(id::kDocType, "matroska");
    Bytes docTypeVersion = uintEl(kDocTypeVersion, 4);
    Bytes docTypeReadVersion = uintEl(kDocTypeReadVersion, 2);

    Bytes all() const {
        return cat({version, readVersion, maxIdLength, maxSizeLength, docType, docTypeVersion, docTypeReadVersion});
    }
};

template <class Change>
Bytes header(Change change) {
    HeaderChildren children;
    change(children);
    return el(id::kEbml, children.all());
}
Bytes header() {
    return header([](HeaderChildren&) {});
}

// A size of 9 octets: a first byte of 0x00, then the 8-octet form of n. No EBML reader of 8-octet sizes
// can read it.
Bytes nineOctetSize(uint64_t n) {
    Bytes out{0x00};
    appendSize(out, n, 8);
    return out;
}
// Header bytes as given, then the text.
Bytes withText(const Bytes& head, const std::string& text) {
    return cat({head, Bytes(text.begin(), text.end())});
}
// The DocType (by default "matroska") with the size bytes given.
Bytes docTypeSized(const Bytes& size, const std::string& text = "matroska") {
    return withText(cat({Bytes{0x42, 0x82}, size}), text);
}

uint32_t crc32(const Bytes& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
// A CRC-32 element over bytes (little-endian, as the format stores it); wrong: its complement.
Bytes crcElement(const Bytes& over, bool wrong = false) {
    const uint32_t value = wrong ? ~crc32(over) : crc32(over);
    return el(id::kCrc32, Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

const Bytes& referenceFile() {
    static const Bytes bytes = readBytes(fixturePath("languages_bcp47.mkv"));
    return bytes;
}
// The reference file from its Segment on: its EBML header is 1A 45 DF A3 and a one-octet size.
Bytes referenceSegment() {
    const Bytes& file = referenceFile();
    if (file.size() < 5 || (file[4] & 0x80) == 0) return {};
    return Bytes(file.begin() + 5 + (file[4] & 0x7F), file.end());
}
// The Segment with the first FlagDefault of 0 (track 2's, 88 81 00) set to 2: a boolean out of range.
Bytes segmentWithInvalidBoolean() {
    Bytes segment = referenceSegment();
    const Bytes flag{0x88, 0x81, 0x00};
    const auto at = std::search(segment.begin(), segment.end(), flag.begin(), flag.end());
    if (at != segment.end()) at[2] = 0x02;
    return segment;
}

struct DamagedCase {
    const char* name;
    Bytes header;    // all that stands before the Segment
    bool toolReads;  // mkvmerge -J lists the file's tracks (else it says it can't read the headers)
    Bytes (*segment)() = referenceSegment;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DamagedCase> damagedCases() {
    const Bytes children = HeaderChildren().all();
    return {
        {"Reference", header(), true},
        // Versions out of range.
        {"EbmlVersion2", header([](HeaderChildren& c) { c.version = uintEl(kEbmlVersion, 2); }), true},
        {"EbmlReadVersion2", header([](HeaderChildren& c) { c.readVersion = uintEl(kEbmlReadVersion, 2); }), true},
        {"DocTypeVersion99", header([](HeaderChildren& c) { c.docTypeVersion = uintEl(kDocTypeVersion, 99); }), true},
        {"DocTypeReadVersionAboveItsVersion", header([](HeaderChildren& c) {
             c.docTypeVersion = uintEl(kDocTypeVersion, 1);
             c.docTypeReadVersion = uintEl(kDocTypeReadVersion, 4);
         }),
         true},
        {"MaxIdLength8", header([](HeaderChildren& c) { c.maxIdLength = uintEl(kEbmlMaxIdLength, 8); }), true},
        // CRC-32 elements: right, wrong, out of place, twice.
        {"Crc32First", el(id::kEbml, cat({crcElement(children), children})), true},
        {"Crc32Wrong", el(id::kEbml, cat({crcElement(children, true), children})), true},
        {"Crc32Last", el(id::kEbml, cat({children, crcElement(children)})), true},
        {"Crc32Twice", el(id::kEbml, cat({crcElement(children), crcElement(children), children})), true},
        // IDs in a longer form than theirs: other IDs to a reader (the DocType then is absent: "matroska").
        {"InefficientDocTypeId", header([](HeaderChildren& c) {
             c.docType = withText(Bytes{0x20, 0x42, 0x82, 0x88}, "matroska");
         }),
         true},
        {"InefficientVersionId", header([](HeaderChildren& c) {
             c.version = Bytes{0x20, 0x42, 0x86, 0x81, 0x01};
         }),
         true},
        // A boolean of 2 (track 2's FlagDefault): both read it as set.
        {"InvalidBoolean", header(), true, segmentWithInvalidBoolean},
        // Unknown elements and Void.
        {"UnknownElementLast", el(id::kEbml, cat({children, strEl(kUnknownHeaderChild, "hello")})), true},
        {"UnknownElementFirst", el(id::kEbml, cat({strEl(kUnknownHeaderChild, "hello"), children})), true},
        {"VoidInHeader", el(id::kEbml, cat({el(id::kVoid, Bytes(4, 0)), children})), true},
        {"DocTypeMissing", header([](HeaderChildren& c) { c.docType.clear(); }), true},
        {"DocTypePaddedWithZeros",
         header([](HeaderChildren& c) { c.docType = docTypeSized(Bytes{0x8A}, std::string("matroska\0\0", 10)); }),
         true},
        // Sizes wider than they need to be, or than the header allows (EBMLMaxSizeLength 4, and the
        // header's own size and the Segment's in 8 octets).
        {"DocTypeSizeIn8Octets", header([](HeaderChildren& c) {
             c.docType = docTypeSized(Bytes{1, 0, 0, 0, 0, 0, 0, 8});
         }),
         true},
        {"SizesWiderThanMaxSizeLength",
         [] {
             HeaderChildren c;
             c.maxSizeLength = uintEl(kEbmlMaxSizeLength, 4);
             return elDeclared(id::kEbml, c.all().size(), c.all(), 8);
         }(),
         true},
        // Header children the reader can't read: the header's parse ends there, the Segment is found at the
        // header's declared end.
        {"DocTypeSizeIn9Octets", header([](HeaderChildren& c) { c.docType = docTypeSized(nineOctetSize(8)); }), true},
        {"DocTypeOfUnknownSize", header([](HeaderChildren& c) { c.docType = docTypeSized(Bytes{0xFF}); }), true},
        {"DocTypeOfUnknownSizeIn8Octets", header([](HeaderChildren& c) {
             c.docType = docTypeSized(Bytes{1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         }),
         true},
        {"WebmDocTypeSizeIn9Octets",
         header([](HeaderChildren& c) { c.docType = docTypeSized(nineOctetSize(4), "webm"); }), true},
        {"DocTypeOverflowsTheHeader", header([](HeaderChildren& c) { c.docType = docTypeSized(Bytes{0x80 | 100}); }),
         true},
        {"VersionSizeIn9OctetsBeforeTheDocType", header([](HeaderChildren& c) {
             c.version = cat({Bytes{0x42, 0x86}, nineOctetSize(1), Bytes{1}});
         }),
         true},
        // The header's own size unreadable: where the Segment starts is not known; the tool refuses too.
        {"HeaderOfUnknownSize", cat({Bytes{0x1A, 0x45, 0xDF, 0xA3, 0xFF}, children}), false},
        {"HeaderSizeIn9Octets", cat({Bytes{0x1A, 0x45, 0xDF, 0xA3}, nineOctetSize(children.size()), children}), false},
    };
}

struct ToolAnswer {
    bool reads = false;
    std::optional<Json> json;
    std::string output;
};

// mkvmerge -J on path: it reads the file when it recognises and supports it and reports no error.
ToolAnswer identify(const std::string& path) {
    ToolAnswer answer;
    const std::string command = "mkvmerge -J '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return answer;
    std::array<char, 4096> chunk{};
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) answer.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    answer.json = parseJson(answer.output);
    if (!answer.json || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return answer;
    const Json& container = (*answer.json)["container"];
    answer.reads =
        container["recognized"].boolean && container["supported"].boolean && (*answer.json)["errors"].items.empty();
    return answer;
}

int64_t trackTypeOf(const std::string& word) {
    return word == "video" ? 1 : word == "audio" ? 2 : word == "subtitles" ? 17 : 0;
}

class DamagedHeaderTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    static void SetUpTestSuite() {
        s_folder = std::filesystem::temp_directory_path() / ("kodra-damaged-headers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
    }
    static void TearDownTestSuite() {
        std::error_code error;
        std::filesystem::remove_all(s_folder, error);
    }
    static std::filesystem::path s_folder;
};
std::filesystem::path DamagedHeaderTest::s_folder;

TEST_P(DamagedHeaderTest, ReaderAgreesWithMkvmerge) {
    const DamagedCase& c = GetParam();
    const Bytes segment = c.segment();
    ASSERT_FALSE(segment.empty()) << "no reference Segment";
    const Bytes bytes = cat({c.header, segment});
    const std::string path = (s_folder / (std::string(c.name) + ".mkv")).string();
    ASSERT_TRUE(writeBytes(path, bytes));
    const ToolAnswer tool = identify(path);
    ASSERT_TRUE(tool.json.has_value()) << "mkvmerge -J printed no JSON:\n" << tool.output;
    ASSERT_EQ(tool.reads, c.toolReads) << tool.output;

    const InspectionResult result = inspectMatroska(path, NumberSeparators{}, nativePathStyle(), CuePoints::Skipped);
    ASSERT_EQ(result.valid, tool.reads);
    if (!tool.reads) return;

    const Json& properties = (*tool.json)["container"]["properties"];
    const std::vector<Json>& tracks = (*tool.json)["tracks"].items;
    ASSERT_EQ(tracks.size(), 5u) << "the reference's tracks";
    const std::vector<std::string> summary = englishOf(result.summaryMessages);
    ASSERT_GE(summary.size(), 6u);
    EXPECT_EQ(summary[2], "Muxing App found: " + properties["muxing_application"].text);
    EXPECT_EQ(summary[3], "Writing App found: " + properties["writing_application"].text);
    const auto seconds = static_cast<int32_t>(properties["duration"].number / 1e9);
    EXPECT_EQ(summary[4], "File Duration: " + FormatDuration(seconds));
    EXPECT_EQ(summary[5], trackCountMessage(static_cast<int32_t>(tracks.size())).english());

    std::vector<ContentItem> items;
    for (const ContentItem& item : result.items)
        if (item.kind == ItemKind::Track) items.push_back(item);
    ASSERT_EQ(items.size(), tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i + 1));
        const Json& track = tracks[i]["properties"];
        EXPECT_EQ(items[i].trackType, trackTypeOf(tracks[i]["type"].text));
        EXPECT_EQ(items[i].codecId, track["codec_id"].text);
        EXPECT_EQ(items[i].language,
                  track.find("language_ietf") ? track["language_ietf"].text : track["language"].text);
        EXPECT_EQ(items[i].name, track["track_name"].text);
        EXPECT_EQ(items[i].isDefault, track["default_track"].boolean);
        EXPECT_EQ(items[i].isForced, track["forced_track"].boolean);
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedHeaderTest, ::testing::ValuesIn(damagedCases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.name; });

// The damage of InvalidBoolean lands on track 2's flag, which the undamaged file leaves unset.
TEST(DamagedHeaderTest, TheInvalidBooleanIsTrackTwosDefaultFlag) {
    const Bytes reference = referenceSegment();
    const Bytes damaged = segmentWithInvalidBoolean();
    ASSERT_EQ(reference.size(), damaged.size());
    ASSERT_NE(reference, damaged);
    const auto inspectBytes = [](const Bytes& segment) {
        const Bytes file = cat({header(), segment});
        TMtrHandle handle = openMemory(file.data(), file.size());
        return inspect(handle);
    };
    const Answers before = inspectBytes(reference);
    const Answers after = inspectBytes(damaged);
    ASSERT_EQ(before.trackCount, 5);
    ASSERT_EQ(after.trackCount, 5);
    EXPECT_EQ(before.tracks[1].defaultFlag, 0);
    EXPECT_EQ(after.tracks[1].defaultFlag, 1);
}

}  // namespace
}  // namespace kodra::mtr::test
