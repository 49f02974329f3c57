#include "TextNumbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kodra::mtr {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// [begin, end) without the blanks and tabs around it.
void trim(const std::string& text, size_t& begin, size_t& end) {
    begin = 0;
    end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
}

// The days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1 to 12, day from 1).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t daysInMonth(int64_t year, int64_t month) {
    static const int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<int64_t> parseUtcDateSeconds(const std::string& text) {
    size_t begin = 0;
    size_t end = 0;
    trim(text, begin, end);
    static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
    constexpr size_t kLength = sizeof kPattern - 1;
    if (end - begin != kLength) return std::nullopt;
    for (size_t i = 0; i < kLength; ++i) {
        const char c = text[begin + i];
        if (kPattern[i] == 'd' ? !isDigit(c) : c != kPattern[i]) return std::nullopt;
    }
    const auto field = [&](size_t at, size_t digits) {
        int64_t value = 0;
        for (size_t i = 0; i < digits; ++i) value = value * 10 + (text[begin + at + i] - '0');
        return value;
    };
    const int64_t year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int64_t hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(year, month, day) - daysFromCivil(2001, 1, 1);
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

int64_t dateSeconds(int64_t nanoseconds) {
    constexpr int64_t kPerSecond = 1000000000;
    const int64_t whole = nanoseconds / kPerSecond;
    return nanoseconds % kPerSecond < 0 ? whole - 1 : whole;
}

std::optional<double> parseDecimal(const std::string& text) {
    size_t pos = 0;
    size_t end = 0;
    trim(text, pos, end);
    const bool negative = pos < end && text[pos] == '-';
    if (negative) ++pos;
    // The significant digits (without leading zeros) and the power of ten that scales them.
    std::string digits;
    int64_t scale = 0;
    bool anyDigit = false;
    for (; pos < end && isDigit(text[pos]); ++pos) {
        anyDigit = true;
        if (!digits.empty() || text[pos] != '0') digits += text[pos];
    }
    if (pos < end && text[pos] == '.') {
        for (++pos; pos < end && isDigit(text[pos]); ++pos) {
            anyDigit = true;
            if (!digits.empty() || text[pos] != '0') digits += text[pos];
            --scale;
        }
    }
    if (!anyDigit) return std::nullopt;  // "", "-", ".", "inf", "nan", ...
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t at = pos + 1;
        const bool exponentNegative = at < end && text[at] == '-';
        if (at < end && (text[at] == '-' || text[at] == '+')) ++at;
        if (at == end || !isDigit(text[at])) return std::nullopt;  // "1e", "1e+": the text isn't all used
        int64_t exponent = 0;
        for (; at < end && isDigit(text[at]); ++at) {
            if (exponent < 1000000) exponent = exponent * 10 + (text[at] - '0');  // beyond: out of range anyway
        }
        scale += exponentNegative ? -exponent : exponent;
        pos = at;
    }
    if (pos != end) return std::nullopt;
    if (digits.empty()) return negative ? -0.0 : 0.0;
    if (negative) return std::nullopt;
    // Up to 15 digits are a whole number that a double holds exactly, and so are the powers of ten up to
    // 10^22: one multiplication or division of the two rounds correctly (the usual case: "6648").
    if (digits.size() <= 15 && scale >= -22 && scale <= 22) {
        double whole = 0;
        for (const char c : digits) whole = whole * 10 + (c - '0');
        double power = 1;
        for (int64_t i = 0; i < (scale < 0 ? -scale : scale); ++i) power *= 10;
        const double value = scale < 0 ? whole / power : whole * power;
        if (std::isfinite(value)) return value;
    }
    // strtod is correctly rounded; digits and an exponent, without a decimal point, read the same in
    // every locale.
    const std::string normal = digits + "e" + std::to_string(scale);
    char* stop = nullptr;
    const int savedErrno = errno;
    const double value = std::strtod(normal.c_str(), &stop);
    errno = savedErrno;
    // Out of range: infinite, or nonzero digits that come out as zero (a subnormal result is a value).
    if (stop != normal.c_str() + normal.size() || !std::isfinite(value) || value == 0.0) return std::nullopt;
    return value;
}

std::optional<int64_t> parseCount(const std::string& text) {
    size_t begin = 0;
    size_t end = 0;
    trim(text, begin, end);
    if (begin == end || !isDigit(text[begin])) return std::nullopt;  // no sign
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
    return value;
}

int64_t roundHalfAway(double x) {
    // The cast truncates; below 2^52 the fraction x - t is exact, from 2^53 on every double is whole.
    auto t = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(t);
    if (fraction >= 0.5) ++t;
    if (fraction <= -0.5) --t;
    return t;
}

}  // namespace kodra::mtr
