#pragma once
// What page 3, the window's title and kodra-extract's status line say of a job while it runs.
#include <cstdint>
#include <string>

namespace kodra {

// From this percentage on, the time left is worth estimating.
inline constexpr int kEstimateFromPercent = 5;

// "Elapsed 00:42" and, once kEstimateFromPercent of the job is done, ", about 01:10 left" (the time so far
// stretched over what is left, to the next second). Times as the summary writes durations.
std::string progressLine(int64_t elapsedMs, int percent);
// The estimate alone, "about 01:10 left"; empty below kEstimateFromPercent.
std::string timeLeft(int64_t elapsedMs, int percent);

// "42% – TITLE" (an en dash), the title a minimised window still tells its progress by.
std::string titleWithProgress(int percent, const std::string& title);

}  // namespace kodra
