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

}  // namespace

std::string CodecToExtension(const std::string& itemText) {
    if (startsWith(itemText, "Attachments: ")) return kKindAttachment;
    std::string result = kDefaultExtension;
    for (const auto& rule : kExtensionRules)
        if (contains(itemText, rule.first) || (rule.second && contains(itemText, rule.second))) result = rule.result;
    return result;
}

}  // namespace kodra
