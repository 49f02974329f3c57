#pragma once
// What a finished extraction is checked against: the tool exits 0 even when a full disk left an
// attachment or the chapters empty, so the job's outputs are looked at themselves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planning/CommandBuilder.h"

namespace kodra {

// A file's size, or none when there is no regular file at that path.
using FileSizeOf = std::function<std::optional<uint64_t>(const std::string& path)>;

// The outputs that were not written as planned, in job order: every output must exist, have its expected
// size when one is known (an attachment), and not be empty when it is one of the texts (chapters, cue
// sheet, tags, timestamps, cues).
std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

}  // namespace kodra
