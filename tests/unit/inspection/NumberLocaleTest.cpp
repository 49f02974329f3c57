// Which locale names are C locales, and the separators a command-line program takes from its environment.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inspection/NumberLocale.h"

using namespace kodra;

namespace {

struct NameCase {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    bool isC;
};

TEST(NumberLocaleTest, CLocaleNames) {
    const NameCase cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},
        {nullptr, nullptr, "C", true},
        {nullptr, nullptr, "POSIX", true},
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, "C.utf8", true},
        {nullptr, nullptr, "de_DE.UTF-8", false},
        {nullptr, nullptr, "Ca_ES", false},
        {nullptr, nullptr, "CC", false},
        {nullptr, "de_DE.UTF-8", "C.UTF-8", false},  // LC_NUMERIC before LANG
        {nullptr, "C", "de_DE.UTF-8", true},
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", true},    // LC_ALL before both
        {"de_DE.UTF-8", "C", "C", false},
        {"", "de_DE.UTF-8", "C", false},              // an empty value counts as unset
        {"", "", "en_US.UTF-8", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(isCNumericLocale(c.lcAll, c.lcNumeric, c.lang), c.isC)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
    }
}

class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        std::setlocale(LC_NUMERIC, "C");
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(EnvironmentTest, CLocaleGivesTheCSeparators) {
    setenv("LANG", "C.UTF-8", 1);
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, "");
    EXPECT_EQ(s.decimal, ".");
}

TEST_F(EnvironmentTest, MissingLocaleGivesTheCSeparators) {
    setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, "");
    EXPECT_EQ(s.decimal, ".");
}

TEST_F(EnvironmentTest, GermanNumbersFromLcNumeric) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    std::setlocale(LC_NUMERIC, "C");
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, ".");
    EXPECT_EQ(s.decimal, ",");
}

}  // namespace
