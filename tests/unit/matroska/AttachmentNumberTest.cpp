// The attachment identifiers against the real mkvextract, which takes them as `attachments ID:PATH`. Each
// layout is written to a file and opened by the reader; every attachment the reader lists is extracted by
// mkvextract with the reader's identifier and must give exactly that attachment's bytes (each crafted
// attachment holds its own name as its bytes), and the identifier after the last must be one mkvextract
// has no attachment for, so the two count alike. The files kept in tests/data (the fixtures and the
// crafted inputs) are checked the same way, by their sizes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "Inspect.h"

namespace kodra::mtr::test {
namespace {

namespace fs = std::filesystem;

// An AttachedFile as mkvmerge writes one: name, MIME type, data; a part left out when not wanted.
struct Attached {
    std::string name;
    bool data = true;
    std::string mime = "text/plain";
    bool withMime = true;
};
Bytes attached(const Attached& a) {
    Bytes children = strEl(id::kFileName, a.name);
    if (a.withMime) children = cat({children, strEl(id::kFileMimeType, a.mime)});
    if (a.data) children = cat({children, el(id::kFileData, Bytes(a.name.begin(), a.name.end()))});
    return el(id::kAttachedFile, children);
}
Bytes attachments(std::initializer_list<Attached> files) {
    Bytes children;
    for (const Attached& a : files) children = cat({children, attached(a)});
    return el(id::kAttachments, children);
}
Attached noData(const std::string& name) {
    return {name, false};
}

const Bytes kFront = cat({el(id::kInfo, {strEl(id::kMuxingApp, "m"), strEl(id::kWritingApp, "w")}),
                          el(id::kTracks, {el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackType, 1),
                                                                strEl(id::kCodecId, "V_TEST")})})});
const Bytes kCluster = el(id::kCluster, Bytes{0xE7, 0x81, 0x00});  // a Timestamp of 0

Bytes seekEntry(uint32_t target, uint64_t position) {
    Bytes targetId;
    appendId(targetId, target);
    return el(id::kSeek, {el(id::kSeekId, targetId), uintEl(id::kSeekPosition, position, 8)});
}

// Two Attachments elements after the Clusters, which the SeekHead names later one first.
Bytes indexedOutOfFileOrder() {
    const Bytes x = attachments({{"x.txt"}});
    const Bytes y = attachments({{"y.txt"}, {"z.txt"}});
    const size_t seekHeadSize =
        el(id::kSeekHead, {seekEntry(id::kAttachments, 0), seekEntry(id::kAttachments, 0)}).size();
    const uint64_t xAt = seekHeadSize + kFront.size() + kCluster.size();
    const uint64_t yAt = xAt + x.size() + kCluster.size();
    return cat({el(id::kSeekHead, {seekEntry(id::kAttachments, yAt), seekEntry(id::kAttachments, xAt)}), kFront,
                kCluster, x, kCluster, y});
}

struct Layout {
    const char* name;
    Bytes segment;  // the Segment's children
};

void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.name;
}

std::vector<Layout> layouts() {
    return {
        {"EmptyFirst", cat({kFront, attachments({noData("empty"), {"a.txt"}, {"b.txt"}})})},
        {"EmptyInTheMiddle", cat({kFront, attachments({{"a.txt"}, noData("empty"), {"b.txt"}})})},
        {"EmptyLast", cat({kFront, attachments({{"a.txt"}, {"b.txt"}, noData("empty")})})},
        {"TwoAttachmentsElements", cat({kFront, attachments({{"a.txt"}}), attachments({{"b.txt"}, {"c.txt"}})})},
        {"EmptyOnesInTwoElements", cat({kFront, attachments({noData("empty1"), {"a.txt"}}),
                                        attachments({{"b.txt"}, noData("empty2"), {"c.txt"}, noData("empty3")})})},
        {"SecondElementAfterTheClusters",
         cat({kFront, attachments({{"a.txt"}}), kCluster, kCluster, attachments({{"b.txt"}})})},
        {"IndexedOutOfFileOrder", indexedOutOfFileOrder()},
        {"NoMimeType", cat({kFront, attachments({{"a.txt", true, "", false}, {"b.txt"}})})},
        {"EmptyMimeType", cat({kFront, attachments({{"a.txt", true, ""}, {"b.txt"}})})},
        {"EmptyData", cat({kFront, attachments({{""}, {"b.txt"}})})},
        {"FileDataOverflows",
         cat({kFront, el(id::kAttachments,
                         {el(id::kAttachedFile, {strEl(id::kFileName, "over"), strEl(id::kFileMimeType, "x/y"),
                                                 elDeclared(id::kFileData, 1000, Bytes(3, 1))}),
                          attached({"b.txt"})})})},
        {"AfterAnElementOfUnknownSize",
         cat({kFront, attachments({{"a.txt"}}), elUnknown(id::kTags, el(id::kTag, {el(id::kTargets, Bytes{})})),
              attachments({{"b.txt"}})})},
    };
}

