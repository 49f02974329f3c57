#include "content/Formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kodra {

namespace {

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
