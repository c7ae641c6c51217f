// Configuration set-up: spins against the target, the cell size, the drawing, the border.
#include <gtest/gtest.h>

#include "engine/config.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

// A cell is +1 exactly for the indices k <= kmax.
struct Target {
    float m;
    int kmax;
};
const Target targets[] = {
    {1.0f, 100}, {-1.0f, 0}, {0.0f, 50},
    {0.3f, 65},  // held as slightly more than 0.3: 50 (1 + m) is just above 65
    {0.29f, 64}, // held as slightly less: just below 64.5
    {1.00001f, 100}, {-1.00001f, 0},
};

TEST(IsRozkl, SpinsFollowTheDrawsAndTheTarget)
{
    for (const Target& t : targets) {
        prepare(37, 23);
        m_akt = t.m;
        srand15(4242);
        is_rozkl();
        srand15(4242);
        for (int y = 1; y <= dl_y; y++)
            for (int x = 1; x <= dl_x; x++) {
                int k = index_from(rand15(), 100);
                ASSERT_EQ(is[x][y], k <= t.kmax ? 1 : -1) << t.m << " at " << x << "," << y;
            }
        EXPECT_FLOAT_EQ(m_akt, float(mean_spin())) << t.m;
        if (t.kmax == 100) {
            EXPECT_EQ(m_akt, 1.0f);
        }
        if (t.kmax == 0) {
            EXPECT_EQ(m_akt, -1.0f);
        }
    }
}

TEST(IsRozkl, CellSizeTable)
{
    struct Case {
        int16_t lx, ly, dl_before, want;
    } cases[] = {
        {3, 3, 1, 6},     {60, 60, 1, 6},   {61, 90, 1, 4},  {61, 61, 1, 4},
        {91, 120, 1, 3},  {121, 60, 1, 2},  {180, 180, 1, 2}, {180, 181, 1, 1},
        {360, 360, 1, 1}, {200, 10, 3, 3},
    };
    for (const Case& c : cases) {
        prepare(c.lx, c.ly);
        dl = c.dl_before;
        is_rozkl();
        EXPECT_EQ(dl, c.want) << c.lx << "x" << c.ly;
    }
}

// Every pixel of the lattice panel: the cells in their spin's colour, the rest
// background or, for the rigid condition, the two frame outlines.
void expect_panel(int16_t border)
{
    int right = 4 + dl_x * dl, bottom = 4 + dl_y * dl;
    for (int py = 1; py <= 368; py++)
        for (int px = 1; px <= 368; px++) {
            int want = tlo & 15;
            if (px >= 5 && px <= right && py >= 5 && py <= bottom) {
                int x = (px - 5) / dl + 1, y = (py - 5) / dl + 1;
                want = (is[x][y] == 1 ? s1 : s_1) & 15;
            } else if (border != 0) {
                bool ring = px >= 3 && py >= 3 && px <= right + 2 && py <= bottom + 2;
                if (ring)
                    want = brz & 15;
            }
            ASSERT_EQ(canvas[py][px], want) << px << "," << py;
        }
}

TEST(IsRozkl, DrawsCellsFrameAndBorder)
{
    struct Case {
        int16_t lx, ly, border;
    } cases[] = {{60, 60, 1}, {61, 90, 0}, {180, 180, 1}, {3, 3, 1}, {200, 10, 0}, {10, 200, 1},
                 {360, 360, 0}};
    for (const Case& c : cases) {
        prepare(c.lx, c.ly, 1, c.border);
        // An earlier picture in the panel, which the set-up must clear.
        setfillstyle(SOLID_FILL, 5);
        bar(1, 1, 368, 368);
        is_rozkl();
        expect_panel(c.border);
        EXPECT_EQ(border_fault(), "") << c.lx << "x" << c.ly;
    }
}

TEST(IsRozkl, CallingAgainKeepsAboutTheMean)
{
    prepare(100, 100);
    m_akt = 0.6f;
    srand15(7);
    is_rozkl();
    float first = m_akt;
    EXPECT_NEAR(first, 0.6, 0.05);
    is_rozkl();
    EXPECT_NEAR(m_akt, first, 0.05);
}

} // namespace
