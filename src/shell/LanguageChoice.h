#pragma once
// Which language the window speaks, apart from Qt: the rule of Translations.h on plain data.
#include <functional>
#include <string>
#include <vector>

namespace kodra {

// The first of the user's languages, in their order of preference ("de-CH", "fr_FR", "es"), that is
// English or that `translated` says has a translation: each tried whole and then without its last parts
// ("de_CH", then "de"), with '_' between parts as the translations' file names have them. English, the
// language of the source texts, needs none: for it, and where none fits, the answer is empty.
std::string chooseLanguage(const std::vector<std::string>& uiLanguages,
                           const std::function<bool(const std::string& language)>& translated);

}  // namespace kodra
