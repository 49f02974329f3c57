/*
 * Turns JSON text into a tree of values by recursive descent. parseJson() hands the text to a
 * JsonParser, which walks it once with a single position; document() reads one value, parseValue()
 * calls itself for what objects and arrays hold, and the first failure travels back up as false
 * until the caller gets nullopt. The tree owns copies of its strings, so it outlives the text.
 * Lookups can be chained without checks, because a missing member reads as a null value.
 */
#pragma once

// Reads JSON text into a tree, as much of JSON as the tests need to read what mkvmerge -J prints: objects,
// arrays, strings with their escapes, numbers (as doubles), true, false and null. Text that isn't JSON
// gives nothing.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kodra::mtr::test {

struct Json {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    // Tells which of the fields below holds the value; the others keep their defaults, so a parsed
    // null looks just like a fresh Json.
    Kind kind = Kind::kNull;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    // The member of that name; null when there is none (or this is no object).
    const Json* find(const std::string& name) const {
        // Members keep the order of the text, and of two with the same name the first is found.
        for (const auto& [key, value] : members) {
            if (key == name) return &value;
        }
        return nullptr;
    }
    // The member of that name, or a null value.
    const Json& operator[](const std::string& name) const {
        // One shared null value, so the returned reference stays valid and json["a"]["b"] yields
        // null even when "a" is missing.
        static const Json kNone;
        const Json* found = find(name);
        return found != nullptr ? *found : kNone;
    }
};

class JsonParser {
public:
    // Keeps a reference, not a copy: the text must outlive the parser.
    explicit JsonParser(const std::string& text) : m_text(text) {}

    std::optional<Json> document() {
        Json value;
        if (!parseValue(value, 0)) return std::nullopt;
        // Blanks may follow the value; anything else makes the whole text invalid: "1 2" gives
        // nothing.
        skipBlanks();
        if (m_pos != m_text.size()) return std::nullopt;
        return value;
    }

private:
    // The outermost value has depth 0 and depth 64 is still accepted, so 65 levels may nest; the
    // limit bounds the recursion.
    static constexpr int kMaxDepth = 64;

    void skipBlanks() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    // Moves past blanks even when the character doesn't match; the character itself is consumed
    // only on a match.
    bool take(char ch) {
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != ch) return false;
        ++m_pos;
        return true;
    }
    // Doesn't skip blanks, and leaves the position alone on a mismatch, so callers can try one
    // word after another.
    bool word(const char* w) {
        const std::string expected(w);
        if (m_text.compare(m_pos, expected.size(), expected) != 0) return false;
        m_pos += expected.size();
        return true;
    }

    // U+00E9, for example, takes two bytes: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool hex4(uint32_t& code) {
        if (m_pos + 4 > m_text.size()) return false;
        code = static_cast<uint32_t>(std::strtoul(m_text.substr(m_pos, 4).c_str(), nullptr, 16));
        m_pos += 4;
        return true;
    }
    bool parseString(std::string& out) {
        if (!take('"')) return false;
        while (m_pos < m_text.size()) {
            const char ch = m_text[m_pos++];
            if (ch == '"') return true;
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (m_pos >= m_text.size()) return false;
            const char escaped = m_text[m_pos++];
            switch (escaped) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    uint32_t code = 0;
                    if (!hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00 && word("\\u")) {  // a surrogate pair
                        uint32_t low = 0;
                        if (!hex4(low)) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    out += escaped;  // \" \\ \/
            }
        }
        return false;
    }
    bool parseValue(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        skipBlanks();
        if (m_pos >= m_text.size()) return false;
        const char ch = m_text[m_pos];
        if (ch == '{') {
            out.kind = Json::Kind::kObject;
            ++m_pos;
            // An empty object must be caught here, since the loop demands a member first; a comma
            // right before the closing brace fails for the same reason.
            if (take('}')) return true;
            do {
                std::string key;
                Json value;
                if (!parseString(key) || !take(':') || !parseValue(value, depth + 1)) return false;
                out.members.emplace_back(std::move(key), std::move(value));
            } while (take(','));
            return take('}');
        }
        if (ch == '[') {
            out.kind = Json::Kind::kArray;
            ++m_pos;
            if (take(']')) return true;
            do {
                Json value;
                if (!parseValue(value, depth + 1)) return false;
                out.items.push_back(std::move(value));
            } while (take(','));
            return take(']');
        }
        if (ch == '"') {
            out.kind = Json::Kind::kString;
            return parseString(out.text);
        }
        if (word("true") || word("false")) {
            out.kind = Json::Kind::kBool;
            // The position is already past the word: four back is the 't' of "true" but the 'a' of
            // "false".
            out.boolean = m_text[m_pos - 4] == 't';
            return true;
        }
        if (word("null")) return true;
        char* end = nullptr;
        out.number = std::strtod(m_text.c_str() + m_pos, &end);
        // No character taken means no number, which also rejects a stray character such as ']'
        // after a comma.
        if (end == m_text.c_str() + m_pos) return false;
        out.kind = Json::Kind::kNumber;
        m_pos = static_cast<size_t>(end - m_text.c_str());
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
};

inline std::optional<Json> parseJson(const std::string& text) {
    return JsonParser(text).document();
}

}  // namespace kodra::mtr::test
