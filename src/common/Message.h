#pragma once
// A text for the user, kept in the form the window translates, from which its English form is made too
// (what the logic's text functions give and the command-line programs print). A message is one of
//
//   a literal   a text shown as it is in every language: a name or language from the file, a line of the
//               tool, a number already written with the locale's separators;
//   a text      a source text marked with KODRA_TEXT (English, with %1..%9 for its arguments, which are
//               messages themselves) or KODRA_COUNTED (the same with %n for a count, given in the plural
//               forms of each language; the English text for a count of one is given beside it);
//   a sequence  messages one after another, each made on its own (lines, parts of a list).
//
// Placeholders are filled in one pass: an argument's own text is never read for placeholders, so a file
// name holding "%1" stays as it is. Copies are cheap: a message shares what it holds, but for a literal,
// which is copied.
//
// The marks are for Qt's lupdate, which reads KODRA_TEXT as QT_TRANSLATE_NOOP and KODRA_COUNTED as
// QT_TRANSLATE_N_NOOP (translations/CMakeLists.txt gives it the aliases): the source text is the one a
// translation is found by, under its context.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kodra {

// A source text and the context its translations are kept under.
struct TextKey {
    const char* context = nullptr;
    const char* source = nullptr;
};

}  // namespace kodra

#define KODRA_TEXT(context, source) (::kodra::TextKey{context, source})
#define KODRA_COUNTED(context, source) (::kodra::TextKey{context, source})

namespace kodra {

class Message {
public:
    // The empty text.
    Message() = default;
    // A literal: shown as it is in every language. Not explicit: a text of the file given where a message
    // is asked (an argument, a part) is one; a character string literal is not, so that a source text
    // can't be passed unmarked.
    Message(std::string literal);
    // A source text with its arguments for %1, %2, ...
    static Message text(TextKey key, std::vector<Message> args = {});
    // A counted source text: %n is the count, and the plural form is the translation's. In English the
    // source text is taken, but for a count of one, which takes `englishOne` (null: the source text too).
    static Message counted(TextKey key, const char* englishOne, int64_t count, std::vector<Message> args = {});
    static Message sequence(std::vector<Message> parts);

    // A source text's pattern in the language wanted, for a count (-1 for a text that isn't counted),
    // with its placeholders still in it; empty where that language has none (the English one is taken).
    using Patterns = std::function<std::string(const TextKey& key, int64_t count)>;
    // The message in English.
    std::string english() const;
    // The message in the language of `patterns`.
    std::string in(const Patterns& patterns) const;
    bool empty() const { return m_node ? english().empty() : m_literal.empty(); }

private:
    struct Node;
    explicit Message(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    void appendTo(std::string& out, const Patterns& patterns) const;
    // A literal is kept in the message itself (most are a few characters: no allocation), a text or a
    // sequence in a node that its copies share.
    std::string m_literal;
    std::shared_ptr<const Node> m_node;  // null: the literal
};

// The pattern with %1..%9 replaced by args[0..8] and %n by the count (when it isn't negative), in one
// pass; a placeholder without its argument, and any other '%', stay as they are.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& args, int64_t count = -1);

// Names a line lists, at most, by default: a log line.
inline constexpr std::size_t kNamesInALine = 5;
// A few names in a line: the first `shown`, separated by ", ", and for the rest "%1 and %n more" (%1:
// those names): "E05, E07, E08 and 2 more".
Message fewNames(const std::vector<std::string>& names, std::size_t shown = kNamesInALine);

}  // namespace kodra
