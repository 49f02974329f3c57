#include "planning/ContentColumns.h"

#include "common/PathRules.h"
#include "common/TextUtil.h"

namespace kodra {

namespace {

struct CodecNameRule {
    const char* id;
    const char* name;
};

// The identifiers of the Matroska codec registry that files carry, with the names players and encoders
// show for them.
constexpr CodecNameRule kCodecNames[] = {
    {"V_MPEG4/ISO/AVC", "AVC/H.264"},
    {"V_MPEGH/ISO/HEVC", "HEVC/H.265"},
    {"V_MPEGI/ISO/VVC", "VVC/H.266"},
    {"V_AV1", "AV1"},
    {"V_VP8", "VP8"},
    {"V_VP9", "VP9"},
    {"V_THEORA", "Theora"},
    {"V_MPEG1", "MPEG-1 Video"},
    {"V_MPEG2", "MPEG-2 Video"},
    {"V_MPEG4/ISO/ASP", "MPEG-4 Visual"},
    {"V_MPEG4/ISO/SP", "MPEG-4 Visual"},
    {"V_MPEG4/ISO/AP", "MPEG-4 Visual"},
    {"V_MPEG4/MS/V3", "MS MPEG-4 v3"},
    {"V_MS/VFW/FOURCC", "Video for Windows"},
    {"V_PRORES", "ProRes"},
    {"V_FFV1", "FFV1"},
    {"V_DIRAC", "Dirac"},
    {"V_UNCOMPRESSED", "Uncompressed video"},
    {"V_QUICKTIME", "QuickTime video"},
    {"A_AAC", "AAC"},
    {"A_AC3", "AC-3"},
    {"A_AC3/BSID9", "AC-3"},
    {"A_AC3/BSID10", "AC-3"},
    {"A_EAC3", "E-AC-3"},
    {"A_DTS", "DTS"},
    {"A_DTS/EXPRESS", "DTS Express"},
    {"A_DTS/LOSSLESS", "DTS-HD Master Audio"},
    {"A_TRUEHD", "TrueHD"},
    {"A_MLP", "MLP"},
    {"A_FLAC", "FLAC"},
    {"A_OPUS", "Opus"},
    {"A_VORBIS", "Vorbis"},
    {"A_MPEG/L3", "MP3"},
    {"A_MPEG/L2", "MP2"},
    {"A_MPEG/L1", "MPEG Audio Layer I"},
    {"A_PCM/INT/LIT", "PCM"},
    {"A_PCM/INT/BIG", "PCM (big-endian)"},
    {"A_PCM/FLOAT/IEEE", "PCM (floating point)"},
    {"A_ALAC", "ALAC"},
    {"A_TTA1", "TTA"},
    {"A_WAVPACK4", "WavPack"},
    {"A_MPC", "Musepack"},
    {"A_MS/ACM", "ACM audio"},
    {"S_TEXT/UTF8", "SubRip"},
    {"S_TEXT/ASCII", "SubRip"},
    {"S_TEXT/SSA", "SSA"},
    {"S_TEXT/ASS", "ASS"},
    {"S_SSA", "SSA"},
    {"S_ASS", "ASS"},
    {"S_TEXT/WEBVTT", "WebVTT"},
    {"S_TEXT/USF", "USF"},
    {"S_VOBSUB", "VobSub"},
    {"S_HDMV/PGS", "PGS"},
    {"S_HDMV/TEXTST", "HDMV Text"},
    {"S_DVBSUB", "DVB subtitles"},
    {"S_ARIBSUB", "ARIB subtitles"},
    {"S_KATE", "Kate"},
    {"S_IMAGE/BMP", "Bitmap subtitles"},
};

// Families whose identifiers go on with a profile: "A_AAC/MPEG4/LC", "V_REAL/RV40".
constexpr CodecNameRule kCodecFamilies[] = {
    {"A_AAC/", "AAC"},
    {"A_REAL/", "RealAudio"},
    {"V_REAL/", "RealVideo"},
    {"A_QUICKTIME/", "QuickTime audio"},
};

constexpr int64_t kNanosecondsPerSecond = 1000000000;

// Frames per second to at most three decimals, without trailing zeros: "25", "23.976", "29.97".
std::string frameRate(double fps, const NumberSeparators& separators) {
    std::string text = FormatNumber(fps, 12, 3, separators);
    const std::size_t point = text.rfind(separators.decimal);
    if (point == std::string::npos || separators.decimal.empty()) return text;
    std::size_t end = text.size();
    while (end > point + separators.decimal.size() && text[end - 1] == '0') --end;
    if (end == point + separators.decimal.size()) end = point;
    return text.substr(0, end);
}

Message trackTypeMessage(int64_t type) {
    switch (type) {
        case 1:
            return Message::text(KODRA_TEXT("ContentColumns", "video"));
        case 2:
            return Message::text(KODRA_TEXT("ContentColumns", "audio"));
        case 17:
            return Message::text(KODRA_TEXT("ContentColumns", "subtitles"));
        default:
            return Message::text(KODRA_TEXT("ContentColumns", "other"));
    }
}

}  // namespace

std::string codecName(const std::string& codecId) {
    for (const CodecNameRule& rule : kCodecNames)
        if (codecId == rule.id) return rule.name;
    for (const CodecNameRule& rule : kCodecFamilies)
        if (startsWith(codecId, rule.id)) return rule.name;
    return codecId;
}

ContentColumns contentColumns(const ContentItem& item, const NumberSeparators& separators) {
    ContentColumns columns;
    switch (item.kind) {
        case ItemKind::Track:
            columns.type = trackTypeMessage(item.trackType);
            columns.codec = codecName(item.codecId);
            columns.language = item.language;
            columns.name = item.name;
            if (item.isDefault || item.isForced)
                columns.flags =
                    Message::text(item.isDefault && item.isForced ? KODRA_TEXT("ContentColumns", "default, forced")
                                  : item.isDefault                ? KODRA_TEXT("ContentColumns", "default")
                                                                  : KODRA_TEXT("ContentColumns", "forced"));
            if (item.trackType == 2 && item.channels > 0)
                columns.details = Message::text(
                    KODRA_TEXT("ContentColumns", "%1 Hz, %2 ch"),
                    {FormatNumber(item.samplingFrequency, 6, 0, separators), std::to_string(item.channels)});
            if (item.trackType == 1 && item.pixelWidth > 0 && item.pixelHeight > 0) {
                const std::string size = std::to_string(item.pixelWidth) + " x " + std::to_string(item.pixelHeight);
                columns.details = item.frameDuration > 0
                                      ? Message::text(KODRA_TEXT("ContentColumns", "%1, %2 fps"),
                                                      {size, frameRate(static_cast<double>(kNanosecondsPerSecond) /
                                                                           static_cast<double>(item.frameDuration),
                                                                       separators)})
                                      : Message(size);
            }
            columns.size = item.byteCount;
            break;
        case ItemKind::Attachment:
            columns.type = Message::text(KODRA_TEXT("ContentColumns", "attachment"));
            columns.codec = item.mimeType;
            columns.name = item.fileName;
            columns.size = item.size;
            break;
        case ItemKind::Chapters:
            columns.type = Message::text(KODRA_TEXT("ContentColumns", "chapters"));
            break;
        case ItemKind::Cuesheet:
            columns.type = Message::text(KODRA_TEXT("ContentColumns", "cue sheet"));
            break;
        case ItemKind::Tags:
            columns.type = Message::text(KODRA_TEXT("ContentColumns", "tags"));
            break;
    }
    return columns;
}

OutputNameList outputNameList(const JobPlan& plan, std::size_t limit, PathStyle style) {
    OutputNameList list;
    for (const FileJob& file : plan.files) {
        std::size_t i = 0;
        for (; i < file.outputs.size() && list.names.size() < limit; ++i)
            list.names.push_back(fileNamePart(file.outputs[i].path, style));
        list.more += file.outputs.size() - i;  // only counted: a job of 10,000 outputs is planned at every tick
    }
    return list;
}

Message moreNamesMessage(std::size_t more) {
    return Message::counted(KODRA_COUNTED("ContentColumns", "and %n more"), nullptr, static_cast<int64_t>(more));
}

}  // namespace kodra
