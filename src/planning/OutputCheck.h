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

// After a run that was stopped or failed on its way: the outputs that are there but can't be taken for
// whole, in job order. Every output the run began is in doubt, but for an attachment of its full size.
std::vector<PlannedOutput> incomplete(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

// The outputs that are there already, in job order.
std::vector<PlannedOutput> existing(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

// The question before a job replaces files: at most `shown` names, then "and N more".
std::string replaceQuestion(const std::vector<std::string>& names, std::size_t shown = 10);

// What the job will write, as far as the file tells.
struct JobSize {
    uint64_t bytes = 0;    // the sum of the known estimates
    bool complete = true;  // every output large enough to matter (a track, an attachment) has one
};
JobSize jobSize(const std::vector<PlannedOutput>& outputs);

}  // namespace kodra
