// The picture's place in full screen: whole scales where they fill it well, else all of it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/graphics.h"
#include "shell/fit.h"
#include "tests/support/case_name.h"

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

// A page held upright shows the screen in parts; landscape and desktop pages the whole.
TEST(Upright, OnlyPagesMuchTallerThanWide)
{
    const struct {
        int w, h;
        bool parts;
    } cases[] = {
        {390, 844, true}, {360, 640, true}, {412, 915, true}, {600, 900, true},
        {768, 1024, false}, {844, 390, false}, {640, 360, false}, {1920, 950, false},
        {700, 1000, false}, // 70 %: not below
        {0, 844, false},    {390, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upright_wanted(c.w, c.h), c.parts) << c.w << " x " << c.h;
}

// The parts together show every pixel of the screen once (the covered rows the lattice's,
// shown in the first part), and the lines with keys (the key list, the status panel) lie
// whole in one part.
TEST(Upright, PartsShowTheScreenOnce)
{
    static int shown[480][640];
    std::memset(shown, 0, sizeof shown);
    for (int p = 1; p <= UPRIGHT_PARTS; p++) {
        const ScreenPart& s = screen_parts[p];
        for (int y = s.shown.y; y < s.shown.y + s.shown.h; y++)
            for (int x = s.shown.x; x < s.shown.x + s.shown.w; x++) {
                const Area& c = s.covered;
                if (!(x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h))
                    shown[y][x]++;
            }
    }
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(shown[y][x], 1) << x << ", " << y;
    const Area& panels = screen_parts[2].shown;
    EXPECT_LE(panels.x, 376);
    EXPECT_GE(panels.y + panels.h, 240);
}

// A point of a part, at any size it is shown, is the screen pixel under it; part 0 is the
// whole screen as the page maps it today.
TEST(Upright, PartPointMapsEachPart)
{
    const struct {
        int part;
        double x, y, w, h;
        int sx, sy;
    } cases[] = {
        {0, 0, 0, 390, 292.5, 0, 0},
        {0, 389.9, 292.4, 390, 292.5, 639, 479},
        {0, 195, 146.25, 390, 292.5, 320, 240},
        {1, 0, 0, 390, 390, 0, 0},
        {1, 389.5, 389.5, 390, 390, 369, 369},
        {2, 0, 0, 390, 358.2, 370, 0},
        {2, 28 * 390 / 270.0, 25 * 358.2 / 248, 390, 358.2, 398, 25}, // Enter's line
        {2, 389.99, 358.1, 390, 358.2, 639, 247},
        {3, 0, 0, 390, 141.4, 0, 248},
        {3, 389.99, 141.3, 390, 141.4, 639, 479},
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        ASSERT_TRUE(part_point(c.part, c.x, c.y, c.w, c.h, &x, &y)) << c.part;
        EXPECT_EQ(x, c.sx) << "part " << c.part << " at " << c.x << ", " << c.y;
        EXPECT_EQ(y, c.sy) << "part " << c.part << " at " << c.x << ", " << c.y;
    }
    int x, y;
    EXPECT_FALSE(part_point(2, 390, 10, 390, 358, &x, &y));
    EXPECT_FALSE(part_point(2, -0.5, 10, 390, 358, &x, &y));
    EXPECT_FALSE(part_point(4, 1, 1, 390, 358, &x, &y));
    EXPECT_FALSE(part_point(1, 1, 1, 0, 358, &x, &y));
}

// A window's picture: the largest whole scale, centred, the bars around it.
namespace {

struct PlaceCase {
    int w, h;     // the window's area
    int scale;    // the picture's
    int x, y;     // its corner
};

// The window's area, as its case's name: "640x480".
void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.w << "x" << c.h;
}

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, LargestWholeScaleCentredBarsAroundIt)
{
    const PlaceCase& c = GetParam();
    Area p = picture_place(c.w, c.h);
    EXPECT_EQ(p.w, SCR_W * c.scale);
    EXPECT_EQ(p.h, SCR_H * c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    // The bars and the picture cover the area once, each pixel of it.
    std::vector<int> cover(size_t(c.w) * c.h, 0);
    Area bars[5]; // the four bars at most, and the picture after them
    int n = picture_bars(p, c.w, c.h, bars);
    if (p.x >= 0 && p.y >= 0) {
        bars[n++] = p;
        for (int i = 0; i < n; i++)
            for (int y = bars[i].y; y < bars[i].y + bars[i].h; y++)
                for (int x = bars[i].x; x < bars[i].x + bars[i].w; x++)
                    cover[size_t(y) * c.w + x]++;
        EXPECT_EQ(std::vector<int>(cover.size(), 1), cover);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fit, Place,
    testing::Values(PlaceCase{640, 480, 1, 0, 0}, PlaceCase{800, 480, 1, 80, 0},
                    PlaceCase{1279, 959, 1, 319, 239}, PlaceCase{1280, 960, 2, 0, 0},
                    PlaceCase{1600, 1200, 2, 160, 120}, PlaceCase{2000, 961, 2, 360, 0},
                    PlaceCase{1921, 1440, 3, 0, 0},
                    PlaceCase{600, 400, 1, -20, -40}), // smaller than the picture: 1, cut
    CaseName());

TEST(Fit, FittingScaleIsZeroBelowTheScreen)
{
    EXPECT_EQ(fitting_scale(639, 480), 0);
    EXPECT_EQ(fitting_scale(640, 479), 0);
    EXPECT_EQ(fitting_scale(640, 480), 1);
    EXPECT_EQ(fitting_scale(1920, 1080), 2);
    EXPECT_EQ(fitting_scale(-5, 480), 0);
}

TEST(Fit, AreaPointsGoBackToScreenPoints)
{
    Area p = picture_place(1600, 1200); // scale 2 at (160, 120)
    int x = -1, y = -1;
    EXPECT_TRUE(picture_point(p, 160, 120, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(picture_point(p, 160 + 1279, 120 + 959, &x, &y));
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    EXPECT_TRUE(picture_point(p, 161 + 2 * 100, 121 + 2 * 50, &x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(picture_point(p, 159, 500, &x, &y)); // the bars
    EXPECT_FALSE(picture_point(p, 160 + 1280, 500, &x, &y));
    EXPECT_FALSE(picture_point(p, 500, 120 + 960, &x, &y));
}

} // namespace
