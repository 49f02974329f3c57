#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "content/Formats.h"
#include "planning/URessources.h"

using namespace kodra;

namespace {
const NumberSeparators kUs;                           // "," and "."
const NumberSeparators kFrench{"\xE2\x80\xAF", ","};  // narrow no-break space, comma
const NumberSeparators kCLocale{"", "."};             // what the C locale gives
}  // namespace

struct NumberCase {
    double value;
    // The most significant digits kept; a whole part with more digits than this switches to
    // scientific form.
    int precision;
    // Decimals shown after that cut or, in scientific form, the least number of digits in the
    // power.
    int decimals;
    const char* written;
};

// The value is rounded to the allowed significant digits, then to the decimals, and missing
// decimals are filled with zeros: 12345.675 with 6 and 2 becomes 12345.7, then 12,345.70. The form
// depends on the rounded value: 99999999.995 with 8 and 2 carries to 100000000, nine whole digits
// against eight allowed, and is written 1E08. Trailing zeros of the mantissa drop out, so 1500000
// gives 1.5E6 and not 1.50000E6.
TEST(FormatNumber, WithCommaAndPoint) {
    const NumberCase cases[] = {
        // the item texts' own uses: sampling frequency 6/0, kbps 8/2
        {44100, 6, 0, "44,100"},
        {8000, 6, 0, "8,000"},
        {128000 / 1000.0, 8, 2, "128.00"},
        {1411.2, 8, 2, "1,411.20"},
        {48000, 6, 0, "48,000"},
        {999, 6, 0, "999"},
        {0, 6, 0, "0"},
        {0, 8, 2, "0.00"},
        {0.75, 8, 2, "0.75"},
        // halves go away from zero, on both sides
        {0.125, 8, 2, "0.13"},
        {-0.125, 8, 2, "-0.13"},
        {2.5, 6, 0, "3"},
        {-2.5, 6, 0, "-3"},
        {0.5, 6, 0, "1"},
        {0.49, 6, 0, "0"},
        {1.005, 8, 2, "1.01"},  // the decimal text 1.005, not the binary value just below it
        {0.005, 8, 2, "0.01"},
        {0.0049, 8, 2, "0.00"},
        {-0.004, 8, 2, "0.00"},  // rounds to zero: no minus sign
        {-0.0, 8, 2, "0.00"},
        {9.995, 8, 2, "10.00"},
        {0.001234, 8, 8, "0.00123400"},
        {0.0005, 8, 3, "0.001"},  // the first kept place is beyond the first digit
        {0.0004, 8, 3, "0.000"},
        {0.00004, 8, 3, "0.000"},
        {-1411.2, 8, 2, "-1,411.20"},
        {-44100, 6, 0, "-44,100"},
        // significant digits cut before the decimals
        {123456.7, 6, 0, "123,457"},
        {12345.675, 6, 2, "12,345.70"},
        {1234.5678, 8, 2, "1,234.57"},
        {999999.4, 6, 0, "999,999"},
        {12345678.9, 8, 2, "12,345,679.00"},
        // whole part longer than the precision: scientific, power padded to the decimals
        {1500000, 6, 0, "1.5E6"},
        {1000000, 6, 0, "1E6"},
        {999999.5, 6, 0, "1E6"},  // the carry makes the seventh digit
        {1234567, 6, 0, "1.23457E6"},
        {-1500000, 6, 0, "-1.5E6"},
        {192000000, 6, 0, "1.92E8"},
        {150000000, 8, 2, "1.5E08"},
        {100000000, 8, 2, "1E08"},
        {99999999.995, 8, 2, "1E08"},
        {123456789012.0, 8, 2, "1.2345679E11"},
        {1e20, 6, 0, "1E20"},
        {1.5e100, 6, 3, "1.5E100"},
        {static_cast<double>(std::numeric_limits<float>::max()), 6, 0, "3.40282E38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.precision, c.decimals, kUs), c.written)
            << c.value << " P" << c.precision << " D" << c.decimals;
}

TEST(FormatNumber, OtherSeparators) {
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written in one piece, \xAF411 would be read as a single escape and not as a byte followed by
    // 411.
    EXPECT_EQ(FormatNumber(1411.2, 8, 2, kFrench),
              "1\xE2\x80\xAF"
              "411,20");
    // Ten significant digits hold the whole value, so only the two decimals shorten it, to 567,89.
    // The separator comes in twice, once for each full group of three.
    EXPECT_EQ(FormatNumber(1234567.891, 10, 2, kFrench),
              "1\xE2\x80\xAF"
              "234\xE2\x80\xAF"
              "567,89");
    // Scientific form takes the decimal separator from the set too; with one digit before it,
    // there is nothing to group.
    EXPECT_EQ(FormatNumber(1500000, 6, 0, kFrench), "1,5E6");
    EXPECT_EQ(FormatNumber(44100, 6, 0, kCLocale), "44100");
    EXPECT_EQ(FormatNumber(-1234567.5, 10, 1, kCLocale), "-1234567.5");
    EXPECT_EQ(FormatNumber(100, 6, 0, kFrench), "100");
    EXPECT_EQ(FormatNumber(1000, 6, 0, NumberSeparators{"'", "."}), "1'000");
}

TEST(FormatNumber, NotANumber) {
    // With no digits to write, precision, decimals and separators have no effect; an infinity
    // still keeps its minus sign.
    EXPECT_EQ(FormatNumber(std::nan(""), 6, 0, kUs), "NAN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 8, 2, kUs), "INF");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), 8, 2, kUs), "-INF");
}

// Whole days drop out first, so 90000 seconds leave 3600. Hours appear, without padding, when they
// are above zero; otherwise minutes and seconds stand alone. Division and remainder round toward
// zero, so a negative input puts its sign on each part that isn't zero: -61 is minute -1 and
// second -1. INT32_MIN leaves -11648 after the days, which is -3 hours, -14 minutes and -8
// seconds, and those hours are not shown.
TEST(FormatDuration, Table) {
    const struct {
        int32_t seconds;
        const char* written;
    } cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {5400, "1:30:00"},
        {3661, "1:01:01"},
        {36000, "10:00:00"},
        {86399, "23:59:59"},
        {86400, "00:00"},
        {90000, "1:00:00"},  // one day dropped; 25 hours
        {86400 + 61, "01:01"},
        {-1, "00:-1"},
        {-61, "-1:-1"},
        {-3600, "00:00"},  // negative hours never
                           // show
        {INT32_MAX, "3:14:07"},
        {INT32_MIN, "-14:-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.written) << c.seconds;
}

// A zero goes before a single digit from 0 to 9; other values are written as they are, the form
// the negative durations above show too. INT32_MIN has no positive counterpart in int32_t, so code
// that negated the value first would overflow.
TEST(TwoDigits, Table) {
    const struct {
        int32_t value;
        const char* written;
    } cases[] = {{0, "00"},  {5, "05"},    {9, "09"},
                 {10, "10"}, {59, "59"},   {100, "100"},
                 {-1, "-1"}, {-10, "-10"}, {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), c.written) << c.value;
}

// The rules look for a codec identifier or heading anywhere in the item's text, and a later rule
// overwrites an earlier one. Later means the order of the rules, not of the text: in "Chapters
// Tags Cuesheets" Tags stands in the middle and still decides. Without a match the result is ext.
// An attachment's name and details are free text that may hold such words, so its leading word
// settles the result; otherwise an attached Chapters.xml would get chap.
TEST(CodecToExtension, EveryRuleAndItsEdges) {
    const struct {
        const char* item;
        const char* result;
    } cases[] = {
        {"Track 1: video (V_MS/VFW/FOURCC)", "avi"},
        {"Track 1: video (V_MPEG4/MS/V3)", "avi"},
        {"Track 1: video (V_MPEG4/ISO/AVC) - 1,200.00 kbps", "h264"},
        {"Track 1: video (V_MPEG4/ISO/ASP)", "m4v"},
        {"Track 1: video (V_MPEG4/ISO/SP)", "m4v"},
        {"Track 1: video (V_UNCOMPRESSED)", "raw"},
        {"Track 1: video (V_MPEG1)", "mpg"},
        {"Track 1: video (V_MPEG2)", "mpg"},
        {"Track 1: video (V_REAL/RV40)", "rm"},
        {"Track 1: video (V_QUICKTIME)", "mov"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_MPEG/L3)", "mp3"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_MPEG/L2)", "mp2"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_MPEG/L1)", "mpa"},
        {"Track 2: audio (48,000 Hz, 2 ch, A_PCM/INT/LIT)", "wav"},
        {"Track 2: audio (48,000 Hz, 2 ch, A_PCM)", "ext"},  // no slash
        {"Track 2: audio (44,100 Hz, 2 ch, A_MPC)", "mpc"},
        {"Track 2: audio (48,000 Hz, 6 ch, A_AC3) - 448.00 kbps", "ac3"},
        {"Track 2: audio (48,000 Hz, 6 ch, A_DTS)", "dts"},
        {"Track 2: audio (48,000 Hz, 2 ch, A_AAC/MPEG4/LC)", "aac"},
        {"Track 2: audio (48,000 Hz, 2 ch, A_AAC)", "aac"},  // today's spelling, without a profile
        {"Track 2: audio (44,100 Hz, 2 ch, A_VORBIS)", "ogg"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_FLAC)", "flac"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_REAL/COOK)", "ra"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_MS/ACM)", "wav"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_QUICKTIME/QDM2)", "mov"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_TTA1)", "tta"},
        {"Track 2: audio (44,100 Hz, 2 ch, A_WAVPACK4)", "wv"},
        {"Track 2: audio (48,000 Hz, 2 ch, A_OPUS)", "opus"},
        {"Track 3: subtitles (S_TEXT/UTF8)", "srt"},
        {"Track 3: subtitles (S_TEXT/SSA)", "ssa"},
        {"Track 3: subtitles (S_TEXT/ASS)", "ass"},
        {"Track 3: subtitles (S_TEXT/USF)", "usf"},
        {"Track 3: subtitles (S_VOBSUB)", "idx"},
        {"Track 3: subtitles (S_IMAGE/BMP)", "bmp"},
        {"Track 3: other (V_AV1)", "ivf"},
        {"Track 3: other (V_AV2)", "ext"},
        {"Chapters", "chap"},
        {"Cuesheets", "cue"},
        {"Tags", "tags"},
        {"", "ext"},
        // exact case only
        {"Track 2: audio (48,000 Hz, 2 ch, a_ac3)", "ext"},
        {"chapters", "ext"},
        // the last matching rule decides
        {"Track 1: video (V_MPEG4/ISO/AVC A_AC3 S_TEXT/UTF8)", "srt"},
        {"Chapters Tags Cuesheets", "tags"},
        {"Chapters Cuesheets", "cue"},
        {"Track 4: subtitles (S_TEXT/UTF8 Chapters)", "chap"},  // only attachments are protected
        // an attachment item stays an attachment whatever its name and details hold
        {"Attachments: cover.jpg (image/jpeg,), UID: 1", "atta"},
        {"Attachments: font V_MPEG4/ISO/AVC.ttf (,), UID: 2", "atta"},
        {"Attachments: Chapters.xml (text/xml,), UID: 3", "atta"},
        {"Attachments: Tags.txt (text/plain,), UID: 4", "atta"},
        {"Attachments: notes (text/plain,Chapters and Tags), UID: 5", "atta"},
        {"Attachments: album.cue (text/plain,Cuesheets), UID: 6", "atta"},
        {"Attachments", "atta"},
    };
    for (const auto& c : cases) EXPECT_EQ(CodecToExtension(c.item), c.result) << c.item;
}

// Today's codecs: the extension of what mkvextract writes for each (its manual's "output file formats";
// AV1, which it doesn't list, by what it is seen to write), and none of them changes an older result.
TEST(CodecToExtension, TodaysCodecs) {
    // Bare identifiers here, without the item text around them. Because the search is by part of
    // the text, near-matches count: S_TEXT/ASCII and S_TEXT/ASS begin alike but need srt and ass,
    // and D_WEBVTT/SUBTITLES must not be caught by the rule for S_TEXT/WEBVTT.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"V_MPEGH/ISO/HEVC", "h265"},
        {"V_VP8", "ivf"},
        {"V_VP9", "ivf"},
        {"V_AV1", "ivf"},
        {"V_THEORA", "ogv"},
        {"A_OPUS", "opus"},
        {"A_EAC3", "eac3"},
        {"A_TRUEHD", "thd"},
        {"A_MLP", "mlp"},
        {"A_ALAC", "caf"},
        {"S_TEXT/ASCII", "srt"},
        {"S_TEXT/WEBVTT", "vtt"},
        {"S_SSA", "ssa"},
        {"S_ASS", "ass"},
        {"S_HDMV/PGS", "sup"},
        {"S_HDMV/TEXTST", "textst"},
        {"S_KATE", "ogg"},
        // the older identifiers around them keep their results
        {"A_AC3", "ac3"},
        {"A_AAC", "aac"},
        {"S_TEXT/SSA", "ssa"},
        {"S_TEXT/ASS", "ass"},
        {"V_MPEG4/ISO/AVC", "h264"},
        {"D_WEBVTT/SUBTITLES", "ext"},
    };
    for (const auto& [codec, extension] : cases) EXPECT_EQ(CodecToExtension(codec), extension) << codec;
}

