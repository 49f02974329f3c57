#pragma once
// The Unicode data the name key (NameKey.h) needs, as tables that make_unicode_tables.py writes at build
// time from the Unicode data files (Debian's unicode-data). Each is sorted by code point, for binary search.
#include <cstddef>
#include <cstdint>

namespace kodra::unicode {

// Simple case folding: the statuses C and S, one code point for one.
struct CaseFold {
    char32_t from;
    char32_t to;
};
extern const CaseFold kCaseFolds[];
extern const std::size_t kCaseFoldCount;

// A code point's full canonical decomposition (already decomposed again down to code points that have
// none): kDecomposed[at] to kDecomposed[at + length - 1]. Hangul syllables are not in it.
struct Decomposition {
    char32_t from;
    uint16_t at;
    uint8_t length;
};
extern const Decomposition kDecompositions[];
extern const std::size_t kDecompositionCount;
extern const char32_t kDecomposed[];

// Runs of code points first to last with one non-zero canonical combining class; every other code point
// is a starter (class 0).
struct CombiningRun {
    char32_t first;
    char32_t last;
    uint8_t combiningClass;
};
extern const CombiningRun kCombiningRuns[];
extern const std::size_t kCombiningRunCount;

}  // namespace kodra::unicode
