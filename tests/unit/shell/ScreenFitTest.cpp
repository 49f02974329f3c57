#include <gtest/gtest.h>

#include "shell/ScreenFit.h"

using kodra::Margins;
using kodra::Rect;
using kodra::Screens;
using kodra::Size;

namespace {
constexpr Size kPreferred{760, 420}, kMinimum{492, 327};
constexpr Margins kFrame{4, 30, 4, 4};

std::string show(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}
}  // namespace

// A stored place is kept only when the whole window lies on a screen that is there now; otherwise the
// window is centred on the primary screen, its size cut to fit there.
TEST(ScreenFit, StoredPlaceOnOrOffTheScreens) {
    // A big screen on the left, a small one to its right whose top lies lower; the small one is primary.
    const Screens two{{{0, 0, 1600, 1200}, {1600, 200, 1024, 768}}, 1, -1};
    struct Case {
        const char* what;
        Rect stored;
        Rect expected;
    } cases[] = {
        {"whole on the big screen", {100, 50, 800, 500}, {100, 50, 800, 500}},
        {"whole on the small one", {1700, 250, 600, 400}, {1700, 250, 600, 400}},
        {"touching the big screen's corners", {0, 0, 1592, 1166}, {0, 0, 1592, 1166}},
        {"one pixel over the right edge", {1, 0, 1592, 1166}, {1600, 200, 1016, 734}},
        {"across the two screens", {1400, 300, 600, 400}, {1808, 367, 600, 400}},
        {"its frame's bottom off the screen", {100, 800, 600, 400}, {1808, 367, 600, 400}},
        {"right of every screen", {5000, 300, 600, 400}, {1808, 367, 600, 400}},
        {"above the small screen (in the gap)", {2000, 0, 500, 327}, {1858, 403, 500, 327}},
        {"far up left", {-3000, -2000, 600, 400}, {1808, 367, 600, 400}},
        // Of a bigger screen than any there now: the size cut to fit the primary one, centred on it.
        {"bigger than the primary screen", {1700, 210, 1400, 1000}, {1600, 200, 1016, 734}},
        // A size below the minimum (a damaged file) comes back to the minimum.
        {"smaller than the minimum", {100, 50, 200, 100}, {100, 50, 492, 327}},
    };
    for (const auto& c : cases) {
        const Rect got = kodra::placeWindow(c.stored, kPreferred, kMinimum, kFrame, two);
        EXPECT_EQ(show(got), show(c.expected)) << c.what;
    }
}

// The first start: the preferred size, cut to fit the screen that holds the pointer (the primary one
// when none does), centred on it; a screen smaller than the minimum gets the minimum at its corner.
TEST(ScreenFit, FirstStartCentredOnThePointersScreen) {
    struct Case {
        const char* what;
        Screens screens;
        Rect expected;
    } cases[] = {
        {"pointer on the second screen", {{{0, 0, 1600, 1200}, {1600, 0, 1920, 1080}}, 0, 1}, {2176, 313, 760, 420}},
        {"pointer unknown: the primary one",
         {{{0, 0, 1600, 1200}, {1600, 0, 1920, 1080}}, 1, -1},
         {2176, 313, 760, 420}},
        {"1024x768 with a panel", {{{0, 32, 1024, 736}}, 0, 0}, {128, 173, 760, 420}},
        {"narrower than preferred", {{{0, 0, 640, 480}}, 0, 0}, {0, 13, 632, 420}},
        {"smaller than the minimum", {{{0, 0, 400, 300}}, 0, 0}, {0, 0, 492, 327}},
    };
    for (const auto& c : cases) {
        const Rect got = kodra::placeWindow(std::nullopt, kPreferred, kMinimum, kFrame, c.screens);
        EXPECT_EQ(show(got), show(c.expected)) << c.what;
    }
}

// Places are in Qt's device-independent unit, as are the screens: the same 1600x1200 screen under a scale
// factor of 2 is 800x600, and a place stored under factor 1 that doesn't lie whole on it any more is
// centred instead of landing off the screen; one that still fits stays where it was.
TEST(ScreenFit, ScaleFactor) {
    const Screens scaled{{{0, 0, 800, 600}}, 0, -1};
    struct Case {
        const char* what;
        Rect stored;
        Rect expected;
    } cases[] = {
        {"stored at factor 1, beyond the scaled screen", {900, 700, 760, 420}, {16, 73, 760, 420}},
        {"stored at factor 1, still whole", {10, 20, 600, 400}, {10, 20, 600, 400}},
        {"bigger than the scaled screen", {0, 0, 1200, 900}, {0, 0, 792, 566}},
    };
    for (const auto& c : cases) {
        const Rect got = kodra::placeWindow(c.stored, kPreferred, kMinimum, kFrame, scaled);
        EXPECT_EQ(show(got), show(c.expected)) << c.what;
    }
}

TEST(ScreenFit, NoScreenKnown) {
    const Screens none;
    EXPECT_EQ(show(kodra::placeWindow(Rect{5, 6, 700, 400}, kPreferred, kMinimum, kFrame, none)), "5,6 700x400");
    EXPECT_EQ(show(kodra::placeWindow(std::nullopt, kPreferred, kMinimum, kFrame, none)), "0,0 760x420");
}
