#pragma once
// What page 3, the window's title and kodra-extract's status line say of a job while it runs, and of its
// size before it starts.
#include <cstdint>
#include <string>

#include "common/Message.h"

namespace kodra {

// From this percentage on, the time left is worth estimating.
inline constexpr int kEstimateFromPercent = 5;

// "Elapsed 00:42" and, once kEstimateFromPercent of the job is done, ", about 01:10 left" (the time so far
// stretched over what is left, to the next second). Times as the summary writes durations.
Message progressMessage(int64_t elapsedMs, int percent);
// The estimate alone, "about 01:10 left"; empty below kEstimateFromPercent.
std::string timeLeft(int64_t elapsedMs, int percent);
// A time in whole seconds as the summary writes durations ("00:42"); below 0 it is 0.
std::string durationText(int64_t ms);

// "42% – TITLE" (an en dash), the title a minimised window still tells its progress by.
Message titleWithProgressMessage(int percent, const std::string& title);

// What page 3's time line says once the job has ended: "Took 00:42".
Message tookMessage(int64_t elapsedMs);

}  // namespace kodra