// What the tool has a format for (its manual's list, AV1, identifiers compared as the tool compares them),
// and the extension of the data of a track it has none for.
TEST(ToolFormats, WrittenAsFormatOrAsData) {
    const struct {
        const char* codec;
        bool format;
        const char* dataExtension;  // when not
    } cases[] = {
        {"V_MPEG4/ISO/AVC", true, ""},
        {"V_MPEGH/ISO/HEVC", true, ""},
        {"V_AV1", true, ""},
        {"V_MS/VFW/FOURCC", true, ""},
        {"V_REAL/RV40", true, ""},
        {"A_AAC", true, ""},
        {"A_AAC/MPEG4/LC/SBR", true, ""},
        {"A_PCM/INT/BIG", true, ""},
        {"S_VOBSUB", true, ""},
        {"S_TEXT/WEBVTT", true, ""},
        // refused by the tool in its own form, seen with v74
        {"V_MPEG4/ISO/ASP", false, "m4v"},
        {"V_MPEG4/ISO/SP", false, "m4v"},
        {"V_MPEG4/ISO/AP", false, "m4v"},
        {"V_MJPEG", false, "mjpeg"},
        {"A_MPEG/L1", false, "mpa"},
        {"V_MPEG4/MS/V3", false, "raw"},
        {"V_PRORES", false, "raw"},
        {"V_UNCOMPRESSED", false, "raw"},
        {"A_PCM/FLOAT/IEEE", false, "raw"},
        {"A_MS/ACM", false, "raw"},
        // an identifier is compared whole, as the tool compares it
        {"V_REAL", false, "raw"},
        {"v_mpeg4/iso/avc", false, "raw"},
        {"V_MPEG4/ISO/AVC ", false, "raw"},
        {"", false, "raw"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolWritesFormat(c.codec), c.format) << c.codec;
        if (!c.format) {
            EXPECT_EQ(rawDataExtension(c.codec), c.dataExtension) << c.codec;
        }
    }
}
