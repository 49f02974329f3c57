#include <gtest/gtest.h>

#include "shell/ToolCheck.h"

using namespace kodra;

TEST(ToolCheck, OnlyMkvextractsAnswerIsTakenForIt) {
    struct Case {
        const char* output;
        const char* line;
    } cases[] = {
        {"mkvextract v74.0.0 ('You Oughta Know') 64-bit\n", "mkvextract v74.0.0 ('You Oughta Know') 64-bit"},
        {"mkvextract v80.0 ('Roundabout') 64-bit\r\n", "mkvextract v80.0 ('Roundabout') 64-bit"},
        {"mkvextract v9.0.0", "mkvextract v9.0.0"},
        {"mkvmerge v74.0.0 ('You Oughta Know') 64-bit\n", ""},  // another tool of the set
        {"Usage: mkvextract ...\n", ""},
        {"mkvextract vx\n", ""},
        {"mkvextract v", ""},
        {"", ""},
        {"GNU coreutils 9.1\nmkvextract v74.0.0\n", ""},  // only the first line counts
    };
    for (const auto& c : cases) EXPECT_EQ(toolVersionLine(c.output), c.line) << c.output;
}
