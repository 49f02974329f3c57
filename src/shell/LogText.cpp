#include "shell/LogText.h"

namespace kodra {

std::string logLine(const std::string& time, const std::string& message) {
    // A message may carry a text from a file (a name): a line break in it must not make a line that
    // looks like one of the log's own.
    std::string line = "[" + time + "] : " + message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = '_';
    return line;
}

std::string appendLine(const std::string& text, const std::string& line) {
    if (text.empty() || text.back() == '\n') return text + line;
    return text + "\n" + line;
}

std::string removeLastLine(const std::string& text) {
    std::string body = text;
    if (!body.empty() && body.back() == '\n') body.pop_back();  // the empty line after a final break
    if (text.empty()) return text;
    const auto lastBreak = body.rfind('\n');
    return lastBreak == std::string::npos ? std::string() : body.substr(0, lastBreak + 1);
}

std::string timeFormatWithoutZone(const std::string& format) {
    std::string out;
    bool inQuote = false;
    for (char c : format) {
        if (c == '\'') inQuote = !inQuote;
        if (!inQuote && c == 't') continue;
        out += c;
    }
    // Whatever the zone field stood between (blanks, a comma, parentheses) is trimmed from the end.
    while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == '(' || out.back() == ')'))
        out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

}  // namespace kodra
