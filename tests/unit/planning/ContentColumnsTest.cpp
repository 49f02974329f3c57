#include "planning/ContentColumns.h"

#include <gtest/gtest.h>

#include "planning/JobPlanner.h"

using namespace kodra;

namespace {

ContentItem track(const std::string& codec, int64_t type, const std::string& language = "eng") {
    ContentItem item;
    item.kind = ItemKind::Track;
    item.codecId = codec;
    item.trackType = type;
    item.language = language;
    return item;
}

}  // namespace

TEST(CodecName, KnownIdentifiersAndTheRest) {
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"V_MPEG4/ISO/AVC", "AVC/H.264"},
        {"V_MPEGH/ISO/HEVC", "HEVC/H.265"},
        {"V_AV1", "AV1"},
        {"V_VP9", "VP9"},
        {"V_MPEG2", "MPEG-2 Video"},
        {"V_MS/VFW/FOURCC", "Video for Windows"},
        {"V_REAL/RV40", "RealVideo"},
        {"A_AC3", "AC-3"},
        {"A_EAC3", "E-AC-3"},
        {"A_AAC", "AAC"},
        {"A_AAC/MPEG4/LC/SBR", "AAC"},
        {"A_DTS/LOSSLESS", "DTS-HD Master Audio"},
        {"A_TRUEHD", "TrueHD"},
        {"A_FLAC", "FLAC"},
        {"A_OPUS", "Opus"},
        {"A_MPEG/L3", "MP3"},
        {"A_PCM/INT/LIT", "PCM"},
        {"S_TEXT/UTF8", "SubRip"},
        {"S_TEXT/ASS", "ASS"},
        {"S_TEXT/WEBVTT", "WebVTT"},
        {"S_VOBSUB", "VobSub"},
        {"S_HDMV/PGS", "PGS"},
        // Unknown identifiers, near misses and the empty one stay as the file gives them.
        {"V_NEWCODEC", "V_NEWCODEC"},
        {"a_ac3", "a_ac3"},
        {"A_AC3X", "A_AC3X"},
        {"A_AAC2", "A_AAC2"},
        {"S_TEXT/UTF8 ", "S_TEXT/UTF8 "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(codecName(c.id), c.name) << c.id;
}

TEST(ContentColumns, EachKindOfItem) {
    NumberSeparators separators{".", ","};
    ContentItem audio = track("A_AC3", 2, "de-CH");
    audio.name = "Kommentar";
    audio.isDefault = true;
    audio.samplingFrequency = 48000;
    audio.channels = 6;
    audio.byteCount = 123456;
    ContentItem forcedSubs = track("S_TEXT/UTF8", 17, "ger");
    forcedSubs.isForced = true;
    ContentItem both = track("S_HDMV/PGS", 17, "und");
    both.isDefault = both.isForced = true;
    ContentItem video = track("V_MPEG4/ISO/AVC", 1);
    video.byteCount = 0;  // statistics that say the track is empty: a size all the same
    ContentItem attachment;
    attachment.kind = ItemKind::Attachment;
    attachment.fileName = "cover.png";
    attachment.mimeType = "image/png";
    attachment.size = 2048;
    ContentItem silent = track("A_OPUS", 2);  // no channels known
    const auto picture = [](int64_t width, int64_t height, int64_t frameNs) {
        ContentItem item = track("V_MPEGH/ISO/HEVC", 1, "und");
        item.pixelWidth = width;
        item.pixelHeight = height;
        item.frameDuration = frameNs;
        return item;
    };
    const struct {
        ContentItem item;
        std::string type, codec, language, name, flags, details;
        int64_t size;
    } cases[] = {
        {audio, "audio", "AC-3", "de-CH", "Kommentar", "default", "48.000 Hz, 6 ch", 123456},
        {forcedSubs, "subtitles", "SubRip", "ger", "", "forced", "", -1},
        {both, "subtitles", "PGS", "und", "", "default, forced", "", -1},
        {video, "video", "AVC/H.264", "eng", "", "", "", 0},
        {track("D_WEBVTT/METADATA", 33), "other", "D_WEBVTT/METADATA", "eng", "", "", "", -1},
        {silent, "audio", "Opus", "eng", "", "", "", -1},
        {picture(1920, 1080, 41708333), "video", "HEVC/H.265", "und", "", "", "1920 x 1080, 23,976 fps", -1},
        {picture(720, 576, 40000000), "video", "HEVC/H.265", "und", "", "", "720 x 576, 25 fps", -1},
        {picture(1280, 720, 33366667), "video", "HEVC/H.265", "und", "", "", "1280 x 720, 29,97 fps", -1},
        {picture(3840, 2160, 16683333), "video", "HEVC/H.265", "und", "", "", "3840 x 2160, 59,94 fps", -1},
        {picture(1920, 1080, 0), "video", "HEVC/H.265", "und", "", "", "1920 x 1080", -1},
        {picture(0, 1080, 40000000), "video", "HEVC/H.265", "und", "", "", "", -1},  // no width: no size
        {attachment, "attachment", "image/png", "", "cover.png", "", "", 2048},
        {kindItem(ItemKind::Chapters), "chapters", "", "", "", "", "", -1},
        {kindItem(ItemKind::Cuesheet), "cue sheet", "", "", "", "", "", -1},
        {kindItem(ItemKind::Tags), "tags", "", "", "", "", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.label.english());
        const ContentColumns columns = contentColumns(c.item, separators);
        EXPECT_EQ(columns.type.english(), c.type);
        EXPECT_EQ(columns.codec, c.codec);
        EXPECT_EQ(columns.language, c.language);
        EXPECT_EQ(columns.name, c.name);
        EXPECT_EQ(columns.flags.english(), c.flags);
        EXPECT_EQ(columns.details.english(), c.details);
        EXPECT_EQ(columns.size, c.size);
    }
}

TEST(OutputNameList, FirstNamesThenHowManyMore) {
    JobPlan plan;
    for (const char* input : {"/v/a.mkv", "/v/b.mkv"}) {
        FileJob file;
        file.input = input;
        for (const char* name : {"x.ac3", "y.srt"}) {
            PlannedOutput output;
            output.path = std::string("/out/") + input[3] + "_" + name;
            file.outputs.push_back(output);
        }
        plan.files.push_back(file);
    }
    plan.files.insert(plan.files.begin() + 1, FileJob{});  // a file with nothing of the selection
    const struct {
        std::size_t limit;
        std::vector<std::string> names;
        std::size_t more;
    } cases[] = {
        {200, {"a_x.ac3", "a_y.srt", "b_x.ac3", "b_y.srt"}, 0},
        {4, {"a_x.ac3", "a_y.srt", "b_x.ac3", "b_y.srt"}, 0},
        {3, {"a_x.ac3", "a_y.srt", "b_x.ac3"}, 1},
        {0, {}, 4},
    };
    for (const auto& c : cases) {
        const OutputNameList list = outputNameList(plan, c.limit, PathStyle::Posix);
        EXPECT_EQ(list.names, c.names) << c.limit;
        EXPECT_EQ(list.more, c.more) << c.limit;
    }
    EXPECT_EQ(moreNamesMessage(1).english(), "and 1 more");
    EXPECT_EQ(moreNamesMessage(12).english(), "and 12 more");
}
