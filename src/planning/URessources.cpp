#include "planning/URessources.h"

#include "common/TextUtil.h"

namespace kodra {

namespace {

struct ExtensionRule {
    const char* first;
    const char* second;  // null when the rule has one search text
    const char* result;
};

// Order matters: the last match wins, which is what puts the kind words above every codec text.
constexpr ExtensionRule kExtensionRules[] = {
    {"V_MS/VFW/FOURCC", "V_MPEG4/MS/V3", "avi"},
    {"V_MPEG4/ISO/AVC", nullptr, "h264"},
    {"V_MPEG4/ISO/ASP", "V_MPEG4/ISO/SP", "m4v"},
    {"V_UNCOMPRESSED", nullptr, "raw"},
    {"V_MPEG1", "V_MPEG2", "mpg"},
    {"V_REAL/", nullptr, "rm"},
    {"V_QUICKTIME", nullptr, "mov"},
    {"A_MPEG/L3", nullptr, "mp3"},
    {"A_MPEG/L2", nullptr, "mp2"},
    {"A_MPEG/L1", nullptr, "mpa"},
    {"A_PCM/", nullptr, "wav"},
    {"A_MPC", nullptr, "mpc"},
    {"A_AC3", nullptr, "ac3"},
    {"A_DTS", nullptr, "dts"},
    // Today's muxers write AAC as plain "A_AAC" (the profile moved into the codec's private data).
    {"A_AAC/", "A_AAC", "aac"},
    {"A_VORBIS", nullptr, "ogg"},
    {"A_FLAC", nullptr, "flac"},
    {"A_REAL/", nullptr, "ra"},
    {"A_MS/ACM", nullptr, "wav"},
    {"A_QUICKTIME/", nullptr, "mov"},
    {"A_TTA1", nullptr, "tta"},
    {"A_WAVPACK4", nullptr, "wv"},
    {"S_TEXT/UTF8", nullptr, "srt"},
    {"S_TEXT/SSA", nullptr, "ssa"},
    {"S_TEXT/ASS", nullptr, "ass"},
    {"S_TEXT/USF", nullptr, "usf"},
    {"S_VOBSUB", nullptr, "idx"},
    {"S_IMAGE/BMP", nullptr, "bmp"},
    // Today's codecs, each with the extension of the format mkvextract writes for it. They come after the
    // older rules and match none of their identifiers, so that every older result stays.
    {"V_MPEGH/ISO/HEVC", nullptr, "h265"},  // HEVC elementary stream
    {"V_VP8", "V_VP9", "ivf"},
    {"V_AV1", nullptr, "ivf"},  // not in the tool's manual; it writes IVF
    {"V_THEORA", nullptr, "ogv"},
    {"A_OPUS", nullptr, "opus"},  // Ogg Opus
    {"A_EAC3", nullptr, "eac3"},
    {"A_TRUEHD", nullptr, "thd"},
    {"A_MLP", nullptr, "mlp"},
    {"A_ALAC", nullptr, "caf"},
    {"S_TEXT/ASCII", nullptr, "srt"},
    {"S_TEXT/WEBVTT", nullptr, "vtt"},
    {"S_SSA", nullptr, "ssa"},
    {"S_ASS", nullptr, "ass"},
    {"S_HDMV/PGS", nullptr, "sup"},
    {"S_HDMV/TEXTST", nullptr, "textst"},
    {"S_KATE", nullptr, "ogg"},
    {"Attachments", nullptr, kKindAttachment},
    {"Chapters", nullptr, kKindChapters},
    {"Cuesheets", nullptr, kKindCuesheet},
    {"Tags", nullptr, kKindTags},
};

// The codecs the tool has a format for, as its manual lists them; a "*" ends an identifier's beginning.
constexpr const char* kToolFormats[] = {
    "A_AAC*",          "A_AC3",           "A_EAC3",
    "A_ALAC",          "A_DTS",           "A_FLAC",
    "A_MPEG/L2",       "A_MPEG/L3",       "A_OPUS",
    "A_PCM/INT/LIT",   "A_PCM/INT/BIG",   "A_REAL/*",
    "A_TRUEHD",        "A_MLP",           "A_TTA1",
    "A_VORBIS",        "A_WAVPACK4",      "S_HDMV/PGS",
    "S_HDMV/TEXTST",   "S_KATE",          "S_TEXT/SSA",
    "S_TEXT/ASS",      "S_SSA",           "S_ASS",
    "S_TEXT/UTF8",     "S_TEXT/ASCII",    "S_VOBSUB",
    "S_TEXT/USF",      "S_TEXT/WEBVTT",   "V_MPEG1",
    "V_MPEG2",         "V_MPEG4/ISO/AVC", "V_MPEGH/ISO/HEVC",
    "V_MS/VFW/FOURCC", "V_REAL/*",        "V_THEORA",
    "V_VP8",           "V_VP9",           "V_AV1",
};

}  // namespace

bool toolWritesFormat(const std::string& codecId) {
    for (const std::string known : kToolFormats) {
        if (known.back() == '*' ? startsWith(codecId, known.substr(0, known.size() - 1)) : codecId == known)
            return true;
    }
    return false;
}

std::string rawDataExtension(const std::string& codecId) {
    if (codecId == "V_MPEG4/ISO/ASP" || codecId == "V_MPEG4/ISO/SP" || codecId == "V_MPEG4/ISO/AP") return "m4v";
    if (codecId == "V_MJPEG") return "mjpeg";
    if (codecId == "A_MPEG/L1") return "mpa";  // frames one after another: an MPEG audio stream
    return "raw";
}

std::string CodecToExtension(const std::string& itemText) {
    if (startsWith(itemText, "Attachments: ")) return kKindAttachment;
    std::string result = kDefaultExtension;
    for (const auto& rule : kExtensionRules)
        if (contains(itemText, rule.first) || (rule.second && contains(itemText, rule.second))) result = rule.result;
    return result;
}

}  // namespace kodra
