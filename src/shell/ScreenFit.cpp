#include "shell/ScreenFit.h"

#include <algorithm>

namespace kodra {

namespace {
Rect outer(const Rect& place, Margins frame) {
    return {place.left, place.top, place.width + frame.left + frame.right, place.height + frame.top + frame.bottom};
}

// The size cut to fit the screen, never below the minimum, centred on it.
Rect centredOn(const Rect& screen, Size size, Size minimum, Margins frame) {
    const int roomW = screen.width - frame.left - frame.right, roomH = screen.height - frame.top - frame.bottom;
    Rect place{0, 0, std::max(minimum.width, std::min(size.width, roomW)),
               std::max(minimum.height, std::min(size.height, roomH))};
    const Rect whole = outer(place, frame);
    place.left = screen.left + std::max(0, (screen.width - whole.width) / 2);
    place.top = screen.top + std::max(0, (screen.height - whole.height) / 2);
    return place;
}

const Rect& screenAt(const Screens& screens, int index) {
    const bool known = index >= 0 && index < static_cast<int>(screens.available.size());
    return screens.available[static_cast<std::size_t>(known ? index : 0)];
}

// True when the whole window at that place (frame included) lies on the screen.
bool liesOn(const Rect& place, Margins frame, const Rect& screen) {
    const Rect whole = outer(place, frame);
    return whole.left >= screen.left && whole.top >= screen.top &&
           whole.left + whole.width <= screen.left + screen.width &&
           whole.top + whole.height <= screen.top + screen.height;
}
}  // namespace

Rect placeWindow(const std::optional<Rect>& stored, Size preferred, Size minimum, Margins frame,
                 const Screens& screens) {
    if (screens.available.empty())
        return stored
                   ? *stored
                   : Rect{0, 0, std::max(preferred.width, minimum.width), std::max(preferred.height, minimum.height)};
    if (!stored) {
        const int index = screens.pointer >= 0 ? screens.pointer : screens.primary;
        return centredOn(screenAt(screens, index), preferred, minimum, frame);
    }
    Rect place = *stored;
    place.width = std::max(place.width, minimum.width);
    place.height = std::max(place.height, minimum.height);
    for (const Rect& screen : screens.available)
        if (liesOn(place, frame, screen)) return place;
    return centredOn(screenAt(screens, screens.primary), {place.width, place.height}, minimum, frame);
}

}  // namespace kodra
