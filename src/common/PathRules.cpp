#include "common/PathRules.h"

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

std::string escapedInQuotes(const std::string& text, PathStyle style, bool inBatch) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (style == PathStyle::Posix && (c == '"' || c == '$' || c == '`' || c == '\\')) out += '\\';
        if (style == PathStyle::Windows && inBatch && c == '%') out += '%';
        out += c;
    }
    return out;
}

std::string quoted(const std::string& text, PathStyle style) {
    return '"' + escapedInQuotes(text, style) + '"';
}

std::string quotedForBatch(const std::string& text, PathStyle style) {
    return '"' + escapedInQuotes(text, style, true) + '"';
}

}  // namespace kodra
