#include "shell/ToolCheck.h"

namespace kodra {

std::string toolVersionLine(const std::string& output) {
    std::string line = output.substr(0, output.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "mkvextract v74.0.0": the name, " v" and a digit; a renamed copy answers with the same words.
    const std::string head = "mkvextract v";
    if (line.compare(0, head.size(), head) != 0 || line.size() == head.size()) return {};
    const char digit = line[head.size()];
    if (digit < '0' || digit > '9') return {};
    return line;
}

}  // namespace kodra
