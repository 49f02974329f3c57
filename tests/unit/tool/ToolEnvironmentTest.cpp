#include "tool/ToolEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Env = std::vector<std::string>;

struct EnvCase {
    const char* name;
    Env input;
    Env expected;
};

TEST(ToolEnvironment, Table) {
    const std::vector<EnvCase> cases = {
        {"empty", {}, {"LC_MESSAGES=C.UTF-8"}},
        {"nothing about locales", {"HOME=/h", "PATH=/bin"}, {"HOME=/h", "PATH=/bin", "LC_MESSAGES=C.UTF-8"}},
        {"LANG stays", {"LANG=de_DE.UTF-8", "X=1"}, {"LANG=de_DE.UTF-8", "X=1", "LC_MESSAGES=C.UTF-8"}},
        {"LC_MESSAGES replaced", {"LC_MESSAGES=de_DE.UTF-8", "X=1"}, {"X=1", "LC_MESSAGES=C.UTF-8"}},
        {"LC_ALL moves to LANG",
         {"LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8"},
         {"LC_NUMERIC=de_DE.UTF-8", "LANG=fr_FR.UTF-8", "LC_MESSAGES=C.UTF-8"}},
        {"LC_ALL without LANG", {"LC_ALL=fr_FR.UTF-8", "X=1"}, {"X=1", "LANG=fr_FR.UTF-8", "LC_MESSAGES=C.UTF-8"}},
        {"empty LC_ALL overrides nothing and stays",
         {"LC_ALL=", "LANG=de_DE.UTF-8"},
         {"LC_ALL=", "LANG=de_DE.UTF-8", "LC_MESSAGES=C.UTF-8"}},
        {"the first LC_ALL counts, all go",
         {"LC_ALL=fr_FR.UTF-8", "LC_ALL=it_IT.UTF-8"},
         {"LANG=fr_FR.UTF-8", "LC_MESSAGES=C.UTF-8"}},
        {"similar names are other variables",
         {"LC_ALLX=1", "LANGUAGE=de", "LC_MESSAGESX=2", "XLC_ALL=3"},
         {"LC_ALLX=1", "LANGUAGE=de", "LC_MESSAGESX=2", "XLC_ALL=3", "LC_MESSAGES=C.UTF-8"}},
        {"entries without '=' stay", {"LC_ALL", "ODD"}, {"LC_ALL", "ODD", "LC_MESSAGES=C.UTF-8"}},
    };
    for (const EnvCase& c : cases) {
        EXPECT_EQ(kodra::toolEnvironment(c.input), c.expected) << c.name;
    }
}

}  // namespace
