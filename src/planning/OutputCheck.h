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

// The outputs that were not written as planned, in job order: every output must exist; an attachment of
// known size must have that size; chapters, a cue sheet and tags must not be empty.
std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

}  // namespace kodra
