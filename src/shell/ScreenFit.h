#pragma once
// Bringing a saved window position back onto the screens.
#include <vector>

namespace kodra {

struct Rect {
    int left, top, width, height;
};

// The position for a window of the given frame: unchanged when the frame overlaps a screen enough to be
// grabbed (its title bar strip lies at least partly on a screen); otherwise moved onto the nearest screen,
// kept whole on it where it fits.
void bringOntoScreens(Rect& frame, const std::vector<Rect>& screens);

}  // namespace kodra
