#pragma once
// Splits a command line into the words a POSIX shell would pass to the program, without expanding
// anything and without a shell: the runner starts words[0] with the rest as its arguments.
//
//   outside quotes   blank (space, tab, LF) separates words; '\' takes the next byte literally,
//                    '\' + LF is removed (line continuation); a '\' ending the line stays
//   '...'            every byte literal up to the next '
//   "..."            every byte literal except '\' before " $ ` '\' (escape) or LF (removed);
//                    any other '\' stays
//   '' or ""         an empty word when nothing else is next to it
//
// Operators, comments, '$', '`', '~' and globs are ordinary bytes here. A line with an unterminated
// quote doesn't split (no result): the run can't be started.
#include <optional>
#include <string>
#include <vector>

namespace kodra {

std::optional<std::vector<std::string>> splitShellWords(const std::string& commandLine);

}  // namespace kodra
