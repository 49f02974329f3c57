#pragma once

// Numbers the reader takes from texts and floats, written without the C math library so that a program
// linking the reader statically loads no libm for it (a noticeable part of a short process's start-up).

#include <cstdint>
#include <optional>
#include <string>

namespace kodra::mtr {

// A decimal number as std::from_chars reads one (digits, an optional fraction, an optional exponent,
// an optional leading '-'), with blanks and tabs around it allowed and the whole text consumed; none
// when it is anything else, out of the double range, or below zero (-0 reads as zero).
std::optional<double> parseDecimal(const std::string& text);

// A count in decimal digits, blanks around it allowed; none when it is anything else or exceeds int64.
std::optional<int64_t> parseCount(const std::string& text);

// A time of day in UTC as "YYYY-MM-DD HH:MM:SS" (a real date of the years 0000 to 9999, hours 00 to 23,
// minutes and seconds 00 to 59), blanks and tabs around it allowed: the seconds since
// 2001-01-01 00:00:00 UTC (below zero before it); none when it is anything else.
std::optional<int64_t> parseUtcDateSeconds(const std::string& text);

// A date as the format stores it, nanoseconds since 2001-01-01 00:00:00 UTC, in whole seconds rounded
// down (toward the past, also before 2001).
int64_t dateSeconds(int64_t nanoseconds);

// Rounds half away from zero, as llround does; x must lie within +-9.2e18.
int64_t roundHalfAway(double x);

}  // namespace kodra::mtr
