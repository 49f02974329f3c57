#include <gtest/gtest.h>

#include "shell/WizardArguments.h"

using namespace kodra;

TEST(WizardArguments, HelpVersionFilesAndUsageErrors) {
    using A = WizardArguments::Action;
    struct Case {
        std::vector<std::string> args;
        A action;
        std::vector<std::string> files;
        std::string error;
    } cases[] = {
        {{}, A::Run, {}, ""},
        {{"film.mkv", "ep2.mkv"}, A::Run, {"film.mkv", "ep2.mkv"}, ""},
        {{"--version"}, A::Version, {}, ""},  // not a file named "--version"
        {{"--help"}, A::Help, {}, ""},
        {{"film.mkv", "--help"}, A::Help, {}, ""},
        {{"--bogus", "--version"}, A::Version, {}, ""},
        {{"--", "--version"}, A::Run, {"--version"}, ""},  // a file of that name
        {{"--", "-x.mkv", "film.mkv"}, A::Run, {"-x.mkv", "film.mkv"}, ""},
        {{"-"}, A::Run, {"-"}, ""},
        {{"film.mkv", "--bogus", "-v"}, A::UsageError, {}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const WizardArguments got = parseWizardArguments(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(got.action, c.action) << shown;
        EXPECT_EQ(got.files, c.files) << shown;
        EXPECT_EQ(got.error, c.error) << shown;
    }
}
