#include "tool/JobProgress.h"

#include <algorithm>

#include "content/Formats.h"

namespace kodra {

namespace {
int32_t wholeSeconds(int64_t ms) {
    return static_cast<int32_t>(std::clamp<int64_t>(ms / 1000, 0, INT32_MAX));
}
}  // namespace

std::string progressLine(int64_t elapsedMs, int percent) {
    std::string line = "Elapsed " + FormatDuration(wholeSeconds(elapsedMs));
    percent = std::clamp(percent, 0, 100);
    if (percent >= kEstimateFromPercent) {
        const int64_t leftMs = elapsedMs * (100 - percent) / percent;
        line += ", about " + FormatDuration(wholeSeconds(leftMs + 999)) + " left";
    }
    return line;
}

std::string titleWithProgress(int percent, const std::string& title) {
    return std::to_string(std::clamp(percent, 0, 100)) + "% \xE2\x80\x93 " + title;
}

}  // namespace kodra
