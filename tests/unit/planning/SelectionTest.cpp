#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bracketed.h"
#include "planning/Selection.h"

using namespace kodra;

namespace {

ContentItem track(int32_t position, int64_t type, const std::string& language, const std::string& codec = "A_AC3",
                  const std::string& name = "", bool forced = false) {
    ContentItem item;
    item.kind = ItemKind::Track;
    item.trackPosition = position;
    item.trackType = type;
    item.language = language;
    item.codecId = codec;
    item.name = name;
    item.isForced = forced;
    return item;
}

ContentItem attachment(int64_t id, const std::string& mime) {
    ContentItem item;
    item.kind = ItemKind::Attachment;
    item.attachmentId = id;
    item.mimeType = mime;
    item.fileName = "a" + std::to_string(id);
    return item;
}

std::vector<std::size_t> matched(const std::vector<ContentItem>& first, const std::vector<bool>& ticked,
                                 const std::vector<ContentItem>& other) {
    return matchSelection(first, ticked, other).items;
}

}  // namespace

TEST(Languages, OneLanguageWhateverItsCode) {
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"en", "en"},         {"eng", "en"},   {"en-US", "en"}, {"EN-gb", "en"}, {"ger", "de"},
        {"deu", "de"},        {"de-CH", "de"}, {"fre", "fr"},   {"fra", "fr"},   {"chi", "zh"},
        {"zh-Hans-CN", "zh"}, {"und", "und"},  {"tlh", "tlh"},  {"", ""},
    };
    for (const auto& [code, key] : keys) EXPECT_EQ(languageKey(code), key) << code;
    EXPECT_EQ(languageNameMessage("eng").english(), "English");
    EXPECT_EQ(languageNameMessage("pt-BR").english(), "Portuguese");
    EXPECT_EQ(languageNameMessage("ger").english(), "German");
    EXPECT_EQ(languageNameMessage("und").english(), "und");
    // Every language with a two-letter code has it, whichever of its codes the file uses.
    const std::vector<std::pair<const char*, const char*>> twoLetter = {
        {"ger", "de"},  {"deu", "de"}, {"de", "de"},   {"de-CH", "de"}, {"wel", "cy"}, {"cym", "cy"}, {"tib", "bo"},
        {"haw", "haw"}, {"zu", "zu"},  {"und", "und"}, {"", ""},        {"yor", "yo"}, {"sqi", "sq"}, {"alb", "sq"}};
    for (const auto& [code, two] : twoLetter) EXPECT_EQ(languageTwoLetter(code), two) << code;
}

