#pragma once
// The settings file format: INI text, section headers in square brackets, then key=value lines.
// Section and key names compare case-insensitively (ASCII letters). Writing a key replaces its value in
// place, or adds the key at the end of its section, or adds the section (and key) at the end of the text;
// every other line of the text survives unchanged, comments and unknown lines included.
#include <string>
#include <vector>

namespace kodra {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const std::string& text);

    // At most kMaxText characters of the value; the default when the key is missing.
    std::string readString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // "0x"/"0X" prefix: hexadecimal. Missing key, empty value or text that is not a whole number within the
    // 32-bit signed range: the default.
    int readInteger(const std::string& section, const std::string& key, int defaultValue) const;

    // False, with nothing changed, for a value that does not fit on a line.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);

    // The whole text, lines ended by lineEnd.
    std::string text(const std::string& lineEnd) const;

    // False for a value that holds a line break: it would end its line early and make the rest a line of
    // its own (another section, say).
    static bool fitsOnLine(const std::string& value);

    static constexpr std::size_t kMaxText = 2047;

private:
    // Index of the value's line, or -1.
    long findKey(const std::string& section, const std::string& key) const;
    std::vector<std::string> m_lines;
};

// Whole-number reading of the settings rules; false when text is no such number.
bool parseIniInteger(const std::string& text, int& value);

}  // namespace kodra
