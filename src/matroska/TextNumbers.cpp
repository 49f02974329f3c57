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

}  // namespace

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
