#include "planning/URessources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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
static_assert(sizeof(kExtensionRules) / sizeof(kExtensionRules[0]) == 32 + 16,
              "the 32 rules of old and 16 of today's codecs");

// A finite, nonzero magnitude as decimal digits: value = 0.digits * 10^pointPos, first digit nonzero.
struct Decimal {
    std::string digits;
    int pointPos = 0;
};

Decimal toDecimal(double magnitude) {
    char text[64];
    const auto res = std::to_chars(text, text + sizeof(text), magnitude, std::chars_format::scientific);
    const std::string sci(text, res.ptr);  // "d.dddde[+-]xx" or "de[+-]xx"
    const auto e = sci.find('e');
    Decimal out;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.') out.digits += sci[i];
    out.pointPos = std::atoi(sci.c_str() + e + 1) + 1;
    return out;
}

// Keeps `keep` leading digits (keep may be zero or negative: the value is then below the last kept
// place), rounding halves away from zero. An empty result means zero.
Decimal roundedTo(Decimal d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return {};
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string grouped(const std::string& whole, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

}  // namespace

std::string CodecToExtension(const std::string& itemText) {
    if (startsWith(itemText, "Attachments: ")) return kKindAttachment;
    std::string result = kDefaultExtension;
    for (const auto& rule : kExtensionRules)
        if (contains(itemText, rule.first) || (rule.second && contains(itemText, rule.second))) result = rule.result;
    return result;
}

std::string TwoDigits(int32_t value) {
    if (value >= 0 && value <= 9) return "0" + std::to_string(value);
    return std::to_string(value);
}

std::string FormatDuration(int32_t seconds) {
    const int32_t hours = (seconds % 86400) / 3600;
    const int32_t minutes = (seconds % 3600) / 60;
    const int32_t rest = seconds % 60;
    if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

std::string FormatNumber(double value, int precision, int decimals, const NumberSeparators& separators) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 64);
    decimals = std::clamp(decimals, 0, 64);

    Decimal d;
    if (value != 0) {
        d = toDecimal(std::fabs(value));
        d = roundedTo(d, std::min(precision, d.pointPos + decimals));
    }
    const bool isZero = d.digits.empty();
    const std::string sign = (value < 0 && !isZero) ? "-" : "";
    const auto digitAt = [&d](int i) {
        return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(i)] : '0';
    };

    if (!isZero && d.pointPos > precision) {
        std::string out = sign + d.digits[0];
        if (d.digits.size() > 1) out += separators.decimal + d.digits.substr(1);
        const int power = d.pointPos - 1;
        std::string powerText = std::to_string(power);
        if (static_cast<int>(powerText.size()) < decimals)
            powerText.insert(0, static_cast<std::size_t>(decimals) - powerText.size(), '0');
        return out + "E" + powerText;
    }

    std::string whole;
    for (int i = 0; i < d.pointPos; ++i) whole += digitAt(i);
    if (whole.empty()) whole = "0";
    std::string out = sign + grouped(whole, separators.thousands);
    if (decimals > 0) {
        out += separators.decimal;
        for (int i = 0; i < decimals; ++i) out += digitAt(d.pointPos + i);
    }
    return out;
}

}  // namespace kodra
