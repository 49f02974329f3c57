#include <gtest/gtest.h>

#include "shell/ScreenFit.h"

using kodra::Rect;

TEST(ScreenFit, PositionsOnOrOffTheScreens) {
    const std::vector<Rect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        Rect frame;
        int left, top;
    } cases[] = {
        {{379, 442, 500, 360}, 379, 442},      // on screen: unchanged
        {{1800, 100, 500, 360}, 1800, 100},    // across two screens: unchanged
        {{1700, 1060, 500, 360}, 1700, 1060},  // title strip still on screen: unchanged
        {{5000, 300, 500, 360}, 2700, 300},    // right of everything: onto the second screen
        {{-3000, -2000, 500, 360}, 0, 0},      // far up left: onto the first screen's corner
        {{100, 4000, 500, 360}, 100, 720},     // below: pulled up, kept whole
    };
    for (const auto& c : cases) {
        Rect f = c.frame;
        kodra::bringOntoScreens(f, screens);
        EXPECT_EQ(f.left, c.left) << c.frame.left << "," << c.frame.top;
        EXPECT_EQ(f.top, c.top) << c.frame.left << "," << c.frame.top;
    }
}
