/*
 * Checks that toQtFilters turns each label and pattern pair into one label whose parentheses hold
 * the pair's own patterns, with spaces for semicolons, and that an empty text gives no entries.
 */
#include <gtest/gtest.h>

#include "shell/DialogFilter.h"

TEST(DialogFilter, EntriesTakeTheirPatternsIntoTheLabel) {
    const auto filters = kodra::toQtFilters(
        "Matroska Audio Files (*.mka)|*.mka|Matroska Video Files (*.mkv)|*.mkv|Matroska Subtitles Files (*.mks)|*.mks|"
        "Matroska Files (*.*)|*.mkv; *.mka; *.mks");
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters[0], "Matroska Audio Files (*.mka)");
    EXPECT_EQ(filters[3], "Matroska Files (*.mkv *.mka *.mks)");
    EXPECT_EQ(kodra::toQtFilters("Log Files (*.log)|*.log"), std::vector<std::string>{"Log Files (*.log)"});
    EXPECT_TRUE(kodra::toQtFilters("").empty());
}
