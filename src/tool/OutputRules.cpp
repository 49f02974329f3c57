#include "tool/OutputRules.h"

#include <limits>

#include "common/TextUtil.h"

namespace kodra {

ToolLine readToolLine(const std::string& line) {
    ToolLine out;
    out.chapterTail = TextAfter("CHAP", line);
    // The tool writes "Progress: " since long ago, older ones "progress: "; the first one in the line counts.
    const auto lower = line.find("progress: ");
    const auto upper = line.find("Progress: ");
    const char* marker =
        (upper != std::string::npos && (lower == std::string::npos || upper < lower)) ? "Progress: " : "progress: ";
    out.progressText = TextBefore("%", TextAfter(marker, line));
    return out;
}

std::optional<int> progressNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size()) return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

bool isToolError(const std::string& line) {
    return startsWith(line, "Error: ");
}

bool isToolWarning(const std::string& line) {
    return startsWith(line, "Warning: ");
}

}  // namespace kodra
