#include "shell/ScreenFit.h"

#include <algorithm>
#include <climits>

namespace kodra {

namespace {
// The strip of the title bar that the user grabs to move the window.
constexpr int kGrabHeight = 20;
constexpr int kGrabWidth = 40;

long long distanceSquared(const Rect& frame, const Rect& screen) {
    const long long cx = frame.left + frame.width / 2, cy = frame.top + frame.height / 2;
    const long long dx = std::max({(long long)screen.left - cx, 0LL, cx - (screen.left + screen.width)});
    const long long dy = std::max({(long long)screen.top - cy, 0LL, cy - (screen.top + screen.height)});
    return dx * dx + dy * dy;
}

bool grabbable(const Rect& frame, const Rect& screen) {
    const int overlapW =
        std::min(frame.left + frame.width, screen.left + screen.width) - std::max(frame.left, screen.left);
    const int overlapH =
        std::min(frame.top + kGrabHeight, screen.top + screen.height) - std::max(frame.top, screen.top);
    return overlapW >= std::min(kGrabWidth, frame.width) && overlapH >= std::min(kGrabHeight, frame.height);
}
}  // namespace

void bringOntoScreens(Rect& frame, const std::vector<Rect>& screens) {
    if (screens.empty()) return;
    for (const auto& s : screens)
        if (grabbable(frame, s)) return;
    const Rect* nearest = &screens.front();
    long long best = LLONG_MAX;
    for (const auto& s : screens) {
        const long long d = distanceSquared(frame, s);
        if (d < best) best = d, nearest = &s;
    }
    frame.left =
        std::clamp(frame.left, nearest->left, std::max(nearest->left, nearest->left + nearest->width - frame.width));
    frame.top =
        std::clamp(frame.top, nearest->top, std::max(nearest->top, nearest->top + nearest->height - frame.height));
}

}  // namespace kodra
