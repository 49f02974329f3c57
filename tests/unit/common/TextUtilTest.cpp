/*
 * Checks the text helpers that cut a text at a marker, lower ASCII letters and trim both ends,
 * with literal inputs and results.
 */
#include <gtest/gtest.h>

#include "common/TextUtil.h"

using namespace kodra;

// A marker that isn't found gives two empty texts: before doesn't fall back to the whole text.
struct MarkerCase {
    const char* marker;
    const char* text;
    const char* after;
    const char* before;
};

TEST(TextUtil, TextAfterAndTextBeforeTakeTheFirstOccurrence) {
    const MarkerCase cases[] = {
        {"UID:", "Attachments: a.ttf (x,y), UID: 12", " 12", "Attachments: a.ttf (x,y), "},
        {" (", "Attachments: a (1).ttf (x,y), UID: 3", "1).ttf (x,y), UID: 3", "Attachments: a"},
        {"CHAP", "xxCHAPTER01=00:00", "TER01=00:00", "xx"},
        {"CHAP", "ends with CHAP", "", "ends with "},  // marker ends the text
        {"CHAP", "CHAPTER01", "TER01", ""},            // marker begins the text
        {"CHAP", "chapter", "", ""},                   // case-sensitive
        {"%", "", "", ""},
        {">", "<Tags>x>y", "x>y", "<Tags"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextAfter(c.marker, c.text), c.after) << c.marker << " in " << c.text;
        EXPECT_EQ(TextBefore(c.marker, c.text), c.before) << c.marker << " in " << c.text;
    }
}

TEST(TextUtil, AsciiLowerLeavesOtherBytes) {
    EXPECT_EQ(asciiLower("FILM.MKA"), "film.mka");
    // C3 84 is one capital letter in UTF-8; changing either byte would break the sequence, so only
    // the ASCII letters are lowered.
    EXPECT_EQ(asciiLower("\xC3\x84.MkA"), "\xC3\x84.mka");
}

TEST(TextUtil, TrimmedTakesBlanksAndTabsFromBothEnds) {
    // Line feeds are kept: the last case comes back whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"  ", ""}, {"\t \t", ""}, {" a ", "a"}, {"\ta b\t", "a b"}, {"a", "a"}, {"\na\n", "\na\n"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(kodra::trimmed(text), expected) << text;
}
