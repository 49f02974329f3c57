#include "common/PathRules.h"

#include <cctype>
#include <cstring>

#include "common/TextUtil.h"

namespace kodra {

bool isPathSeparator(char c, PathStyle style) {
    return style == PathStyle::Windows ? (c == '\\' || c == '/' || c == ':') : c == '/';
}

char folderSeparator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

namespace {
std::string::size_type lastSeparator(const std::string& path, PathStyle style) {
    for (auto i = path.size(); i > 0; --i)
        if (isPathSeparator(path[i - 1], style)) return i - 1;
    return std::string::npos;
}
}  // namespace

std::string folderPart(const std::string& path, PathStyle style) {
    const auto at = lastSeparator(path, style);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string fileNamePart(const std::string& path, PathStyle style) {
    const auto at = lastSeparator(path, style);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string extensionPart(const std::string& path, PathStyle style) {
    const std::string name = fileNamePart(path, style);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string baseNamePart(const std::string& path, PathStyle style) {
    const std::string name = fileNamePart(path, style);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string withTrailingSeparator(const std::string& folder, PathStyle style) {
    if (folder.empty() || folder.back() == folderSeparator(style) || folder.back() == '/') return folder;
    return folder + folderSeparator(style);
}

const char* toolFileName(PathStyle style) {
    return style == PathStyle::Windows ? "mkvextract.exe" : "mkvextract";
}

const char* lineEnd(PathStyle style) {
    return style == PathStyle::Windows ? "\r\n" : "\n";
}

std::string quoted(const std::string& text, PathStyle style) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    if (style == PathStyle::Posix) {
        for (char c : text) {
            if (c == '"' || c == '$' || c == '`' || c == '\\') out += '\\';
            out += c;
        }
        return out + '"';
    }
    std::size_t backslashes = 0;  // those right before the current byte
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            out += c;
            continue;
        }
        // 2n backslashes and \" read back as n backslashes and a quote.
        if (c == '"') out.append(backslashes + 1, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes, '\\');  // before the closing quote, they read back as themselves
    return out + '"';
}

std::string cmdBatchLine(const std::string& commandLine) {
    std::string out;
    out.reserve(commandLine.size() + 8);
    bool inQuotes = false;
    for (char c : commandLine) {
        if (c == '"') inQuotes = !inQuotes;
        if (c == '%') out += '%';
        if (!inQuotes && c != '\0' && std::strchr("&|<>()^", c) != nullptr) out += '^';
        out += c;
    }
    return out;
}

namespace {

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool refusedOnWindows(char c) {
    return std::strchr("<>:\"|?*", c) != nullptr;
}

// The length of a bidirectional control's UTF-8 form at `at`, or 0: U+200E and U+200F are E2 80 8E/8F,
// U+202A to U+202E are E2 80 AA..AE, U+2066 to U+2069 are E2 81 A6..A9.
std::size_t bidiControlAt(const std::string& text, std::size_t at) {
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xE2) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    const bool bidi = (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
                      (second == 0x81 && third >= 0xA6 && third <= 0xA9);
    return bidi ? 3 : 0;
}

}  // namespace

std::string cleanNameText(const std::string& text, PathStyle style) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t bidi = bidiControlAt(text, at)) {
            out += '_';
            at += bidi;
            continue;
        }
        const char c = text[at++];
        out += isControl(c) || (style == PathStyle::Windows && refusedOnWindows(c)) ? '_' : c;
    }
    return out;
}

std::string lastComponent(const std::string& text, PathStyle style) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '/' || isPathSeparator(text[at], style)) start = at + 1;
    return text.substr(start);
}

namespace {

// The UTF-16 units of a UTF-8 text: one per character, two beyond U+FFFF (a four-byte sequence).
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

bool isDriveRoot(const std::string& path, std::size_t at) {
    return path.size() >= at + 3 && std::isalpha(static_cast<unsigned char>(path[at])) && path[at + 1] == ':' &&
           path[at + 2] == '\\';
}

}  // namespace

std::string extendedLengthPath(const std::string& wholePath, std::size_t longFrom) {
    if (utf16Length(wholePath) < longFrom) return wholePath;
    if (wholePath.rfind("\\\\?\\", 0) == 0 || wholePath.rfind("\\\\.\\", 0) == 0) return wholePath;
    if (isDriveRoot(wholePath, 0)) return "\\\\?\\" + wholePath;
    if (wholePath.rfind("\\\\", 0) == 0 && wholePath.size() > 2 && wholePath[2] != '\\')
        return "\\\\?\\UNC\\" + wholePath.substr(2);
    return wholePath;
}

std::string withoutExtendedLengthPrefix(const std::string& path) {
    if (path.rfind("\\\\?\\", 0) != 0) return path;
    if (path.size() > 8 && asciiLower(path.substr(4, 4)) == "unc\\") return "\\\\" + path.substr(8);
    const bool drive = path.size() >= 6 && std::isalpha(static_cast<unsigned char>(path[4])) && path[5] == ':' &&
                       (path.size() == 6 || path[6] == '\\' || path[6] == '/');
    return drive ? path.substr(4) : path;
}

}  // namespace kodra
