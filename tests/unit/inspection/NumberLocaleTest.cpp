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

// One row of the table, null standing for an unset variable. The first value in the order lcAll,
// lcNumeric, lang that is neither null nor empty decides: {"", "de_DE.UTF-8", "C"} passes over the
// first, stops at the second and expects false.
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
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", true},  // LC_ALL before both
        {"de_DE.UTF-8", "C", "C", false},
        {"", "de_DE.UTF-8", "C", false},  // an empty value counts as unset
        {"", "", "en_US.UTF-8", false},
    };
    for (const NameCase& c : cases) {
        // A null pointer must not be streamed as a C string, so the message shows it as "-"; an
        // empty value prints as nothing.
        EXPECT_EQ(isCNumericLocale(c.lcAll, c.lcNumeric, c.lang), c.isC)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
    }
}

void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#ifdef _WIN32
    // In the Microsoft runtime an empty value removes the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// Each test starts with the three variables unset, so the machine's own locale can't decide the
// result.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        // The skip returns from SetUp at once, but TearDown still runs; it then finds m_saved
        // empty and restores nothing.
        GTEST_SKIP() << "on Windows the locale comes from the system, not from the environment";
#endif
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(name);
            // Copied before the variable is unset, since getenv's pointer may not outlive a change
            // to the environment. nullopt keeps unset apart from set but empty.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetVariable(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setVariable(name, value->c_str());
            else
                unsetVariable(name);
        }
        // The locale belongs to the whole process, so a change would reach later tests.
        std::setlocale(LC_NUMERIC, "C");
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(EnvironmentTest, CLocaleGivesTheCSeparators) {
    setVariable("LANG", "C.UTF-8");
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, "");
    EXPECT_EQ(s.decimal, ".");
}

TEST_F(EnvironmentTest, MissingLocaleGivesTheCSeparators) {
    setVariable("LANG", "xx_NOWHERE.UTF-8");
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, "");
    EXPECT_EQ(s.decimal, ".");
}

TEST_F(EnvironmentTest, GermanNumbersFromLcNumeric) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    // A successful probe has already switched the locale; undone here so that the German
    // separators can only come from the environment.
    std::setlocale(LC_NUMERIC, "C");
    // LANG disagrees on purpose: if it won over LC_NUMERIC, the separators would be "" and ".".
    setVariable("LANG", "C.UTF-8");
    setVariable("LC_NUMERIC", "de_DE.UTF-8");
    const NumberSeparators s = numberSeparatorsFromEnvironment();
    EXPECT_EQ(s.thousands, ".");
    EXPECT_EQ(s.decimal, ",");
}

}  // namespace
