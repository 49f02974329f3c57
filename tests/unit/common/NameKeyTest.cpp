// When two file names are one name: simple case folding and canonical equivalence, on a table of cases
// and on the Unicode data's own lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/NameKey.h"

using namespace kodra;

namespace {

struct NamePair {
    const char* what;
    std::string a;
    std::string b;
    bool oneName;
};

// Code points written "0041 030A" as UTF-8.
std::string utf8(const std::string& codePoints) {
    std::string out;
    std::istringstream in(codePoints);
    std::string hex;
    while (in >> hex) {
        const auto c = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The fields of a line of a Unicode data file before its comment, split at ';'.
std::vector<std::string> dataFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
    return fields;
}

}  // namespace

TEST(NameKey, OneNameOrTwo) {
    const NamePair cases[] = {
        {"ASCII letter case", "Film.MKV", "film.mkv", true},
        {"ASCII, other bytes", "film_1.mkv", "film-1.mkv", false},
        {"accented capital and small", "\u00C9.srt", "\u00E9.srt", true},
        {"precomposed and decomposed", "\u00E9.srt", "e\u0301.srt", true},
        {"capital precomposed, small decomposed", "\u00C9", "e\u0301", true},
        {"capital decomposed, small precomposed", "E\u0301", "\u00E9", true},
        {"sharp s and ss: only full folding joins them", "stra\u00DFe", "strasse", false},
        {"capital sharp s (status S)", "\u1E9E", "\u00DF", true},
        {"Greek final sigma", "\u03BF\u03B4\u03BF\u03C2", "\u039F\u0394\u039F\u03A3", true},
        {"Greek sigma, final and not", "\u03C2", "\u03C3", true},
        {"Kelvin sign and K", "\u212A.txt", "K.txt", true},
        {"Kelvin sign and k", "\u212A", "k", true},
        {"Angstrom sign and small a with ring", "\u212B", "\u00E5", true},
        {"Ohm sign and small omega", "\u2126", "\u03C9", true},
        {"long s and s", "\u017F", "s", true},
        {"capital I with dot: no simple folding", "\u0130", "i", false},
        {"capital I with dot and i with its dot", "\u0130", "i\u0307", true},
        {"dotless i", "\u0131", "i", false},
        {"ligature fi: compatibility only", "\uFB01", "fi", false},
        {"Cyrillic", "\u0424\u0438\u043B\u044C\u043C", "\u0444\u0418\u041B\u042C\u041C", true},
        {"Deseret, beyond 16 bits", "\U00010400", "\U00010428", true},
        {"Hangul syllable and its jamo", "\uD55C", "\u1112\u1161\u11AB", true},
        {"Hangul LV syllable and trailing jamo", "\uD558\u11AB", "\uD55C", true},
        {"two Hangul syllables", "\uD55C", "\uD558", false},
        {"marks of two classes in either order", "a\u0323\u0307", "a\u0307\u0323", true},
        {"precomposed with a mark of a lower class after it", "\u1E0B\u0323", "d\u0323\u0307", true},
        {"marks of one class keep their order", "a\u0301\u0300", "a\u0300\u0301", false},
        {"Greek with ypogegrammeni", "\u1FBC", "\u1FB3", true},
        {"a byte not UTF-8 keeps marks apart", "a\u0307\xFF\u0323", "a\u0323\xFF\u0307", false},
        {"Latin-1 bytes of two letters", "\xC9", "\xE9", false},
        {"a Latin-1 byte and the letter", "\xC9", "\u00C9", false},
        {"a Latin-1 byte and its letter's first byte", "\xC3", "\u00C9", false},
        {"bytes not UTF-8 beside letters that fold", "A\xFF", "a\xFF", true},
        {"two bytes not UTF-8", "\xFF", "\xFE", false},
        {"overlong slash and slash", "\xC0\xAF", "/", false},
        {"two encoded surrogates", "\xED\xA0\x80", "\xED\xA0\x81", false},
        {"a sequence cut short and nothing", "\xE2\x82", "", false},
        {"empty", "", "", true},
        {"empty and a letter", "", "a", false},
    };
    for (const NamePair& c : cases) EXPECT_EQ(nameKey(c.a) == nameKey(c.b), c.oneName) << c.what;
}

TEST(NameKey, BytesThatAreNotUtf8StayAsTheyAre) {
    const struct {
        std::string name, key, decomposition;
    } cases[] = {
        {"\xFF", "\xFF", "\xFF"},
        {"\xC3", "\xC3", "\xC3"},  // cut short at the end
        {"\xC3 A", "\xC3 a", "\xC3 A"},
        {"\xE2\x82 A", "\xE2\x82 a", "\xE2\x82 A"},
        {"\x80\xBF", "\x80\xBF", "\x80\xBF"},
        {"\xC0\xAF\xC1\xBF", "\xC0\xAF\xC1\xBF", "\xC0\xAF\xC1\xBF"},  // overlong
        {"\xE0\x80\x80", "\xE0\x80\x80", "\xE0\x80\x80"},
        {"\xED\xA0\x80\xED\xBF\xBF", "\xED\xA0\x80\xED\xBF\xBF", "\xED\xA0\x80\xED\xBF\xBF"},  // surrogates
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},                          // beyond U+10FFFF
        {"\xF5\xF8\xFC\xFE", "\xF5\xF8\xFC\xFE", "\xF5\xF8\xFC\xFE"},
        {"\u00C9\xC9", "e\u0301\xC9", "E\u0301\xC9"},
        {"Film \u00C9T\u00C9.MKV", "film e\u0301te\u0301.mkv", "Film E\u0301TE\u0301.MKV"},
        {"\u212A\u212B", "ka\u030A", "KA\u030A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameKey(c.name), c.key) << c.name;
        EXPECT_EQ(canonicalDecomposition(c.name), c.decomposition) << c.name;
    }
}

// Every case of Unicode's own list of normalisations: the third column is the canonical decomposition of
// the first three, the fifth that of the last two.
TEST(NameKey, CanonicalDecompositionOfUnicodesOwnCases) {
    std::ifstream cases(KODRA_NORMALIZATION_CASES);
    ASSERT_TRUE(cases) << KODRA_NORMALIZATION_CASES;
    int count = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line[0] == '#' || line[0] == '@') continue;  // '@' heads a group of cases
        const std::vector<std::string> columns = dataFields(line);
        ASSERT_GE(columns.size(), 5u) << line;
        std::vector<std::string> text;
        for (const std::string& column : columns) text.push_back(utf8(column));
        for (int c : {0, 1, 2}) EXPECT_EQ(canonicalDecomposition(text[c]), text[2]) << line;
        for (int c : {3, 4}) EXPECT_EQ(canonicalDecomposition(text[c]), text[4]) << line;
        ++count;
    }
    EXPECT_GT(count, 10000);
}

