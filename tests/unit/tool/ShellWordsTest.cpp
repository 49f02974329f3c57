#include "tool/ShellWords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/PathRules.h"

namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* input;
    std::optional<Words> expected;
    bool askShell;  // /bin/sh gives the same words (nothing in it that a shell would expand)
};

const std::vector<SplitCase>& splitCases() {
    static const std::vector<SplitCase> cases = {
        {"", Words{}, false},
        {"   \t ", Words{}, false},
        {"a", Words{"a"}, true},
        {"  a   b\tc  ", Words{"a", "b", "c"}, true},
        {"a\nb", Words{"a", "b"}, false},
        {"\"/usr/bin/mkvextract\" chapters \"/m/film.mkv\" -s",
         Words{"/usr/bin/mkvextract", "chapters", "/m/film.mkv", "-s"}, true},
        {"\"a b\"", Words{"a b"}, true},
        {"\"\"", Words{""}, true},
        {"''", Words{""}, true},
        {"a \"\" b", Words{"a", "", "b"}, true},
        {"x\"\"y", Words{"xy"}, true},
        {"'a b'\"c d\"e", Words{"a bc de"}, true},
        {"\"\\\"\\$\\`\\\\\"", Words{"\"$`\\"}, true},
        {"\"a\\b\\n\\'\"", Words{"a\\b\\n\\'"}, true},
        {"\"a\\\nb\"", Words{"ab"}, true},
        {"'a\\b\"c'", Words{"a\\b\"c"}, true},
        {"a\\ b", Words{"a b"}, true},
        {"\\\"a", Words{"\"a"}, true},
        {"a\\\nb", Words{"ab"}, true},
        {"a\\", Words{"a\\"}, true},
        {"'\xc3\xa4 \xe6\x97\xa5'", Words{"\xc3\xa4 \xe6\x97\xa5"}, true},
        // Nothing is expanded and no operator is recognised.
        {"echo $HOME `id` ~ * a;b c|d >e", Words{"echo", "$HOME", "`id`", "~", "*", "a;b", "c|d", ">e"}, false},
        {"\"$HOME\"", Words{"$HOME"}, false},
        {"a #b", Words{"a", "#b"}, false},
        // Lines that don't split.
        {"\"abc", std::nullopt, false},
        {"'abc", std::nullopt, false},
        {"a \"b\\\"", std::nullopt, false},
        {"\"a'", std::nullopt, false},
    };
    return cases;
}

TEST(ShellWords, Table) {
    for (const SplitCase& c : splitCases()) {
        EXPECT_EQ(kodra::splitShellWords(c.input), c.expected) << "input: [" << c.input << "]";
    }
}

#ifndef _WIN32
// The table's own answers, checked against the system's shell where a shell would not expand
// anything: the rules are the shell's, not ours. (Only POSIX splits lines into words.)
TEST(ShellWords, AgreesWithTheShell) {
    const std::string script = testing::TempDir() + "kodra_words.sh";
    for (const SplitCase& c : splitCases()) {
        if (!c.askShell) continue;
        ASSERT_TRUE(c.expected && !c.expected->empty()) << c.input;  // printf needs a word
        {
            std::ofstream out(script, std::ios::binary | std::ios::trunc);
            // The input ends the file, as a command line ends its text (a final '\\' is not a
            // line continuation then).
            out << "printf '%s\\0' " << c.input;
        }
        FILE* pipe = ::popen(("/bin/sh " + script).c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ASSERT_EQ(::pclose(pipe), 0) << c.input;
        Words fromShell;
        for (std::size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
            fromShell.push_back(output.substr(start, end - start));
        EXPECT_EQ(fromShell, *c.expected) << "input: [" << c.input << "]";
    }
    std::remove(script.c_str());
}

#endif

// What the window builds with quoted() comes back as the original text.
TEST(ShellWords, QuotedTextSplitsBackIntact) {
    const std::vector<std::string> texts = {
        "plain", "with blanks  ", "\"dq\"",    "$HOME",
        "`id`",  "back\\slash",   "it's",      "\xc3\xa4\xc3\xb6 \xe6\x97\xa5",
        "",      "a\nb",          "tab\there", "trailing\\",
    };
    for (const std::string& text : texts) {
        const std::string line = "\"/bin/tool\" " + kodra::quoted(text, kodra::PathStyle::Posix) + " -s";
        EXPECT_EQ(kodra::splitShellWords(line), (Words{"/bin/tool", text, "-s"})) << line;
    }
}

}  // namespace
