#include <gtest/gtest.h>

#include <set>

#include "shell/LanguageChoice.h"

using namespace kodra;

// The user's languages in their order against the translations there are (de, fr, es, pt_BR).
TEST(LanguageChoice, FirstOfTheUsersLanguagesThatIsEnglishOrTranslated) {
    const std::set<std::string> translated = {"de", "fr", "es", "pt_BR"};
    const auto has = [&translated](const std::string& language) { return translated.count(language) > 0; };
    const struct {
        std::vector<std::string> ui;
        const char* chosen;
    } cases[] = {
        {{"de-DE", "de"}, "de"},
        {{"de_CH"}, "de"},  // without its region
        {{"fr-CA", "fr"}, "fr"},
        {{"es-419"}, "es"},
        {{"pt-BR"}, "pt_BR"},        // a region of its own
        {{"pt-PT", "pt"}, ""},       // no such translation
        {{"it-IT", "es-ES"}, "es"},  // the first that has one
        {{"en-GB", "de-DE"}, ""},    // English first: English
        {{"en"}, ""},
        {{"EN-us", "fr"}, ""},
        {{"sr-Latn-RS", "fr"}, "fr"},
        {{"C"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::string ui;
        for (const auto& l : c.ui) ui += l + " ";
        EXPECT_EQ(chooseLanguage(c.ui, has), c.chosen) << ui;
    }
}

TEST(LanguageChoice, ATranslationIsLookedForWholeThenWithoutItsParts) {
    std::vector<std::string> asked;
    chooseLanguage({"zh-Hant-TW"}, [&asked](const std::string& language) {
        asked.push_back(language);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"zh_Hant_TW", "zh_Hant", "zh"}));
}