// Every simple folding of Unicode's list: the letter and the one it folds to are one name.
TEST(NameKey, EverySimpleCaseFoldingIsOneName) {
    std::ifstream folds(KODRA_CASE_FOLDING);
    ASSERT_TRUE(folds) << KODRA_CASE_FOLDING;
    int count = 0;
    for (std::string line; std::getline(folds, line);) {
        const std::vector<std::string> fields = dataFields(line);
        if (fields.size() < 3 || (fields[1] != " C" && fields[1] != " S")) continue;
        EXPECT_EQ(nameKey(utf8(fields[0])), nameKey(utf8(fields[2]))) << line;
        ++count;
    }
    EXPECT_GT(count, 1000);
}

// Names in the order a file manager lists them: each before every one after it, and never the other way.
TEST(NaturalNameOrder, ListsNamesAsPeopleDo) {
    const std::vector<std::vector<std::string>> orders = {
        {"ep1.mkv", "ep2.mkv", "ep9.mkv", "ep10.mkv", "ep11.mkv", "ep100.mkv"},
        {"a.mka", "B.mks", "c.webm", "S01", "s02", "S10"},  // letter case parts nothing
        {"ep02.mkv", "ep2.mkv", "ep3.mkv"},                 // a leading zero only breaks the tie
        {"Film.mkv", "film.mkv"},                           // equal but for case: by bytes
        {"x", "x 2", "x1", "x2", "xa"},  // shorter first; a digit compares as a number only with digits
        {"9.mkv", "10.mkv", "99999999999999999999999.mkv", "100000000000000000000000.mkv"},   // past 64 bits
        {"\xC3\x89t\xC3\xA9 1.mkv", "e\xCC\x81t\xC3\xA9 2.mkv", "\xC3\xA9t\xC3\xA9 10.mkv"},  // accents however spelled
        {"Season 2/", "Season 10/"},
    };
    for (const std::vector<std::string>& names : orders) {
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(naturalNameLess(names[i], names[i])) << names[i];
            for (size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_TRUE(naturalNameLess(names[i], names[j])) << names[i] << " before " << names[j];
                EXPECT_FALSE(naturalNameLess(names[j], names[i])) << names[i] << " before " << names[j];
            }
        }
    }
}
