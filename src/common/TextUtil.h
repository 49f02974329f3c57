#pragma once
// Text helpers on 8-bit text. All comparisons are exact (case-sensitive) but endsWithAnyCase's, and
// look for the first occurrence of the marker.
#include <cstddef>
#include <string>

namespace kodra {

// Everything after the first occurrence of marker; empty when marker is absent or ends the text.
std::string TextAfter(const std::string& marker, const std::string& text);
// Everything before the first occurrence of marker; empty when marker is absent or begins the text.
std::string TextBefore(const std::string& marker, const std::string& text);

bool contains(const std::string& text, const std::string& part);
bool startsWith(const std::string& text, const std::string& prefix);
// Whether text ends with `end`, letters A to Z matching a to z (a file name's extension: ".MKV", ".Idx").
bool endsWithAnyCase(const std::string& text, const std::string& end);
// The text without the blanks and tabs at its ends.
std::string trimmed(const std::string& text);
// Letters A to Z turned into a to z; every other byte unchanged.
std::string asciiLower(std::string text);
// The length of the longest prefix of text that is at most n bytes and doesn't end inside a UTF-8
// sequence.
std::size_t utf8Prefix(const std::string& text, std::size_t n);

}  // namespace kodra
