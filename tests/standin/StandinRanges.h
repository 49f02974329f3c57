#pragma once
// What the stand-in for mkvextract (StandinTool.cpp) writes for a track: a range of the input's bytes,
// chosen by the track's position, so that a test can tell which selector reached which output and that
// nothing was cut short. An attachment gets the input's first bytes, as many as the file gives the
// attachment (the size the wizard checks).
#include <cstdint>

namespace kodra::standin {

constexpr int64_t kTrackStride = 4096;
constexpr int64_t kTrackLength = 65536;

struct ByteRange {
    int64_t offset;
    int64_t length;
};

inline ByteRange trackRange(int64_t position, int64_t fileSize) {
    int64_t offset = position * kTrackStride;
    if (offset > fileSize) offset = fileSize;
    const int64_t left = fileSize - offset;
    return {offset, left < kTrackLength ? left : kTrackLength};
}

}  // namespace kodra::standin
