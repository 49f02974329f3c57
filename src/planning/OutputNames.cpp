#include "planning/OutputNames.h"

#include <cstring>

#include "common/TextUtil.h"

namespace kodra {

namespace {

// An extension longer than this is taken for part of the name: it is what gets shortened.
constexpr std::size_t kLongestExtension = 16;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool refusedOnWindows(char c) {
    return std::strchr("<>:\"|?*", c) != nullptr;
}

// CON, NUL, COM1 and the like name devices on Windows whatever extension follows.
bool isWindowsDeviceName(const std::string& stem) {
    static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
    const std::string lower = asciiLower(stem);
    for (const char* device : kDevices)
        if (lower == device) return true;
    return lower.size() == 4 && (startsWith(lower, "com") || startsWith(lower, "lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

// The length of the longest prefix of text that is at most n bytes and doesn't end inside a UTF-8
// sequence.
std::size_t utf8Prefix(const std::string& text, std::size_t n) {
    if (n >= text.size()) return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

NameParts attachmentNameParts(const std::string& nameInFile, int64_t id, PathStyle style) {
    std::string name;
    for (char c : nameInFile) {
        if (c == '/' || isPathSeparator(c, style) || (style == PathStyle::Windows && c == '\\')) {
            name.clear();
        } else if (isControl(c) || (style == PathStyle::Windows && refusedOnWindows(c))) {
            name += '_';
        } else {
            name += c;
        }
    }
    if (style == PathStyle::Windows) {
        // Windows drops a final dot or blank, so the file written would not be the one named.
        for (auto at = name.size(); at > 0 && (name[at - 1] == '.' || name[at - 1] == ' '); --at) name[at - 1] = '_';
    }
    if (name.empty() || name == "." || name == "..") name = "attachment" + std::to_string(id);

    NameParts parts{name, {}};
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension) {
        parts.stem = name.substr(0, dot);
        parts.tail = name.substr(dot);
    }
    if (style == PathStyle::Windows && isWindowsDeviceName(parts.stem)) parts.stem.insert(0, "_");
    return parts;
}

std::string fittedName(const NameParts& name, std::size_t limit, const std::string& number) {
    const std::size_t fixed = name.tail.size() + number.size();
    if (fixed >= limit) return (number + name.tail).substr(0, utf8Prefix(number + name.tail, limit));
    return name.stem.substr(0, utf8Prefix(name.stem, limit - fixed)) + number + name.tail;
}

std::string TakenPaths::key(const std::string& path) const {
    return m_style == PathStyle::Windows ? asciiLower(path) : path;
}

std::string TakenPaths::claim(const std::string& folder, const NameParts& name) {
    std::string path = folder + fittedName(name);
    for (int n = 2; !m_taken.insert(key(path)).second; ++n)
        path = folder + fittedName(name, kNameLimit, " (" + std::to_string(n) + ")");
    return path;
}

}  // namespace kodra
