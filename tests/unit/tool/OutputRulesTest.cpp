#include "tool/OutputRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* line;
    const char* chapterTail;
    const char* progressText;
};

TEST(ReadToolLine, PartsOfALine) {
    const std::vector<LineCase> cases = {
        {"", "", ""},
        {"Progress: 45%", "", "45"},
        {"progress: 45%", "", "45"},
        {"\xEF\xBB\xBFProgress: 7%", "", "7"},
        {"Progress: 45", "", ""},                // no "%": nothing
        {"Progress: %", "", ""},                 // "%" right after the marker
        {"Progress:45%", "", ""},                // the marker holds its blank
        {"PROGRESS: 45%", "", ""},               // case-sensitive
        {"Fortschritt: 45%", "", ""},            // a translated tool: not ours
        {"50% done, Progress: 45%", "", "45"},   // the "%" after the marker counts
        {"Progress: 4.5% of 100%", "", "4.5"},   // up to the first "%" after it
        {"progress: 1% Progress: 2%", "", "1"},  // the first marker in the line counts
        {"Progress: 1% progress: 2%", "", "1"},
        {"CHAPTER01=00:00:00.000", "TER01=00:00:00.000", ""},
        {"  CHAPTER02NAME=Main", "TER02NAME=Main", ""},
        {"a CHAP b CHAP c", " b CHAP c", ""},
        {"ends with CHAP", "", ""},
        // Tags are known from the file itself: an XML line of them means nothing here.
        {"<Tags>", "", ""},
        {"<TagString>x</TagString>", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const kodra::ToolLine parts = kodra::readToolLine(c.line);
        EXPECT_EQ(parts.chapterTail, c.chapterTail);
        EXPECT_EQ(parts.progressText, c.progressText);
    }
}

TEST(ReadToolLine, OneLineMeetsSeveralRules) {
    const kodra::ToolLine parts = kodra::readToolLine("<Tags> CHAPTER01=x Progress: 9%");
    EXPECT_EQ(parts.chapterTail, "TER01=x Progress: 9%");
    EXPECT_EQ(parts.progressText, "9");
}

TEST(ProgressNumber, WholeNumbersOnly) {
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"0", 0},
        {"45", 45},
        {"100", 100},
        {"250", 250},
        {"-5", -5},
        {"+12", 12},
        {"  7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4.5", std::nullopt},
        {"7 ", std::nullopt},   // nothing after the digits
        {"\t7", std::nullopt},  // blanks only
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e2", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // an Arabic-Indic digit is no decimal digit here
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kodra::progressNumber(text), expected);
    }
}

TEST(IsToolError, ErrorsAndWarningsOnlyAtTheStartOfTheLine) {
    struct Case {
        const char* line;
        bool error;
        bool warning;
    };
    const std::vector<Case> cases = {
        {"Error: The file 'x' could not be opened for writing: open file error.", true, false},
        {"Error: ", true, false},
        {"Error:", false, false},
        {"error: lower case", false, false},
        {" Error: indented", false, false},
        {"Warning: something", false, true},
        {"Warning:", false, false},
        {"warning: lower case", false, false},
        {"The Error: inside", false, false},
        {"A Warning: inside", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kodra::isToolError(c.line), c.error);
        EXPECT_EQ(kodra::isToolWarning(c.line), c.warning);
    }
}

}  // namespace

#include "tool/JobProgress.h"

namespace {

TEST(JobProgress, ElapsedAndLeft) {
    struct Case {
        int64_t elapsedMs;
        int percent;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, 0, "Elapsed 00:00"},
        {42000, 4, "Elapsed 00:42"},                    // too early to say what is left
        {42000, 5, "Elapsed 00:42, about 13:18 left"},  // 42 s for 5 %: 798 s for the 95 % left
        {30000, 50, "Elapsed 00:30, about 00:30 left"},
        {30500, 50, "Elapsed 00:30, about 00:31 left"},  // to the next second
        {3723000, 99, "Elapsed 1:02:03, about 00:38 left"},
        {60000, 100, "Elapsed 01:00, about 00:00 left"},
        {60000, 250, "Elapsed 01:00, about 00:00 left"},  // held to the bar's range
        {-5, -3, "Elapsed 00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kodra::progressMessage(c.elapsedMs, c.percent).english(), c.line) << c.elapsedMs;
}

TEST(JobProgress, TitleCarriesThePercentage) {
    EXPECT_EQ(kodra::titleWithProgressMessage(42, "Kodra Wizard").english(), "42% \xE2\x80\x93 Kodra Wizard");
    EXPECT_EQ(kodra::titleWithProgressMessage(0, "Kodra Wizard").english(), "0% \xE2\x80\x93 Kodra Wizard");
    EXPECT_EQ(kodra::titleWithProgressMessage(101, "K").english(), "100% \xE2\x80\x93 K");
}

}  // namespace
