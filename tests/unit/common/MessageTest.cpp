// Messages: the English form the logic's text functions give, and the same message made with another
// language's patterns, as the window makes it.
#include <gtest/gtest.h>

#include <map>

#include "common/Message.h"

using namespace kodra;

namespace {

// Another language: each source text's pattern in brackets ("[Completed: %1]"); a counted text gets the
// count's plural form ("<one>"/"<many>" after it); texts not in `known` have no translation.
struct Bracketed {
    std::vector<std::string> unknown;
    std::vector<std::pair<std::string, int64_t>> asked;  // every (source, count) asked for
    std::string operator()(const TextKey& key, int64_t count) {
        asked.emplace_back(key.source, count);
        for (const std::string& u : unknown)
            if (u == key.source) return {};
        if (count < 0) return std::string("[") + key.source + "]";
        return std::string("[") + key.source + (count == 1 ? "<one>]" : "<many>]");
    }
};

std::string in(const Message& message, Bracketed& language) {
    return message.in([&language](const TextKey& key, int64_t count) { return language(key, count); });
}

}  // namespace

TEST(Message, PlaceholdersAreFilledInOnePass) {
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        int64_t count;
        const char* filled;
    } cases[] = {
        {"Completed: %1", {"film.mkv"}, -1, "Completed: film.mkv"},
        {"%2 before %1", {"a", "b"}, -1, "b before a"},
        {"Not moved: %1: %2", {"a%2.mkv", "%1"}, -1, "Not moved: a%2.mkv: %1"},  // arguments aren't read again
        {"%1 and %n more", {"E05, E07"}, 3, "E05, E07 and 3 more"},
        {"%n of %n", {}, 0, "0 of 0"},
        {"%n stays without a count", {}, -1, "%n stays without a count"},
        {"%3 has no argument", {"a"}, -1, "%3 has no argument"},
        {"42% \xE2\x80\x93 %1", {"Kodra Wizard"}, -1, "42% \xE2\x80\x93 Kodra Wizard"},
        {"100%", {"x"}, -1, "100%"},
        {"%", {"x"}, -1, "%"},
        {"%0 and %10", {"a"}, -1, "%0 and a0"},  // %1 followed by a 0: one digit is a placeholder
        {"", {"a"}, 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fillPlaceholders(c.pattern, c.args, c.count), c.filled) << c.pattern;
}

TEST(Message, EnglishOfEachKind) {
    const Message name(std::string("E05.mkv"));
    const struct {
        const char* what;
        Message message;
        const char* english;
    } cases[] = {
        {"empty", Message(), ""},
        {"literal", name, "E05.mkv"},
        {"literal with a placeholder", Message(std::string("a %1 b")), "a %1 b"},
        {"text", Message::text(KODRA_TEXT("Test", "Completed: %1"), {name}), "Completed: E05.mkv"},
        {"text without arguments", Message::text(KODRA_TEXT("Test", "Extraction failed.")), "Extraction failed."},
        {"counted, one", Message::counted(KODRA_COUNTED("Test", "%n files"), "%n file", 1), "1 file"},
        {"counted, two", Message::counted(KODRA_COUNTED("Test", "%n files"), "%n file", 2), "2 files"},
        {"counted, none", Message::counted(KODRA_COUNTED("Test", "%n files"), "%n file", 0), "0 files"},
        {"counted, one without its own text", Message::counted(KODRA_COUNTED("Test", "(%n more)"), nullptr, 1),
         "(1 more)"},
        {"counted with an argument",
         Message::counted(KODRA_COUNTED("Test", "%n files: %1"), "%n file: %1", 12, {std::string("2 tracks")}),
         "12 files: 2 tracks"},
        {"sequence", Message::sequence({name, std::string(" "), Message::text(KODRA_TEXT("Test", "(default)"))}),
         "E05.mkv (default)"},
        {"nested",
         Message::text(KODRA_TEXT("Test", "Skipped: %1 (%2)"),
                       {name, Message::text(KODRA_TEXT("Test", "no %1 audio track"), {std::string("German")})}),
         "Skipped: E05.mkv (no German audio track)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message.english(), c.english) << c.what;
        EXPECT_EQ(c.message.empty(), std::string(c.english).empty()) << c.what;
        EXPECT_EQ(c.message.in(nullptr), c.english) << c.what;
    }
}

// In another language every source text takes its pattern there, with the count; literals (names from the
// files, the tool's lines) stay as they are; a text the language lacks is English.
TEST(Message, InAnotherLanguage) {
    Bracketed language;
    language.unknown = {"(default)"};
    const Message line = Message::sequence(
        {Message::text(KODRA_TEXT("Test", "Skipped: %1 (%2)"),
                       {std::string("E%1.mkv"), Message::text(KODRA_TEXT("Test", "no %1 audio track"),
                                                              {Message::text(KODRA_TEXT("Language", "German"))})}),
         std::string(" "), Message::text(KODRA_TEXT("Test", "(default)")), std::string(" "),
         Message::counted(KODRA_COUNTED("Test", "%n files"), "%n file", 1),
         Message::counted(KODRA_COUNTED("Test", "%n files"), "%n file", 3)});
    EXPECT_EQ(in(line, language),
              "[Skipped: E%1.mkv ([no [German] audio track])] (default) [1 files<one>][3 files<many>]");
    // Each source text was asked for once, counted ones with their count.
    EXPECT_EQ(language.asked, (std::vector<std::pair<std::string, int64_t>>{{"Skipped: %1 (%2)", -1},
                                                                            {"no %1 audio track", -1},
                                                                            {"German", -1},
                                                                            {"(default)", -1},
                                                                            {"%n files", 1},
                                                                            {"%n files", 3}}));
}

TEST(Message, FewNames) {
    const struct {
        std::vector<std::string> names;
        std::size_t shown;
        const char* english;
    } cases[] = {
        {{}, 3, ""},
        {{"E05"}, 3, "E05"},
        {{"E05", "E07", "E08"}, 3, "E05, E07, E08"},
        {{"E05", "E07", "E08", "E09"}, 3, "E05, E07, E08 and 1 more"},
        {{"E05", "E07", "E08", "E09", "E10"}, 3, "E05, E07, E08 and 2 more"},
        {{"a", "b"}, 1, "a and 1 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(fewNames(c.names, c.shown).english(), c.english);
    EXPECT_EQ(fewNames({"a", "b", "c", "d", "e", "f"}).english(), "a, b, c, d, e and 1 more");  // a log line's
    Bracketed language;
    EXPECT_EQ(in(fewNames({"E05", "E07", "E08"}, 2), language), "[E05, E07 and 1 more<one>]");
}
