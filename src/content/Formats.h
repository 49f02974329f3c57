#pragma once
// How the numbers and durations of the summary, the item texts and page 3 are written. Pure functions of
// their arguments; the caller supplies the locale's separators.
#include <cstdint>
#include <string>

namespace kodra {

// The locale's separators as 8-bit (UTF-8) text; either may be several bytes (a narrow no-break space)
// or empty (the C locale has no thousands separator).
struct NumberSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};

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
