// The picture's place in full screen: whole scales where they fill it well, else all of it.
#include <gtest/gtest.h>

#include <vector>

#include "shell/fit.h"

TEST(Filling, WholeWhereItFillsWellElseAllThatFits)
{
    const struct {
        int w, h;
        Area want;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 1024, {0, 32, 1280, 960}},   // 2x exactly, the rest black
        {1920, 1080, {320, 60, 1280, 960}}, // 2x fills 89 % of 2.25x
        {2560, 1440, {320, 0, 1920, 1440}}, // 3x
        {1366, 768, {171, 0, 1024, 768}},   // 1.6x: 1x would fill 62 %
        {1920, 950, {327, 0, 1266, 950}},   // 1.98x: 1x would fill 51 %
        {390, 292, {0, 0, 389, 292}},       // below 1: all that fits
        {700, 500, {30, 10, 640, 480}},     // 1x fills 96 % of 1.04x
        {0, 480, {0, 240, 0, 0}},
    };
    for (const auto& c : cases) {
        const Area p = filling_place(c.w, c.h);
        EXPECT_EQ((std::vector<int>{p.x, p.y, p.w, p.h}),
                  (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.w << " x " << c.h;
        // A click anywhere in it reaches the screen's corners and nothing beyond.
        int x, y;
        if (p.w == 0)
            continue;
        EXPECT_TRUE(picture_point(p, p.x, p.y, &x, &y));
        EXPECT_EQ((std::vector<int>{x, y}), (std::vector<int>{0, 0}));
        EXPECT_TRUE(picture_point(p, p.x + p.w - 1, p.y + p.h - 1, &x, &y));
        EXPECT_EQ((std::vector<int>{x, y}), (std::vector<int>{639, 479})) << c.w;
        EXPECT_FALSE(picture_point(p, p.x + p.w, p.y, &x, &y));
    }
}

// A window on the desktop: the largest whole scale whose window and frame fit, centred
// frame and all; below 640 x 480 with its frame, nothing (the Linux window's full screen)
// or the least scale asked for (the Windows program's 1).
TEST(WindowOnDesk, LargestFramedScaleCentred)
{
    struct Case {
        Area desk;
        Frame frame;
        int least;
        Area want;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 0, 0}, 0, {320, 60, 1280, 960}},
        {{0, 0, 1920, 1040}, {4, 30, 4, 4}, 0, {4 + 316, 30 + 23, 1280, 960}},
        {{100, 50, 1300, 1000}, {1, 1, 1, 1}, 0, {100 + 1 + 9, 50 + 1 + 19, 1280, 960}},
        {{0, 0, 640, 480}, {4, 30, 4, 4}, 0, {4 + 316, 30 + 223, 0, 0}},
        {{0, 0, 640, 480}, {4, 30, 4, 4}, 1, {4 - 4, 30 - 17, 640, 480}},
    };
    for (const Case& c : cases) {
        const Area a = window_on_desk(c.desk, c.frame, c.least);
        EXPECT_EQ(a.x, c.want.x);
        EXPECT_EQ(a.y, c.want.y);
        EXPECT_EQ(a.w, c.want.w);
        EXPECT_EQ(a.h, c.want.h);
    }
}