// mkvextract FILE attachments ID:OUT..., quietly; its exit status (-1 when it didn't exit).
int extract(const fs::path& file, const std::vector<std::pair<int64_t, fs::path>>& outputs) {
    std::string command = "mkvextract '" + file.string() + "' attachments";
    for (const auto& [uid, path] : outputs) command += " " + std::to_string(uid) + ":'" + path.string() + "'";
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AttachmentNumberTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = fs::temp_directory_path() / ("kodra-attachment-numbers-" + std::to_string(::getpid()));
        fs::create_directories(s_folder);
    }
    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(s_folder, error);
    }
    void SetUp() override {
        ASSERT_EQ(std::system("mkvextract --version >/dev/null 2>&1"), 0) << "mkvextract is needed";
    }

    // The reader's attachments of file, each extracted by mkvextract with its identifier; the identifier
    // after the last must give nothing. Returns the reader's answers and what mkvextract wrote for each.
    static std::vector<Bytes> extractEach(const fs::path& file, Answers& answers) {
        TMtrHandle handle = 0;
        mtrOpenRead(file.string().c_str(), &handle);
        EXPECT_NE(handle, 0u) << file;
        answers = inspect(handle);
        const fs::path out = s_folder / (file.filename().string() + ".out");
        fs::remove_all(out);
        fs::create_directories(out);
        std::vector<std::pair<int64_t, fs::path>> outputs;
        for (const AttachmentAnswers& a : answers.attachments)
            outputs.emplace_back(a.uid, out / std::to_string(outputs.size()));
        std::vector<Bytes> extracted;
        if (!outputs.empty()) {
            EXPECT_EQ(extract(file, outputs), 0) << "mkvextract refused an identifier of the reader's";
            for (const auto& output : outputs) extracted.push_back(readBytes(output.second));
        }
        const fs::path past = out / "past";
        EXPECT_NE(extract(file, {{answers.attachmentCount + 1, past}}), 0)
            << "mkvextract has more attachments than the reader's " << answers.attachmentCount;
        EXPECT_FALSE(fs::exists(past));
        return extracted;
    }

    static fs::path s_folder;
};
fs::path AttachmentNumberTest::s_folder;

class AttachmentLayoutTest : public AttachmentNumberTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(AttachmentLayoutTest, EachIdentifierGivesItsOwnBytes) {
    const Layout& layout = GetParam();
    const fs::path file = s_folder / (std::string(layout.name) + ".mkv");
    ASSERT_TRUE(writeBytes(file, cat({ebmlHeader(), el(id::kSegment, layout.segment)})));
    Answers answers;
    const std::vector<Bytes> extracted = extractEach(file, answers);
    ASSERT_EQ(extracted.size(), answers.attachments.size());
    for (size_t i = 0; i < extracted.size(); ++i) {
        const AttachmentAnswers& a = answers.attachments[i];
        SCOPED_TRACE("attachment " + std::to_string(a.uid) + " " + a.fileName.value_or("(no name)"));
        ASSERT_TRUE(a.fileName.has_value());
        EXPECT_EQ(std::string(extracted[i].begin(), extracted[i].end()), *a.fileName);
        EXPECT_EQ(a.dataSize, static_cast<int64_t>(extracted[i].size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AttachmentLayoutTest, ::testing::ValuesIn(layouts()),
                         [](const ::testing::TestParamInfo<Layout>& param) { return param.param.name; });

// The kept files that the reader opens: the same count as mkvextract's, and of each attachment the size the
// reader gives it.
TEST_F(AttachmentNumberTest, KeptFilesCountAndSizeAlike) {
    std::vector<fs::path> files;
    for (const char* folder : {"", "/invalid"}) {
        for (const auto& entry : fs::directory_iterator(std::string(KODRA_TEST_DATA) + folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".mkv" || extension == ".mka")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    size_t withAttachments = 0;
    for (const fs::path& file : files) {
        TMtrHandle probe = 0;
        mtrOpenRead(file.string().c_str(), &probe);
        if (probe == 0) continue;  // not Matroska to the reader: nothing listed
        mtrClose(&probe);
        SCOPED_TRACE(file.filename().string());
        Answers answers;
        const std::vector<Bytes> extracted = extractEach(file, answers);
        ASSERT_EQ(extracted.size(), answers.attachments.size());
        for (size_t i = 0; i < extracted.size(); ++i)
            EXPECT_EQ(answers.attachments[i].dataSize, static_cast<int64_t>(extracted[i].size())) << i;
        if (!extracted.empty()) ++withAttachments;
    }
    EXPECT_GE(withAttachments, 4u) << "the fixtures and crafted inputs with attachments";
}

}  // namespace
}  // namespace kodra::mtr::test
