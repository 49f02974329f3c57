#include "planning/OutputNames.h"

#include <algorithm>

#include "common/NameKey.h"
#include "common/TextUtil.h"

namespace kodra {

namespace {

// An extension longer than this is taken for part of the name: it is what gets shortened.
constexpr std::size_t kLongestExtension = 16;

// Windows turns a final dot or blank into nothing, so the file written would not be the one named: each
// becomes '_'.
void keepWindowsEnd(std::string& name) {
    for (auto at = name.size(); at > 0 && (name[at - 1] == '.' || name[at - 1] == ' '); --at) name[at - 1] = '_';
}

// The name cut to `limit` bytes, the number at its place in the tail: the stem loses bytes from its end,
// then the tail with its number if it must.
std::string cutName(const NameParts& name, std::size_t limit, const std::string& number) {
    const std::size_t at = std::min(name.number.at, name.tail.size());
    const std::string tail = name.tail.substr(0, at) + number + name.tail.substr(at);
    if (tail.size() >= limit) return tail.substr(0, utf8Prefix(tail, limit));
    return name.stem.substr(0, utf8Prefix(name.stem, limit - tail.size())) + tail;
}

}  // namespace

bool isWindowsDeviceName(const std::string& name) {
    // Windows reads a device name from the part before the first dot, its final blanks and dots dropped:
    // "nul.tar.gz" and "COM1 .srt" are devices.
    std::string head = name.substr(0, name.find('.'));
    while (!head.empty() && (head.back() == ' ' || head.back() == '.')) head.pop_back();
    const std::string lower = asciiLower(head);
    static const char* const kDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* device : kDevices)
        if (lower == device) return true;
    if (!startsWith(lower, "com") && !startsWith(lower, "lpt")) return false;
    const std::string number = lower.substr(3);
    // COM0 to COM9, and the superscript digits of Windows' code pages: COM¹, COM², COM³.
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

NameParts safeNameParts(const std::string& nameText, PathStyle style) {
    std::string name = cleanNameText(nameText, style);
    if (name.empty() || name == "." || name == "..") return {};
    if (style == PathStyle::Windows) keepWindowsEnd(name);
    NameParts parts{name, {}};
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension) {
        parts.stem = name.substr(0, dot);
        parts.tail = name.substr(dot);
    }
    if (style == PathStyle::Windows && isWindowsDeviceName(name)) parts.stem.insert(0, "_");
    return parts;
}

NameParts attachmentNameParts(const std::string& nameInFile, int64_t id, PathStyle style) {
    NameParts parts = safeNameParts(lastComponent(nameInFile, style), style);
    // An attachment always gets a name: id 7 without a usable one becomes "attachment7".
    if (parts.stem.empty() && parts.tail.empty()) parts.stem = "attachment" + std::to_string(id);
    return parts;
}

std::string fittedName(const NameParts& name, std::size_t limit, const std::string& number, PathStyle style) {
    std::string out = cutName(name, limit, number);
    if (style != PathStyle::Windows) return out;
    // A cut may leave a final blank, or make the part before the first dot a device name ("con" and 300
    // blanks, then ".txt"): the rules of safeNameParts hold for what is left.
    keepWindowsEnd(out);
    if (isWindowsDeviceName(out)) {
        out = cutName({"_" + name.stem, name.tail, name.number}, limit, number);
        keepWindowsEnd(out);
    }
    return out;
}

std::vector<std::string> TakenPaths::claimTogether(const std::string& folder, const std::string& stem,
                                                   const std::vector<std::string>& tails, const NumberPlace& place) {
    // The numbers below the next one to try for these names are all given out: a thousand claims of one
    // name try a thousand numbers in all, not half a million.
    std::string names = nameKey(folder + stem);
    for (const std::string& tail : tails) names += '\0' + nameKey(tail);
    names += '\0' + std::to_string(place.at) + (place.dotted ? "." : " ");
    int& next = m_next[names];
    for (int n = std::max(next, 1);; ++n) {
        const std::string number = n == 1         ? std::string()
                                   : place.dotted ? "." + std::to_string(n)
                                                  : " (" + std::to_string(n) + ")";
        std::vector<std::string> paths, keys;
        for (const std::string& tail : tails) {
            paths.push_back(folder + fittedName({stem, tail, place}, kNameLimit, number, m_style));
            keys.push_back(nameKey(paths.back()));
        }
        bool allFree = true;
        for (std::size_t i = 0; i < paths.size() && allFree; ++i) {
            allFree = !(m_reserved && m_reserved(paths[i])) && m_taken.count(keys[i]) == 0;
            for (std::size_t j = 0; j < i && allFree; ++j) allFree = keys[i] != keys[j];
        }
        if (!allFree) continue;
        m_taken.insert(keys.begin(), keys.end());
        next = n + 1;
        return paths;
    }
}

}  // namespace kodra
