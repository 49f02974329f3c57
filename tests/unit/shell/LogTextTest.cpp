/*
 * Checks the helpers that treat the log as one text: a line is formatted, the last one can be
 * removed, and a new one is appended in its place.
 */
#include <gtest/gtest.h>

#include "shell/LogText.h"

using namespace kodra;

TEST(LogText, LineFormat) {
    EXPECT_EQ(logLine("14:05:09", "Kodra Wizard started."), "[14:05:09] : Kodra Wizard started.");
}

TEST(LogText, RemoveLastLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},         {"a", ""},
        {"a\nb", "a\n"},  {"a\nb\n", "a\n"},  // the empty line after a final break does not count
        {"a\n\n", "a\n"},                     // an empty line does count when something follows it
        {"\n", ""},       {"started\nrunning...\ntyped by hand", "started\nrunning...\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(removeLastLine(c.text), c.expected) << "'" << c.text << "'";
}

TEST(LogText, AppendAfterRemovalLeavesNoEmptyLine) {
    // Removal leaves "started\n", whose final break is reused; "a" below has none, so one is
    // added.
    EXPECT_EQ(appendLine(removeLastLine("started\nrunning..."), "completed"), "started\ncompleted");
    EXPECT_EQ(appendLine("", "x"), "x");
    EXPECT_EQ(appendLine("a", "x"), "a\nx");
}

TEST(LogText, TimeFormatLosesItsZone) {
    // The zone letters go together with the space beside them, at either end, while quoted text
    // such as 'min' stays whole.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},    {"h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss", "HH:mm:ss"},      {"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        {"tttt HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeFormatWithoutZone(c.format), c.expected) << c.format;
}
