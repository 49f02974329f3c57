#include "inspection/InspectionJson.h"

#include <cmath>
#include <cstring>

#include "planning/Selection.h"

namespace kodra {

namespace {

using json = nlohmann::ordered_json;

struct CodecName {
    const char* codecId;
    bool prefix;  // the identifier starts with codecId ("A_PCM/INT/LIT" under "A_PCM/")
    const char* name;
};

// mkvmerge's names, so that a script written against its -J reads ours alike.
constexpr CodecName kCodecNames[] = {
    {"V_MPEG4/ISO/AVC", false, "AVC/H.264/MPEG-4p10"},
    {"V_MPEGH/ISO/HEVC", false, "HEVC/H.265/MPEG-H"},
    {"V_MPEG4/ISO/", true, "MPEG-4p2"},
    {"V_MPEG1", false, "MPEG-1/2"},
    {"V_MPEG2", false, "MPEG-1/2"},
    {"V_VP8", false, "VP8"},
    {"V_VP9", false, "VP9"},
    {"V_AV1", false, "AV1"},
    {"V_THEORA", false, "Theora"},
    {"V_DIRAC", false, "Dirac"},
    {"V_PRORES", false, "ProRes"},
    {"V_UNCOMPRESSED", false, "Uncompressed"},
    {"V_REAL/", true, "RealVideo"},
    {"A_AAC", true, "AAC"},
    {"A_AC3", false, "AC-3"},
    {"A_EAC3", false, "E-AC-3"},
    {"A_DTS", true, "DTS"},
    {"A_TRUEHD", false, "TrueHD"},
    {"A_MLP", false, "MLP"},
    {"A_FLAC", false, "FLAC"},
    {"A_OPUS", false, "Opus"},
    {"A_VORBIS", false, "Vorbis"},
    {"A_MPEG/L3", false, "MP3"},
    {"A_MPEG/L2", false, "MP2"},
    {"A_MPEG/L1", false, "MP1"},
    {"A_PCM/", true, "PCM"},
    {"A_ALAC", false, "ALAC"},
    {"A_TTA1", false, "TTA"},
    {"A_WAVPACK4", false, "WavPack4"},
    {"A_REAL/", true, "RealAudio"},
    {"S_TEXT/UTF8", false, "SubRip/SRT"},
    {"S_TEXT/ASCII", false, "SubRip/SRT"},
    {"S_TEXT/SSA", false, "SubStationAlpha"},
    {"S_TEXT/ASS", false, "SubStationAlpha"},
    {"S_SSA", false, "SubStationAlpha"},
    {"S_ASS", false, "SubStationAlpha"},
    {"S_TEXT/WEBVTT", false, "WebVTT"},
    {"S_VOBSUB", false, "VobSub"},
    {"S_HDMV/PGS", false, "HDMV PGS"},
    {"S_HDMV/TEXTST", false, "HDMV TextST"},
    {"S_KATE", false, "Kate"},
};

// A text that may be absent: null, never an empty string that looks like a value.
json textOrNull(const std::string& text) {
    return text.empty() ? json(nullptr) : json(text);
}

json positiveOrNull(int64_t value) {
    return value > 0 ? json(value) : json(nullptr);
}

json trackJson(const TrackAnswers& t, const ContentItem& item) {
    json track;
    track["id"] = item.trackPosition;
    track["number"] = t.number;
    track["uid"] = t.uid;
    track["type"] = trackTypeWord(item.trackType);
    track["codec_id"] = t.codecId;
    track["codec"] = textOrNull(codecName(t.codecId));
    track["language"] = t.languageStored;
    track["language_bcp47"] = languageBcp47(t);
    track["name"] = textOrNull(t.name);
    track["flags"] = {{"enabled", t.enabledFlag != 0}, {"default", item.isDefault}, {"forced", item.isForced}};
    track["default_duration_ns"] = positiveOrNull(t.defaultDuration);
    track["video"] = nullptr;
    track["audio"] = nullptr;
    if (item.trackType == 1) {
        json frameRate = nullptr;
        if (t.defaultDuration > 0) frameRate = std::round(1e12 / static_cast<double>(t.defaultDuration)) / 1000.0;
        track["video"] = {{"pixel_width", positiveOrNull(t.pixelWidth)},
                          {"pixel_height", positiveOrNull(t.pixelHeight)},
                          {"frame_rate", frameRate}};
    } else if (item.trackType == 2) {
        track["audio"] = {{"sampling_frequency", t.samplingFrequency}, {"channels", t.channels}};
    }
    if (t.bitRateFlag == 1 || t.byteCount >= 0) {
        track["statistics"] = {
            {"bit_rate", t.bitRateFlag == 1 ? json(std::llround(static_cast<double>(t.bitRate))) : json(nullptr)},
            {"bytes", t.byteCount >= 0 ? json(t.byteCount) : json(nullptr)}};
    } else {
        track["statistics"] = nullptr;
    }
    track["label"] = item.label.english();
    return track;
}

json attachmentJson(const AttachmentAnswers& a, const ContentItem& item) {
    return {{"id", item.attachmentId},
            {"file_name", item.fileName},
            {"mime_type", item.mimeType},
            {"description", a.secondDetail ? textOrNull(*a.secondDetail) : json(nullptr)},
            {"size", item.size >= 0 ? json(item.size) : json(nullptr)},
            {"uid", a.fileUid},
            {"label", item.label.english()}};
}

}  // namespace

std::string codecName(const std::string& codecId) {
    for (const CodecName& row : kCodecNames) {
        const std::size_t length = std::strlen(row.codecId);
        if (row.prefix ? codecId.compare(0, length, row.codecId) == 0 : codecId == row.codecId) return row.name;
    }
    return {};
}

std::string languageBcp47(const TrackAnswers& track) {
    if (!track.languageBcp47.empty()) return track.languageBcp47;
    return languageTwoLetter(track.languageStored);
}

json fileJson(const std::string& name, const MatroskaAnswers& answers, const InspectionResult& inspection,
              PathStyle style) {
    json file;
    file["schema"] = kInspectionSchema;
    file["file"] = name;
    file["file_name"] = fileNamePart(name, style);
    file["container"] = {{"doc_type", answers.docType},
                         {"muxing_application", answers.muxingApp},
                         {"writing_application", answers.writingApp},
                         {"duration_ns", positiveOrNull(answers.durationNs)},
                         {"timestamp_scale", answers.timeScale},
                         {"file_size", answers.fileSize},
                         {"cut_short", !inspection.cutShortMessage.empty()}};
    json tracks = json::array();
    json attachments = json::array();
    std::size_t trackIndex = 0;
    std::size_t attachmentIndex = 0;
    for (const ContentItem& item : inspection.items) {
        if (item.kind == ItemKind::Track && trackIndex < answers.tracks.size())
            tracks.push_back(trackJson(answers.tracks[trackIndex++], item));
        else if (item.kind == ItemKind::Attachment && attachmentIndex < answers.attachments.size())
            attachments.push_back(attachmentJson(answers.attachments[attachmentIndex++], item));
    }
    file["tracks"] = std::move(tracks);
    file["attachments"] = std::move(attachments);
    file["chapters"] = inspection.hasChapters ? json{{"entries", answers.chapterIndicator}} : json(nullptr);
    file["tags"] = inspection.hasTags ? json{{"count", answers.tagCount}} : json(nullptr);
    bool cueSheet = false;
    for (const ContentItem& item : listedItems(inspection, name, style)) cueSheet |= item.kind == ItemKind::Cuesheet;
    file["cue_sheet"] = cueSheet;
    file["error"] = nullptr;
    return file;
}

json errorJson(const std::string& name, const std::string& kind, const std::string& message, PathStyle style) {
    return {{"schema", kInspectionSchema},
            {"file", name},
            {"file_name", fileNamePart(name, style)},
            {"error", {{"kind", kind}, {"message", message}}}};
}

void addCommands(json& file, const FileJob& job) {
    json outputs = json::array();
    for (const PlannedOutput& output : job.outputs) outputs.push_back(output.path);
    json lacking = json::array();
    for (const Message& message : job.lackingMessages) lacking.push_back(message.english());
    file["commands"] = {{"runs", job.runs}, {"outputs", std::move(outputs)}, {"lacking", std::move(lacking)}};
}

std::string jsonText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string documentText(const std::vector<json>& files) {
    std::string text = "[";
    for (std::size_t i = 0; i < files.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += jsonText(files[i]);
    }
    text += "\n]\n";
    return text;
}

}  // namespace kodra
