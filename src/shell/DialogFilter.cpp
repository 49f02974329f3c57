/*
 * Cuts the filter text at '|', pairs the parts as label and patterns, and rebuilds each pair as
 * one Qt entry.
 */
#include "shell/DialogFilter.h"

#include "common/TextUtil.h"

namespace kodra {

namespace {
// Empty parts are kept, so labels and patterns stay in step: "a||b" gives three parts, an empty
// text one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

std::vector<std::string> toQtFilters(const std::string& filter) {
    const auto parts = split(filter, '|');
    std::vector<std::string> out;
    // Only full pairs are taken; a last label without patterns is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string label = parts[i];
        // "Text (*.txt)" with "*.txt; *.log" becomes "Text (*.txt *.log)".
        const auto paren = label.find(" (");
        if (paren != std::string::npos) label = label.substr(0, paren);
        std::string patterns;
        for (const auto& p : split(parts[i + 1], ';')) {
            const auto pattern = trimmed(p);
            if (pattern.empty()) continue;
            patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        out.push_back(label + " (" + patterns + ")");
    }
    return out;
}

}  // namespace kodra