// The matching rule, case by case: what one ticked item of the first file stands for in another.
TEST(Selection, TheLikeOfEachTickedItem) {
    const ContentItem video = track(0, 1, "und", "V_MPEG4/ISO/AVC");
    const ContentItem english = track(1, 2, "eng");
    const ContentItem german = track(2, 2, "ger");
    const ContentItem forcedEnglish = track(3, 17, "eng", "S_TEXT/UTF8", "Forced", true);
    const ContentItem fullEnglish = track(4, 17, "eng", "S_TEXT/UTF8", "Full");
    const ContentItem font = attachment(1, "font/ttf");
    const std::vector<ContentItem> first = {
        video, english, german, forcedEnglish, fullEnglish, font, kindItem(ItemKind::Chapters)};
    struct Case {
        const char* what;
        std::vector<bool> ticked;
        std::vector<ContentItem> other;
        std::vector<std::size_t> items;
        std::vector<std::size_t> unmatched;
    } cases[] = {
        {"English audio: the other file's English audio, by any code",
         {false, true, false, false, false, false, false},
         {track(0, 1, "und"), track(1, 2, "ger"), track(2, 2, "en-US")},
         {2},
         {}},
        {"one of a kind stands for every such track",
         {false, true},
         {track(0, 2, "en"), track(1, 2, "eng", "A_DTS")},
         {0, 1},
         {}},
        {"a missing language", {false, true, true}, {track(0, 2, "ger")}, {0}, {1}},
        {"several alike: by codec and name",
         {false, false, false, true, false},
         {track(0, 17, "eng", "S_TEXT/UTF8", "Full"), track(1, 17, "eng", "S_TEXT/UTF8", "Forced", true)},
         {1},
         {}},
        {"several alike, no such name there",
         {false, false, false, false, true},
         {track(0, 17, "eng", "S_TEXT/UTF8", "Forced")},
         {},
         {4}},
        {"attachments by MIME type; chapters by kind",
         {false, false, false, false, false, true, true},
         {attachment(1, "font/ttf"), attachment(2, "image/png"), attachment(3, "font/ttf"),
          kindItem(ItemKind::Chapters)},
         {0, 2, 3},
         {}},
        {"no chapters there", {false, false, false, false, false, false, true}, {track(0, 2, "eng")}, {}, {6}},
        {"nothing ticked", {}, {track(0, 2, "eng")}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Match m = matchSelection(first, c.ticked, c.other);
        EXPECT_EQ(m.items, c.items);
        EXPECT_EQ(m.unmatched, c.unmatched);
    }
    // The same place among several alike: the second of two unnamed English audio tracks.
    const std::vector<ContentItem> two = {track(0, 2, "eng"), track(1, 2, "eng")};
    EXPECT_EQ(matched(two, {false, true}, {track(0, 2, "eng"), track(1, 2, "eng"), track(2, 2, "eng")}),
              (std::vector<std::size_t>{1}));
}

TEST(Selection, Lines) {
    std::vector<ContentItem> selected;
    for (int i = 0; i < 24; ++i) selected.push_back(track(0, 2, "eng"));
    for (int i = 0; i < 12; ++i) selected.push_back(kindItem(ItemKind::Chapters));
    EXPECT_EQ(selectionMessage(12, selected).english(), "12 files: 24 tracks, 12 chapter files");
    EXPECT_EQ(selectionMessage(2, {attachment(1, "font/ttf"), kindItem(ItemKind::Tags), kindItem(ItemKind::Cuesheet)})
                  .english(),
              "2 files: 1 attachment, 1 cue sheet, 1 tag file");
    EXPECT_EQ(selectionMessage(3, {}).english(), "3 files: nothing to extract");
    EXPECT_EQ(
        alsoMessage("ep2.mkv", {track(0, 1, "und"), track(1, 2, "eng"), track(2, 17, "eng"), track(3, 17, "ger"),
                                attachment(1, "font/ttf"), attachment(2, "font/ttf"), kindItem(ItemKind::Chapters)})
            .english(),
        "Also: ep2.mkv: 4 tracks, 2 attachments, chapters");
    EXPECT_EQ(alsoMessage("x.mka", {track(0, 2, "eng")}).english(), "Also: x.mka: 1 track");
}

TEST(Selection, KodraInspectOptions) {
    const std::vector<ContentItem> items = {track(0, 1, "und"),           track(1, 2, "en"),
                                            track(2, 2, "ger"),           track(3, 17, "eng", "S_TEXT/UTF8", "", true),
                                            track(4, 17, "eng"),          attachment(1, "font/ttf"),
                                            kindItem(ItemKind::Chapters), kindItem(ItemKind::Tags)};
    const auto positions = [&items](const SelectionOptions& options) {
        std::vector<int32_t> out;
        for (const ContentItem& item : selectItems(items, options))
            out.push_back(item.kind == ItemKind::Track ? item.trackPosition : -static_cast<int32_t>(item.kind));
        return out;
    };
    SelectionOptions none;
    EXPECT_EQ(positions(none).size(), items.size());  // no option: every item
    SelectionOptions chosen;
    ASSERT_TRUE(addTrackList("audio:eng,subtitles:eng:forced", chosen));
    EXPECT_EQ(positions(chosen), (std::vector<int32_t>{1, 3}));
    SelectionOptions all;
    ASSERT_TRUE(addTrackList("all:*:default", all));
    EXPECT_EQ(positions(all), (std::vector<int32_t>{}));  // no track here is marked default
    SelectionOptions kinds;
    kinds.any = true;
    kinds.attachments = kinds.chapters = true;
    EXPECT_EQ(positions(kinds), (std::vector<int32_t>{-1, -2}));
    for (const char* bad : {"", "sound", "audio:", "audio:eng:loud", "audio:eng:forced:x", "audio,,video"}) {
        SelectionOptions rejected;
        EXPECT_FALSE(addTrackList(bad, rejected)) << bad;
        EXPECT_FALSE(rejected.any) << bad;
    }
}

// What a file lacks where a ticked item has nothing like it: "no " and the item's name, whatever the item;
// the language's name is itself a source text where the code has one, the code as it is otherwise.
TEST(Selection, LackingMessagesSayNoAndTheMissingName) {
    const std::vector<std::pair<ContentItem, const char*>> cases = {
        {track(0, 1, "ger"), "no German video track"},
        {track(1, 2, "eng"), "no English audio track"},
        {track(2, 17, "fre"), "no French subtitles track"},
        {track(3, 33, "jpn"), "no Japanese other track"},
        {track(4, 2, "und"), "no und audio track"},
        {track(5, 2, ""), "no  audio track"},
        {track(6, 2, "de-CH"), "no German audio track"},
        {attachment(1, "font/ttf"), "no font/ttf attachment"},
        {attachment(2, "image/png"), "no image/png attachment"},
        {attachment(3, ""), "no such an attachment"},
        {kindItem(ItemKind::Chapters), "no chapters"},
        {kindItem(ItemKind::Cuesheet), "no cue sheet"},
        {kindItem(ItemKind::Tags), "no tags"},
    };
    for (const auto& [item, english] : cases) EXPECT_EQ(lackingMessage(item).english(), english);
    EXPECT_EQ(bracketed(lackingMessage(track(6, 2, "de-CH"))), "[no [German] audio track]");
    EXPECT_EQ(bracketed(lackingMessage(track(4, 2, "und"))), "[no und audio track]");
    EXPECT_EQ(bracketed(lackingMessage(attachment(1, "font/ttf"))), "[no font/ttf attachment]");
    EXPECT_EQ(bracketed(languageNameMessage("nob")), "[Norwegian Bokm\xC3\xA5l]");
}

// The selection line and a further file's summary line in another language: only the program's words
// change, in the plural form of each count.
TEST(Selection, SelectionAndAlsoLinesAsMessages) {
    const auto counted = [](const Message& m) {
        return m.in([](const TextKey& key, int64_t count) {
            return std::string("[") + key.source + (count < 0 ? "" : count == 1 ? " (one)" : " (many)") + "]";
        });
    };
    const std::vector<ContentItem> selected = {track(0, 1, "und"), track(1, 2, "eng"), attachment(1, "font/ttf"),
                                               kindItem(ItemKind::Chapters)};
    const Message line = selectionMessage(1, selected);
    EXPECT_EQ(line.english(), "1 file: 2 tracks, 1 attachment, 1 chapter file");
    // The line's own text is asked for the file count; its English for one file is "%n file: %1", but
    // another language's pattern is found by the source text, which is the plural one.
    EXPECT_EQ(counted(line), "[1 files: [2 tracks (many)], [1 attachments (one)], [1 chapter files (one)] (one)]");
    EXPECT_EQ(counted(selectionMessage(3, {})), "[3 files: [nothing to extract] (many)]");
    const Message also = alsoMessage("E%1.mkv", selected);
    EXPECT_EQ(also.english(), "Also: E%1.mkv: 2 tracks, 1 attachment, chapters");
    EXPECT_EQ(counted(also), "[Also: E%1.mkv: [2 tracks (many)], [1 attachments (one)], [chapters]]");
}

// The Tick line's languages: those of every file's tracks, each language once (in whichever code it comes
// first), attachments and the like left out.
TEST(Selection, TrackLanguagesOfSeveralFiles) {
    const struct {
        const char* what;
        std::vector<std::vector<ContentItem>> lists;
        std::vector<std::string> languages;
    } cases[] = {
        {"none", {}, {}},
        {"one file", {{track(0, 1, "und"), track(1, 2, "ger"), track(2, 17, "eng")}}, {"und", "ger", "eng"}},
        {"one language in three codes", {{track(0, 2, "ger")}, {track(0, 2, "deu"), track(1, 2, "de-CH")}}, {"ger"}},
        {"a file's own languages after the first's",
         {{track(0, 2, "en-US")}, {track(0, 2, "eng"), track(1, 17, "fre"), attachment(1, "image/png")}},
         {"en-US", "fre"}},
        {"no language", {{track(0, 2, "")}}, {"und"}},
    };
    for (const auto& c : cases) EXPECT_EQ(trackLanguages(c.lists), c.languages) << c.what;
}

// A filter of --tracks takes a track by its type, its language (in any code) and its flag.
TEST(Selection, FilterTakesLikeTracks) {
    const ContentItem forcedGerman = track(0, 17, "de-DE", "S_TEXT/UTF8", "", true);
    ContentItem defaultEnglish = track(1, 2, "eng");
    defaultEnglish.isDefault = true;
    const struct {
        TrackFilter filter;
        ContentItem item;
        bool takes;
    } cases[] = {
        {{}, forcedGerman, true},
        {{17, "ger", true, false}, forcedGerman, true},
        {{17, "de", false, false}, forcedGerman, true},
        {{2, "ger", false, false}, forcedGerman, false},
        {{17, "eng", false, false}, forcedGerman, false},
        {{0, "", false, true}, forcedGerman, false},
        {{0, "", false, true}, defaultEnglish, true},
        {{2, "en-GB", false, true}, defaultEnglish, true},
        {{0, "", true, false}, defaultEnglish, false},
        {{}, attachment(1, "image/png"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterTakes(c.filter, c.item), c.takes) << c.item.language << " " << c.filter.type;
}
