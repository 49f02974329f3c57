#include "inspection/InspectionJson.h"

#include <cmath>
#include <cstring>

#include "planning/Selection.h"

namespace kodra {

namespace {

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

void textOrNull(JsonWriter& json, const char* key, const std::string& text) {
    json.key(key);
    if (text.empty())
        json.null();
    else
        json.text(text);
}

void positiveOrNull(JsonWriter& json, const char* key, int64_t value) {
    json.key(key);
    if (value > 0)
        json.number(value);
    else
        json.null();
}

void field(JsonWriter& json, const char* key, const std::string& value) {
    json.key(key);
    json.text(value);
}
void field(JsonWriter& json, const char* key, int64_t value) {
    json.key(key);
    json.number(value);
}
void field(JsonWriter& json, const char* key, bool value) {
    json.key(key);
    json.boolean(value);
}

void writeTrack(JsonWriter& json, const TrackAnswers& t, const ContentItem& item) {
    json.beginObject();
    field(json, "id", int64_t{item.trackPosition});
    field(json, "number", t.number);
    json.key("uid");
    json.number(t.uid);
    field(json, "type", std::string(trackTypeWord(item.trackType)));
    field(json, "codec_id", t.codecId);
    textOrNull(json, "codec", codecName(t.codecId));
    field(json, "language", t.languageStored);
    field(json, "language_bcp47", languageBcp47(t));
    textOrNull(json, "name", t.name);
    json.key("flags");
    json.beginObject();
    field(json, "enabled", t.enabledFlag != 0);
    field(json, "default", item.isDefault);
    field(json, "forced", item.isForced);
    json.endObject();
    positiveOrNull(json, "default_duration_ns", t.defaultDuration);
    json.key("video");
    if (item.trackType == 1) {
        json.beginObject();
        positiveOrNull(json, "pixel_width", t.pixelWidth);
        positiveOrNull(json, "pixel_height", t.pixelHeight);
        json.key("frame_rate");
        if (t.defaultDuration > 0)
            json.number(std::round(1e12 / static_cast<double>(t.defaultDuration)) / 1000.0);
        else
            json.null();
        json.endObject();
    } else {
        json.null();
    }
    json.key("audio");
    if (item.trackType == 2) {
        json.beginObject();
        json.key("sampling_frequency");
        json.number(static_cast<double>(t.samplingFrequency));
        field(json, "channels", t.channels);
        json.endObject();
    } else {
        json.null();
    }
    json.key("statistics");
    if (t.bitRateFlag == 1 || t.byteCount >= 0) {
        json.beginObject();
        json.key("bit_rate");
        if (t.bitRateFlag == 1 && std::isfinite(t.bitRate) && t.bitRate >= 0)
            json.number(static_cast<int64_t>(std::llround(static_cast<double>(t.bitRate))));
        else
            json.null();
        json.key("bytes");
        if (t.byteCount >= 0)
            json.number(t.byteCount);
        else
            json.null();
        json.endObject();
    } else {
        json.null();
    }
    field(json, "label", item.label.english());
    json.endObject();
}

void writeAttachment(JsonWriter& json, const AttachmentAnswers& a, const ContentItem& item) {
    json.beginObject();
    field(json, "id", item.attachmentId);
    field(json, "file_name", item.fileName);
    field(json, "mime_type", item.mimeType);
    textOrNull(json, "description", a.secondDetail.value_or(""));
    json.key("size");
    if (item.size >= 0)
        json.number(item.size);
    else
        json.null();
    json.key("uid");
    json.number(a.fileUid);
    field(json, "label", item.label.english());
    json.endObject();
}

void writeCommands(JsonWriter& json, const FileJob& job) {
    json.key("commands");
    json.beginObject();
    json.key("runs");
    json.texts(job.runs);
    json.key("outputs");
    json.beginArray();
    for (const PlannedOutput& output : job.outputs) json.text(output.path);
    json.endArray();
    json.key("lacking");
    json.beginArray();
    for (const Message& message : job.lackingMessages) json.text(message.english());
    json.endArray();
    json.endObject();
}

void writeHead(JsonWriter& json, const std::string& name, PathStyle style) {
    field(json, "schema", int64_t{kInspectionSchema});
    field(json, "file", name);
    field(json, "file_name", fileNamePart(name, style));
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

void writeFileJson(JsonWriter& json, const std::string& name, const MatroskaAnswers& answers,
                   const InspectionResult& inspection, PathStyle style, const FileJob* commands) {
    json.beginObject();
    writeHead(json, name, style);
    json.key("container");
    json.beginObject();
    field(json, "doc_type", answers.docType);
    field(json, "doc_type_unusual", answers.unusualDocType != 0);
    field(json, "muxing_application", answers.muxingApp);
    field(json, "writing_application", answers.writingApp);
    positiveOrNull(json, "duration_ns", answers.durationNs);
    field(json, "timestamp_scale", answers.timeScale);
    field(json, "file_size", answers.fileSize);
    field(json, "cut_short", !inspection.cutShortMessage.empty());
    json.endObject();
    // The items are the answers' tracks and attachments in their order, each with its record and label.
    json.key("tracks");
    json.beginArray();
    std::size_t track = 0;
    for (const ContentItem& item : inspection.items)
        if (item.kind == ItemKind::Track && track < answers.tracks.size())
            writeTrack(json, answers.tracks[track++], item);
    json.endArray();
    json.key("attachments");
    json.beginArray();
    std::size_t attachment = 0;
    for (const ContentItem& item : inspection.items)
        if (item.kind == ItemKind::Attachment && attachment < answers.attachments.size())
            writeAttachment(json, answers.attachments[attachment++], item);
    json.endArray();
    json.key("chapters");
    if (inspection.hasChapters) {
        json.beginObject();
        field(json, "entries", int64_t{answers.chapterIndicator});
        json.endObject();
    } else {
        json.null();
    }
    json.key("tags");
    if (inspection.hasTags) {
        json.beginObject();
        field(json, "count", answers.tagCount);
        json.endObject();
    } else {
        json.null();
    }
    field(json, "cue_sheet", listsCuesheet(inspection, name, style));
    json.key("error");
    json.null();
    if (commands) writeCommands(json, *commands);
    json.endObject();
}

void writeErrorJson(JsonWriter& json, const std::string& name, const std::string& kind, const std::string& message,
                    PathStyle style) {
    json.beginObject();
    writeHead(json, name, style);
    json.key("error");
    json.beginObject();
    field(json, "kind", kind);
    field(json, "message", message);
    json.endObject();
    json.endObject();
}

}  // namespace kodra
