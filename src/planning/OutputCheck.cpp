/*
 * Compares a job's planned outputs with what is on disk, and sums up what the job is expected to
 * write. Disk access goes through the caller's sizeOf, where no value means no file and 0 means an
 * empty one. The functions keep no state, and the lists they return hold copies in the order of
 * the input.
 */
#include "planning/OutputCheck.h"

namespace kodra {

std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> missing;
    for (const PlannedOutput& output : outputs) {
        const std::optional<uint64_t> size = sizeOf(output.path);
        bool written = size.has_value();
        // A negative expectedSize means the size isn't known. An output with neither a known size
        // nor the nonEmpty mark only has to exist.
        if (written && output.expectedSize >= 0) written = *size == static_cast<uint64_t>(output.expectedSize);
        if (written && output.nonEmpty) written = *size > 0;
        if (!written) missing.push_back(output);
    }
    return missing;
}

std::vector<PlannedOutput> incomplete(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> out;
    for (const PlannedOutput& output : outputs) {
        const std::optional<uint64_t> size = sizeOf(output.path);
        // An output that was never created leaves nothing in doubt, so it is left out here, while
        // notWritten reports it.
        if (!size) continue;
        const bool whole = output.expectedSize >= 0 && *size == static_cast<uint64_t>(output.expectedSize);
        if (!whole) out.push_back(output);
    }
    return out;
}

std::vector<PlannedOutput> existing(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> out;
    for (const PlannedOutput& output : outputs)
        if (sizeOf(output.path)) out.push_back(output);
    return out;
}

std::string replaceQuestion(const std::vector<std::string>& names, std::size_t shown) {
    std::string text =
        names.size() == 1 ? "This file of the job is there already:\n" : "These files of the job are there already:\n";
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += "\n" + names[i];
    // With 12 names and a limit of 10, the text ends in "and 2 more".
    if (names.size() > shown) text += "\nand " + std::to_string(names.size() - shown) + " more";
    return text + (names.size() == 1 ? "\n\nReplace it?" : "\n\nReplace them?");
}

JobSize jobSize(const std::vector<PlannedOutput>& outputs) {
    JobSize size;
    for (const PlannedOutput& output : outputs) {
        // A negative estimate is an unknown one. It makes the sum incomplete unless the output is
        // one of the nonEmpty texts, which are too small to matter.
        if (output.estimate >= 0)
            size.bytes += static_cast<uint64_t>(output.estimate);
        else if (!output.nonEmpty)
            size.complete = false;  // a track without statistics
    }
    return size;
}

}  // namespace kodra
