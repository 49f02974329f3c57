#include "common/TextUtil.h"

namespace kodra {

std::string TextAfter(const std::string& marker, const std::string& text) {
    const auto at = text.find(marker);
    if (marker.empty() || at == std::string::npos) return {};
    return text.substr(at + marker.size());
}

std::string TextBefore(const std::string& marker, const std::string& text) {
    const auto at = text.find(marker);
    if (marker.empty() || at == std::string::npos) return {};
    return text.substr(0, at);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWithAnyCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && asciiLower(text.substr(text.size() - end.size())) == asciiLower(end);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::size_t utf8Prefix(const std::string& text, std::size_t n) {
    if (n >= text.size()) return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace kodra
