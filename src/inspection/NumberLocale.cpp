#include "inspection/NumberLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace kodra {

bool isCNumericLocale(const char* lcAll, const char* lcNumeric, const char* lang) {
    // The first of them that is set and not empty names the locale, as setlocale(LC_NUMERIC, "") reads them.
    const char* name = "";
    for (const char* candidate : {lcAll, lcNumeric, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            name = candidate;
            break;
        }
    }
    return *name == '\0' || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           (name[0] == 'C' && name[1] == '.');
}

NumberSeparators numberSeparatorsFromEnvironment() {
    NumberSeparators separators;
    separators.thousands = "";
    separators.decimal = ".";
#ifndef _WIN32
    // On Windows the user's locale comes from the system, not from these variables.
    if (isCNumericLocale(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"))) return separators;
#endif
    if (std::setlocale(LC_NUMERIC, "") == nullptr) return separators;  // not installed: the C locale stays
    const std::lconv* conv = std::localeconv();
    separators.thousands = conv->thousands_sep ? conv->thousands_sep : "";
    separators.decimal = conv->decimal_point && *conv->decimal_point ? conv->decimal_point : ".";
    return separators;
}

}  // namespace kodra
