#include "common/Message.h"

#include <algorithm>

namespace kodra {

struct Message::Node {
    enum class Kind { Text, Sequence } kind = Kind::Text;
    TextKey key;
    const char* englishOne = nullptr;
    int64_t count = -1;
    std::vector<Message> args;  // a text's arguments, a sequence's parts
};

Message::Message(std::string literal) : m_literal(std::move(literal)) {}

Message Message::text(TextKey key, std::vector<Message> args) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Text;
    node->key = key;
    node->args = std::move(args);
    return Message(std::move(node));
}

Message Message::counted(TextKey key, const char* englishOne, int64_t count, std::vector<Message> args) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Text;
    node->key = key;
    node->englishOne = englishOne;
    node->count = std::max<int64_t>(count, 0);
    node->args = std::move(args);
    return Message(std::move(node));
}

Message Message::sequence(std::vector<Message> parts) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Sequence;
    node->args = std::move(parts);
    return Message(std::move(node));
}

std::string Message::english() const {
    return in(nullptr);
}

std::string Message::in(const Patterns& patterns) const {
    std::string out;
    appendTo(out, patterns);
    return out;
}

// Into one string as it grows: an argument is made where its placeholder stands, which is the one pass of
// fillPlaceholders (an argument's text is never read for placeholders).
void Message::appendTo(std::string& out, const Patterns& patterns) const {
    if (!m_node) {
        out += m_literal;
        return;
    }
    const Node& node = *m_node;
    switch (node.kind) {
        case Node::Kind::Sequence:
            for (const Message& part : node.args) part.appendTo(out, patterns);
            return;
        case Node::Kind::Text:
            break;
    }
    std::string translated = patterns ? patterns(node.key, node.count) : std::string();
    const char* pattern = !translated.empty()                  ? translated.c_str()
                          : node.count == 1 && node.englishOne ? node.englishOne
                                                               : node.key.source;
    for (const char* at = pattern; *at; ++at) {
        const char next = at[1];
        if (*at == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < node.args.size()) {
            node.args[static_cast<std::size_t>(next - '1')].appendTo(out, patterns);
            ++at;
        } else if (*at == '%' && next == 'n' && node.count >= 0) {
            out += std::to_string(node.count);
            ++at;
        } else {
            out += *at;
        }
    }
}

std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& args, int64_t count) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        if (c == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
            out += args[static_cast<std::size_t>(next - '1')];
            ++at;
        } else if (c == '%' && next == 'n' && count >= 0) {
            out += std::to_string(count);
            ++at;
        } else {
            out += c;
        }
    }
    return out;
}

Message fewNames(const std::vector<std::string>& names, std::size_t shown) {
    std::string listed;
    const std::size_t first = std::min(names.size(), shown);
    for (std::size_t i = 0; i < first; ++i) listed += (i ? ", " : "") + names[i];
    if (names.size() <= shown) return Message(listed);
    return Message::counted(KODRA_COUNTED("Message", "%1 and %n more"), nullptr,
                            static_cast<int64_t>(names.size() - shown), {Message(listed)});
}

}  // namespace kodra
