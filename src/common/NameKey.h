#pragma once
// When two file names are one name. exFAT and NTFS fold letter case for all of Unicode, not only A to Z,
// and a name may come spelled precomposed ("\u00E9") or decomposed ("e\u0301") from different programs
// and systems, some of which normalise names. Outputs are kept apart by the strictest of these rules on
// every disk: a name numbered on a disk that would have told the two apart costs nothing.
//
// Text is UTF-8; bytes that are not (a lone continuation byte, a sequence cut short, an overlong form, a
// surrogate, beyond U+10FFFF) are kept as they are, each one byte standing for itself: they are never
// folded, never dropped, never merged with another byte or with a character.
#include <string>

namespace kodra {

// The canonical decomposition (Unicode's NFD): every character decomposed as far as it goes (Hangul
// syllables into their jamo) and each run of combining marks in the order of their combining classes.
// A byte that is not UTF-8 stands where it is and ends a run of marks.
std::string canonicalDecomposition(const std::string& text);

// The key of a file name (or of a path, its separators being ASCII): two names are one name exactly when
// their keys are equal. It is the canonical decomposition of the simple case folding (CaseFolding.txt's
// statuses C and S) of the canonical decomposition: "\u00C9", "\u00E9" and "e\u0301" are one name, so
// are "K", "k" and the Kelvin sign, and "\u03C3", "\u03C2" and "\u03A3"; "\u00DF" and "ss" are two (that
// takes full folding, which the file systems don't do). ASCII text gives itself with A to Z in lower case.
std::string nameKey(const std::string& name);

// The order in which people, and file managers, list names: a run of digits counts by its number ("ep2"
// before "ep10", "ep02" as "ep2"), the rest by name key, so that letter case and the spelling of accents
// don't part names ("b" between "A" and "C"). Names equal that way are ordered by their keys, then by
// their bytes: a strict total order on names that are not one byte for byte.
bool naturalNameLess(const std::string& a, const std::string& b);

}  // namespace kodra
