#include "common/NameKey.h"

#include <algorithm>
#include <vector>

#include "common/TextUtil.h"
#include "common/UnicodeTables.h"

namespace kodra {

namespace {

using namespace unicode;

// Text as code points, each byte that is not UTF-8 as kRawByte + the byte: above every code point, so that
// no table holds it, and a starter.
constexpr char32_t kRawByte = 0x110000;
using Units = std::vector<char32_t>;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

Units decoded(const std::string& text) {
    Units out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        }
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            valid = isContinuation(byte);
            code = (code << 6) | (byte & 0x3Fu);
        }
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.push_back(code);
            at += length;
        } else {
            out.push_back(kRawByte + lead);
            ++at;
        }
    }
    return out;
}

std::string encoded(const Units& units) {
    std::string out;
    out.reserve(units.size());
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    for (const char32_t c : units) {
        if (c >= kRawByte) {
            put(c - kRawByte);
        } else if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The table's entry for code point c, or null.
template <typename Entry>
const Entry* entryFor(const Entry* table, std::size_t count, char32_t c) {
    const Entry* end = table + count;
    const Entry* found = std::lower_bound(table, end, c, [](const Entry& e, char32_t code) { return e.from < code; });
    return found != end && found->from == c ? found : nullptr;
}

uint8_t combiningClass(char32_t c) {
    const CombiningRun* end = kCombiningRuns + kCombiningRunCount;
    const CombiningRun* run =
        std::lower_bound(kCombiningRuns, end, c, [](const CombiningRun& r, char32_t code) { return r.last < code; });
    return run != end && run->first <= c ? run->combiningClass : 0;
}

// Hangul syllables decompose by arithmetic into a leading consonant, a vowel and maybe a trailing consonant.
constexpr char32_t kSyllableBase = 0xAC00, kLeadBase = 0x1100, kVowelBase = 0x1161, kTrailBase = 0x11A7;
constexpr char32_t kVowelCount = 21, kTrailCount = 28, kSyllableCount = 19 * kVowelCount * kTrailCount;

Units decomposed(const Units& units) {
    Units out;
    out.reserve(units.size() + units.size() / 2);
    for (const char32_t c : units) {
        if (c >= kSyllableBase && c < kSyllableBase + kSyllableCount) {
            const char32_t index = c - kSyllableBase;
            out.push_back(kLeadBase + index / (kVowelCount * kTrailCount));
            out.push_back(kVowelBase + index % (kVowelCount * kTrailCount) / kTrailCount);
            if (index % kTrailCount != 0) out.push_back(kTrailBase + index % kTrailCount);
        } else if (const Decomposition* d = entryFor(kDecompositions, kDecompositionCount, c)) {
            out.insert(out.end(), kDecomposed + d->at, kDecomposed + d->at + d->length);
        } else {
            out.push_back(c);
        }
    }
    // The canonical order: each run of marks sorted by class, marks of one class keeping their order.
    for (std::size_t at = 0; at < out.size();) {
        if (combiningClass(out[at]) == 0) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < out.size() && combiningClass(out[end]) != 0) ++end;
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        at = end;
    }
    return out;
}

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string canonicalDecomposition(const std::string& text) {
    if (isAscii(text)) return text;
    return encoded(decomposed(decoded(text)));
}

std::string nameKey(const std::string& name) {
    if (isAscii(name)) return asciiLower(name);
    Units units = decomposed(decoded(name));
    for (char32_t& c : units)
        if (const CaseFold* fold = entryFor(kCaseFolds, kCaseFoldCount, c)) c = fold->to;
    // Decomposed again: a folding that gave a character with a decomposition or a mark out of order would
    // otherwise make two spellings of one name two keys.
    return encoded(decomposed(units));
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the run of digits from `from` ends.
size_t digitsEnd(const std::string& text, size_t from) {
    while (from < text.size() && isDigit(text[from])) ++from;
    return from;
}

}  // namespace

bool naturalNameLess(const std::string& a, const std::string& b) {
    const std::string keyA = nameKey(a), keyB = nameKey(b);
    size_t i = 0, j = 0;
    while (i < keyA.size() && j < keyB.size()) {
        if (isDigit(keyA[i]) && isDigit(keyB[j])) {
            const size_t endA = digitsEnd(keyA, i), endB = digitsEnd(keyB, j);
            // Leading zeros left out, the longer number is the larger; of two as long, the first digit that
            // differs decides.
            while (i + 1 < endA && keyA[i] == '0') ++i;
            while (j + 1 < endB && keyB[j] == '0') ++j;
            if (endA - i != endB - j) return endA - i < endB - j;
            const int order = keyA.compare(i, endA - i, keyB, j, endB - j);
            if (order != 0) return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (keyA[i] != keyB[j]) return static_cast<unsigned char>(keyA[i]) < static_cast<unsigned char>(keyB[j]);
        ++i;
        ++j;
    }
    if (i < keyA.size() || j < keyB.size()) return j < keyB.size();
    if (keyA != keyB) return keyA < keyB;
    return a < b;
}

}  // namespace kodra
