#pragma once
// A message in a language that is the program's source texts in brackets: what a translation would
// change shows in brackets, what it leaves as it is (names, the tool's lines) shows bare.
#include <cstdint>
#include <string>

#include "common/Message.h"

inline std::string bracketed(const kodra::Message& message) {
    return message.in([](const kodra::TextKey& key, int64_t) { return std::string("[") + key.source + "]"; });
}
