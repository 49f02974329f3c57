// The reader's own number parsing and rounding against the standard library they replace (std::from_chars
// and std::llround): same acceptance, same values.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "TextNumbers.h"

namespace kodra::mtr::test {
namespace {

// What the reader did before: trim blanks and tabs, std::from_chars over the rest, a finite value >= 0.
std::optional<double> referenceDecimal(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (begin == end) return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

void expectSameDecimal(const std::string& text) {
    const std::optional<double> want = referenceDecimal(text);
    const std::optional<double> got = parseDecimal(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << '"' << text << '"';
    if (want) {
        EXPECT_EQ(*got, *want) << '"' << text << '"';
        EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << '"' << text << '"';
    }
}

TEST(TextNumbersTest, DecimalsReadAsFromCharsReadsThem) {
    for (const char* text : {"128000",
                             " 12.5 ",
                             "\t64000\t",
                             "0",
                             "-0",
                             "-0.0",
                             "-0e7",
                             "-5",
                             "-1e-400",
                             "1.",
                             ".5",
                             "5.",
                             "1.e5",
                             ".e5",
                             ".",
                             "-",
                             "",
                             "  ",
                             "1e",
                             "1e+",
                             "1e-",
                             "1e+5",
                             "1E5",
                             "1e-5",
                             "2.5e+3",
                             "+1",
                             "0x10",
                             "inf",
                             "-inf",
                             "nan",
                             "infinity",
                             "1_000",
                             "1,5",
                             "12 kB",
                             "1 2",
                             "00012",
                             "000.000",
                             "1e400",
                             "1e-400",
                             "2e-324",
                             "4.9e-324",
                             "1e-310",
                             "1.7976931348623157e308",
                             "1.7976931348623159e308",
                             "9007199254740993",
                             "0.1",
                             "0.30000000000000004",
                             "123456789012345678901234567890",
                             "1e0000000000000000000000000000005",
                             "0e99999999999999999999",
                             "1e-99999999999",
                             "1e99999999999",
                             "3.14159265358979323846264338327950288",
                             "fast",
                             "BPS",
                             "1..2",
                             "1e5.5",
                             "--1"}) {
        expectSameDecimal(text);
    }
}

TEST(TextNumbersTest, GeneratedDecimalsReadAsFromCharsReadsThem) {
    std::mt19937_64 random(20240601);
    const std::string alphabet = "0123456789.eE+- \t";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 2 == 0) {  // well-formed numbers of every size
            text = std::to_string(random() % 100000000000000000ull);
            if (random() % 2) text.insert(random() % (text.size() + 1), ".");
            if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        } else {  // anything made of the characters a number holds
            const size_t length = random() % 12;
            for (size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        }
        expectSameDecimal(text);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(TextNumbersTest, Counts) {
    EXPECT_EQ(parseCount("831"), 831);
    EXPECT_EQ(parseCount(" 42\t"), 42);
    EXPECT_EQ(parseCount("0"), 0);
    EXPECT_EQ(parseCount("9223372036854775807"), INT64_C(9223372036854775807));
    for (const char* text : {"", " ", "-1", "+1", "1.5", "1e3", "9223372036854775808", "12 kB", "x", "1 2"}) {
        EXPECT_EQ(parseCount(text), std::nullopt) << '"' << text << '"';
    }
}

// The statistics' writing date, "YYYY-MM-DD HH:MM:SS" in UTC, in seconds since 2001-01-01 00:00:00 UTC
// (the origin of the Segment's own date).
TEST(TextNumbersTest, UtcDates) {
    const std::pair<const char*, int64_t> dates[] = {
        {"2001-01-01 00:00:00", 0},
        {"2001-01-01 00:00:01", 1},
        {"2000-12-31 23:59:59", -1},
        {"2024-06-01 12:34:56", INT64_C(738938096)},
        {" 2024-06-01 12:34:56\t", INT64_C(738938096)},
        {"2000-02-29 00:00:00", INT64_C(-26524800)},  // 2000 is a leap year
        {"9999-12-31 23:59:59", INT64_C(252423993599)},
        {"0000-01-01 00:00:00", INT64_C(-63145526400)},
    };
    for (const auto& [text, seconds] : dates) EXPECT_EQ(parseUtcDateSeconds(text), seconds) << '"' << text << '"';
    for (const char* text : {"", "2024-06-01", "2024-06-01T12:34:56", "2024-06-01 12:34:56Z", "2024-6-01 12:34:56",
                             "2024-06-01 12:34:5", "2024-06-01  12:34:56", "+024-06-01 12:34:56", "2024-13-01 00:00:00",
                             "2024-00-01 00:00:00", "2024-06-00 00:00:00", "2024-06-31 00:00:00", "2023-02-29 00:00:00",
                             "1900-02-29 00:00:00", "2024-06-01 24:00:00", "2024-06-01 23:60:00", "2024-06-01 23:59:60",
                             "2024-06-01 12:34:56.5", "2024/06/01 12:34:56"}) {
        EXPECT_EQ(parseUtcDateSeconds(text), std::nullopt) << '"' << text << '"';
    }
    // Every day of 1999 to 2030 follows the one before by a day, and each month has its days.
    int64_t previous = *parseUtcDateSeconds("1998-12-31 00:00:00");
    for (int year = 1999; year <= 2030; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                char text[32];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d 00:00:00", year, month, day);
                const std::optional<int64_t> seconds = parseUtcDateSeconds(text);
                if (!seconds) continue;
                ASSERT_EQ(*seconds, previous + 86400) << text;
                previous = *seconds;
            }
        }
    }
    EXPECT_EQ(previous, *parseUtcDateSeconds("2030-12-31 00:00:00"));
}

// The Segment's date in whole seconds, rounded toward the past.
TEST(TextNumbersTest, DateSeconds) {
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0},
        {999999999, 0},
        {1000000000, 1},
        {-1, -1},
        {-1000000000, -1},
        {-1000000001, -2},
        {INT64_C(738938096700000000), INT64_C(738938096)},
        {INT64_MAX, INT64_C(9223372036)},
        {INT64_MIN, INT64_C(-9223372037)},
    };
    for (const auto& [nanoseconds, seconds] : cases) EXPECT_EQ(dateSeconds(nanoseconds), seconds) << nanoseconds;
}

// The C standard's llround, with its hard cases written out: some C libraries (wine's among them) take
// the largest double below 0.5 for a half.
TEST(TextNumbersTest, RoundsHalfAwayFromZero) {
    const std::pair<double, int64_t> cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {0.5, 1},
        {1.5, 2},
        {2.5, 3},
        {-0.5, -1},
        {-1.5, -2},
        {-2.5, -3},
        {1501.5, 1502},
        {1500.4999999999998, 1500},
        {4503599627370495.5, INT64_C(4503599627370496)},
        {4503599627370496.5, INT64_C(4503599627370496)},  // not a double: 2^52 + 0.5 is 2^52
        {9007199254740993.0, INT64_C(9007199254740992)},
        {9.2e18, INT64_C(9200000000000000000)},
        {-9.2e18, -INT64_C(9200000000000000000)},
        {1e-300, 0},
        {2.4, 2},
        {-2.4, -2},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(roundHalfAway(x), expected) << x;

    // Everywhere else, against a rounding that is exact by construction: |x| - floor(|x|) has no error.
    const auto reference = [](double x) {
        const double magnitude = std::fabs(x);
        double whole = std::floor(magnitude);
        if (magnitude - whole >= 0.5) whole += 1;
        return static_cast<int64_t>(x < 0 ? -whole : whole);
    };
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-9.2e18, 9.2e18);
    std::uniform_real_distribution<double> narrow(-1e6, 1e6);
    for (int i = 0; i < 10000; ++i) {
        for (const double x : {wide(random), narrow(random), std::floor(narrow(random)) + 0.5,
                               std::nextafter(std::floor(narrow(random)) + 0.5, 0.0)})
            EXPECT_EQ(roundHalfAway(x), reference(x)) << x;
    }
}

}  // namespace
}  // namespace kodra::mtr::test
