#include "shell/LanguageChoice.h"

#include <algorithm>

#include "common/TextUtil.h"

namespace kodra {

std::string chooseLanguage(const std::vector<std::string>& uiLanguages,
                           const std::function<bool(const std::string& language)>& translated) {
    for (std::string language : uiLanguages) {
        std::replace(language.begin(), language.end(), '-', '_');
        if (asciiLower(language.substr(0, language.find('_'))) == "en") return {};
        for (std::string candidate = language; !candidate.empty();) {
            if (translated(candidate)) return candidate;
            const std::size_t cut = candidate.rfind('_');
            candidate = cut == std::string::npos ? std::string() : candidate.substr(0, cut);
        }
    }
    return {};
}

}  // namespace kodra
