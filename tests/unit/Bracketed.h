#pragma once
// Messages in the forms tests read them: in English, as the command-line programs print them, and in a
// language that is the program's source texts in brackets, where what a translation would change shows in
// brackets and what it leaves as it is (names, the tool's lines) shows bare.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"

inline std::string bracketed(const kodra::Message& message) {
    return message.in([](const kodra::TextKey& key, int64_t) { return std::string("[") + key.source + "]"; });
}

inline std::vector<std::string> englishOf(const std::vector<kodra::Message>& messages) {
    std::vector<std::string> out;
    for (const kodra::Message& message : messages) out.push_back(message.english());
    return out;
}
