#pragma once
// Where the main window opens, against the screens that are there now. A place is as Qt reports it, in
// its device-independent unit: left and top of the frame's outer corner, width and height of the client
// area. Stored and read back in that unit, a place means the same under any scale factor.
#include <optional>
#include <vector>

namespace kodra {

struct Rect {
    int left, top, width, height;
};

struct Size {
    int width, height;
};

// What the window system draws around the client area.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Screens {
    std::vector<Rect> available;  // each screen's area left free by panels and docks
    int primary = 0;              // index into available
    int pointer = -1;             // the screen that holds the pointer; -1: none known
};

// The place of the window, by these rules:
//   - a stored place is kept when the whole window (frame included) then lies on one of the screens;
//     its size is taken no smaller than the minimum;
//   - a stored place that doesn't: the window is centred on the primary screen, the stored size cut to
//     fit there;
//   - nothing stored (the first start): the preferred size cut to fit the pointer's screen (else the
//     primary one), centred on it.
// A size is never cut below the minimum; a window larger than its screen then starts at the screen's
// top-left corner, so that its title bar can be grabbed.
Rect placeWindow(const std::optional<Rect>& stored, Size preferred, Size minimum, Margins frame,
                 const Screens& screens);

}  // namespace kodra
