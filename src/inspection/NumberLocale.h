#pragma once
// The number separators of the user's locale for a command-line program, at the least start-up cost.

#include "content/Formats.h"

namespace kodra {

// Sets the process's LC_NUMERIC from the environment (on POSIX LC_ALL, else LC_NUMERIC, else LANG; on
// Windows the user's settings) and returns its thousands and decimal separators as localeconv gives them.
// Only LC_NUMERIC is set: numbers are all a program's output takes from the locale. On POSIX a C locale
// has the C conventions built in, so none is loaded for it (see isCNumericLocale).
NumberSeparators numberSeparatorsFromEnvironment();

// Whether the locale the environment names for LC_NUMERIC is a C locale: none named, "C", "POSIX", or
// "C.<codeset>" (C.UTF-8, C.utf8: the C locale with another character set, the same numbers).
bool isCNumericLocale(const char* lcAll, const char* lcNumeric, const char* lang);

}  // namespace kodra
