#pragma once
// What the window reads from one output line of the tool. Markers are case-sensitive and the first
// occurrence counts.
#include <optional>
#include <string>

namespace kodra {

struct ToolLine {
    std::string chapterTail;   // after the first "CHAP"
    std::string progressText;  // between the first "progress: " (or "Progress: ") and the next "%"
};

ToolLine readToolLine(const std::string& line);

// The progress text as a whole number: optional leading blanks, an optional sign, decimal digits and
// nothing after them, within the 32-bit signed range.
std::optional<int> progressNumber(const std::string& text);

// A line of the tool that reports an error ("Error: ...") or a warning ("Warning: ...").
bool isToolError(const std::string& line);
bool isToolWarning(const std::string& line);

}  // namespace kodra
