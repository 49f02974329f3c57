#include "tool/JobProgress.h"

#include <algorithm>

#include "content/Formats.h"

namespace kodra {

namespace {

int32_t wholeSeconds(int64_t ms) {
    return static_cast<int32_t>(std::clamp<int64_t>(ms / 1000, 0, INT32_MAX));
}

// The time so far stretched over what is left (percent from kEstimateFromPercent on), to the next second.
std::string leftDuration(int64_t elapsedMs, int percent) {
    const int64_t leftMs = elapsedMs * (100 - percent) / percent;
    return FormatDuration(wholeSeconds(leftMs + 999));
}

}  // namespace

std::string durationText(int64_t ms) {
    return FormatDuration(wholeSeconds(ms));
}

std::string timeLeft(int64_t elapsedMs, int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent < kEstimateFromPercent) return {};
    return "about " + leftDuration(elapsedMs, percent) + " left";
}

Message progressMessage(int64_t elapsedMs, int percent) {
    const std::string elapsed = durationText(elapsedMs);
    percent = std::clamp(percent, 0, 100);
    if (percent < kEstimateFromPercent) return Message::text(KODRA_TEXT("JobProgress", "Elapsed %1"), {elapsed});
    return Message::text(KODRA_TEXT("JobProgress", "Elapsed %1, about %2 left"),
                         {elapsed, leftDuration(elapsedMs, percent)});
}

Message tookMessage(int64_t elapsedMs) {
    return Message::text(KODRA_TEXT("JobProgress", "Took %1"), {durationText(elapsedMs)});
}

Message titleWithProgressMessage(int percent, const std::string& title) {
    return Message::text(KODRA_TEXT("JobProgress", "%1% \xE2\x80\x93 %2"),
                         {std::to_string(std::clamp(percent, 0, 100)), title});
}

}  // namespace kodra
