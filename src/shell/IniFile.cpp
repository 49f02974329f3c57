#include "shell/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "common/TextUtil.h"

namespace kodra {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return asciiLower(trimmed(a)) == asciiLower(trimmed(b));
}

// The section name of a "[name]" line, or false.
bool sectionOf(const std::string& line, std::string& name) {
    const std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = t.substr(1, t.size() - 2);
    return true;
}

}  // namespace

IniFile::IniFile(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) m_lines.push_back(line);
}

long IniFile::findKey(const std::string& section, const std::string& key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string name;
        if (sectionOf(m_lines[i], name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection) continue;
        const auto eq = m_lines[i].find('=');
        if (eq != std::string::npos && sameName(m_lines[i].substr(0, eq), key)) return static_cast<long>(i);
    }
    return -1;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    const long at = findKey(section, key);
    if (at < 0) return defaultValue;
    const std::string& line = m_lines[static_cast<std::size_t>(at)];
    return line.substr(line.find('=') + 1).substr(0, kMaxText);
}

bool parseIniInteger(const std::string& text, int& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    std::size_t at = 0;
    bool negative = false;
    if (t[at] == '-' || t[at] == '+') negative = t[at++] == '-';
    int base = 10;
    if (t.size() > at + 1 && t[at] == '0' && (t[at + 1] == 'x' || t[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at >= t.size()) return false;
    long long result = 0;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        result = result * base + digit;
        if (result > 0x100000000LL) return false;
    }
    if (negative) result = -result;
    // Hexadecimal values fill the 32 bits ("0xFFFFFFFF" is -1), decimal ones must fit the signed range.
    if (base == 16 && !negative && result <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<unsigned>(result));
        return true;
    }
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(result);
    return true;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int defaultValue) const {
    int value;
    return parseIniInteger(readString(section, key, ""), value) ? value : defaultValue;
}

bool IniFile::fitsOnLine(const std::string& value) {
    return value.find_first_of("\r\n") == std::string::npos;
}

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    if (!fitsOnLine(value)) return false;
    const long at = findKey(section, key);
    if (at >= 0) {
        std::string& line = m_lines[static_cast<std::size_t>(at)];
        line = line.substr(0, line.find('=') + 1) + value;
        return true;
    }
    // Append at the end of the (first) section of that name: after its last non-empty line.
    bool inSection = false;
    long insertAt = -1;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string name;
        if (sectionOf(m_lines[i], name)) {
            if (inSection) break;
            inSection = sameName(name, section);
            if (inSection) insertAt = static_cast<long>(i) + 1;
            continue;
        }
        if (inSection && !trimmed(m_lines[i]).empty()) insertAt = static_cast<long>(i) + 1;
    }
    if (insertAt >= 0) {
        m_lines.insert(m_lines.begin() + insertAt, key + "=" + value);
        return true;
    }
    if (!m_lines.empty() && !trimmed(m_lines.back()).empty()) m_lines.emplace_back();
    m_lines.push_back("[" + section + "]");
    m_lines.push_back(key + "=" + value);
    return true;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

std::string IniFile::text(const std::string& lineEnd) const {
    std::string out;
    for (const auto& line : m_lines) out += line + lineEnd;
    return out;
}

}  // namespace kodra
