/*
 * Builds the tool's environment in two passes over the entries, because LC_ALL may stand after the
 * LANG it replaces: the first looks for its value, the second copies what stays.
 */
#include "tool/ToolEnvironment.h"

namespace kodra {

namespace {

// The '=' must follow the key at once, so "LANGUAGE=de" doesn't match LANG.
bool hasKey(const std::string& entry, const std::string& key) {
    return entry.size() > key.size() && entry.compare(0, key.size(), key) == 0 && entry[key.size()] == '=';
}

}  // namespace

std::vector<std::string> toolEnvironment(const std::vector<std::string>& env) {
    const std::string kLcAll = "LC_ALL";
    const std::string kLang = "LANG";
    const std::string kLcMessages = "LC_MESSAGES";

    std::string lcAll;
    for (const std::string& entry : env) {
        if (hasKey(entry, kLcAll)) {
            lcAll = entry.substr(kLcAll.size() + 1);
            break;
        }
    }
    const bool moveLcAll = !lcAll.empty();

    std::vector<std::string> result;
    result.reserve(env.size() + 2);
    for (const std::string& entry : env) {
        if (hasKey(entry, kLcMessages)) continue;
        if (moveLcAll && (hasKey(entry, kLcAll) || hasKey(entry, kLang))) continue;
        result.push_back(entry);
    }
    // LC_ALL=de_DE.UTF-8 ends up as LANG=de_DE.UTF-8.
    if (moveLcAll) result.push_back(kLang + "=" + lcAll);
    result.push_back(kLcMessages + "=C.UTF-8");
    return result;
}

}  // namespace kodra
