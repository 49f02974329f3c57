#include "planning/OutputCheck.h"

namespace kodra {

std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> missing;
    for (const PlannedOutput& output : outputs) {
        const std::optional<uint64_t> size = sizeOf(output.path);
        bool written = size.has_value();
        if (written && output.expectedSize >= 0) written = *size == static_cast<uint64_t>(output.expectedSize);
        if (written && output.nonEmpty) written = *size > 0;
        if (!written) missing.push_back(output);
    }
    return missing;
}

}  // namespace kodra
