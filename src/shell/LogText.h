#pragma once
// The activity log's text rules, on the log's whole text with lines separated by '\n'.
#include <string>

namespace kodra {

// "[" + time + "] : " + message, on one line: a line break in the message becomes '_'.
std::string logLine(const std::string& time, const std::string& message);
// Both rules below look at the text's end only: the window applies them to the last lines of its log.
// The text with line added as its new last line (no empty line appears when the text already ends
// with a line break, and none is added after it).
std::string appendLine(const std::string& text, const std::string& line);
// The text without its last line and that line's break. Lines are counted without the empty line that
// follows a final break; an empty text stays empty.
std::string removeLastLine(const std::string& text);
// A regional long-time format without its time-zone part: the 't' fields and the blanks or
// separators they leave behind are dropped ("h:mm:ss AP t" -> "h:mm:ss AP"). Quoted literals stay.
std::string timeFormatWithoutZone(const std::string& format);

}  // namespace kodra
