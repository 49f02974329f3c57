#pragma once
// Text rules shared by the inspection and the command builder: what a content list item is extracted as,
// how a duration and the numbers of an item text are written. All of them are pure functions of their
// arguments; the caller supplies the locale's separators.
#include <cstdint>
#include <string>

namespace kodra {

// The locale's separators as 8-bit (UTF-8) text; either may be several bytes (a narrow no-break space)
// or empty (the C locale has no thousands separator).
struct NumberSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};

// The result words that are not extensions: the item is extracted by its own mode, not as a track.
inline constexpr const char* kKindAttachment = "atta";
inline constexpr const char* kKindChapters = "chap";
inline constexpr const char* kKindCuesheet = "cue";
inline constexpr const char* kKindTags = "tags";
inline constexpr const char* kDefaultExtension = "ext";

// A track's output extension (without the dot), from its codec identifier alone. The ordered rule list is
// tried completely and the last matching rule decides; "ext" when nothing matches. The list ends with the
// four kind words of the content list ("Attachments", "Chapters", "Cuesheets", "Tags"), which a codec
// identifier can hold too: for a track they are only an extension, since an item's kind is its record's.
// A text that begins with "Attachments: " is "atta" whatever else it holds.
std::string CodecToExtension(const std::string& itemText);

// 0..9 as "0" + digit; every other value (negative ones too) in plain decimal.
std::string TwoDigits(int32_t value);

// Whole days dropped; "H:MM:SS" from one hour on, else "MM:SS". Division and remainder truncate toward
// zero, so a negative duration shows its (negative) parts as they come.
std::string FormatDuration(int32_t seconds);

// The value rounded (halves away from zero) to at most `precision` significant digits and `decimals`
// digits after the point, then written with the thousands separator between groups of three and exactly
// `decimals` digits after the decimal separator. When the rounded whole part has more than `precision`
// digits it is written in scientific form instead: "-"?, first digit, separator and further significant
// digits only when there are any, "E", the power of ten padded with zeros to at least `decimals` digits
// (1500000 with 6/0 gives "1.5E6"; 150000000 with 8/2 gives "1.5E08"). A value that rounds to zero has no
// minus sign. Infinities and NaN are written "INF", "-INF" and "NAN". Rounding works on the shortest
// decimal text that reads back as the same double, so 1.005 with 2 decimals is "1.01".
std::string FormatNumber(double value, int precision, int decimals, const NumberSeparators& separators);

}  // namespace kodra
