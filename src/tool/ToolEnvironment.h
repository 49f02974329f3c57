#pragma once
// The environment of the tool's processes on POSIX: the program's own environment with the tool's
// messages in English, since the output rules read English words ("Progress: ", "Error: ").
//
//   - LC_MESSAGES=C.UTF-8 is set (any earlier LC_MESSAGES entry is dropped);
//   - a non-empty LC_ALL would override LC_MESSAGES, so its value becomes LANG (replacing the
//     user's LANG) and LC_ALL is dropped: the user's language still rules dates and numbers;
//     an empty LC_ALL overrides nothing and stays;
//   - every other entry stays as it is, in its place.
// Entries are KEY=VALUE; an entry without '=' is kept untouched. As with getenv, the first entry of
// a key is the one that counts.
#include <string>
#include <vector>

namespace kodra {

std::vector<std::string> toolEnvironment(const std::vector<std::string>& env);

}  // namespace kodra
