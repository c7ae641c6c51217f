// The relaxation step against the literal Metropolis step, and its lasting invariants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/cases.h"
#include "engine/config.h"
#include "engine/energy.h"
#include "engine/lattice.h"
#include "engine/literal.h"
#include "engine/relax.h"
#include "platform/canvas.h"
#include "core/cpu.h"
#include "platform/graphics.h"
#include "screen/charts.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

struct Case {
    int16_t lx, ly, f, border;
    float t, h, m0;
    int steps;
};

// Temperatures around and far from Tc, fields of both signs and up to the limits,
// both couplings and conditions, the smallest and the longest sides.
const Case cases[] = {
    {3, 3, 1, 0, 0.6f, 0.0f, 0.0f, 400},
    {3, 3, 1, 1, 1.0f, 0.3f, 0.0f, 400},
    {3, 360, 1, 0, 1.0f, 0.0f, 0.0f, 20},
    {360, 3, -1, 1, 2.0f, -0.5f, 0.2f, 20},
    {16, 16, 1, 0, 0.6f, 0.0f, 1.0f, 60},
    {16, 16, 1, 1, 0.6f, 0.6f, 0.0f, 60},
    {20, 13, -1, 0, 1.0f, 0.0f, 0.0f, 60},
    {31, 17, 1, 1, 1.0f, 0.01f, -0.4f, 60},
    {40, 40, 1, 0, 3.0f, 0.5f, 0.0f, 30},
    {40, 40, 1, 0, 0.014f, 9.0f, -1.0f, 10},
    {40, 40, -1, 1, 0.014f, -9.0f, 0.0f, 10},
    {40, 40, 1, 0, 10.0f, -2.35f, 0.0f, 10},
    {64, 64, 1, 0, 1.0f, 0.0f, 0.0f, 10},
    {180, 180, 1, 1, 0.9f, 0.05f, 0.0f, 2},
    {360, 360, 1, 0, 1.2f, 0.0f, 0.0f, 1},
};

// Everything a step may touch.
struct Snapshot {
    int8_t lattice[LAT_DIM][LAT_DIM];
    uint8_t screen[SCR_H][SCR_W];
    double e, g1, g2, g3;
    float m;
    uint64_t r;
};

void take(Snapshot* s)
{
    std::memcpy(s->lattice, is, sizeof is);
    std::memcpy(s->screen, canvas, sizeof canvas);
    s->e = energ;
    s->m = m_akt;
    s->g1 = x1;
    s->g2 = x2;
    s->g3 = x3;
    s->r = rand_state;
}

void put(const Snapshot& s)
{
    std::memcpy(is, s.lattice, sizeof is);
    std::memcpy(canvas, s.screen, sizeof canvas);
    energ = s.e;
    m_akt = s.m;
    x1 = s.g1;
    x2 = s.g2;
    x3 = s.g3;
    rand_state = s.r;
}

void set_up(const Case& c, uint16_t seed)
{
    prepare(c.lx, c.ly, c.f, c.border, c.t, c.h);
    m_akt = c.m0;
    seed_both(seed);
    is_rozkl();
    energ_aktual();
    ex_aktual();
    relaks_prepare(test_run());
}

// The versions that run as they were, whatever a test sets.
struct VectorSwitch {
    const bool allowed = cpu_vector;
    ~VectorSwitch() { cpu_vector = allowed; }
};

// Pixels of other colours under the lattice, as a window drawn over it leaves them: a
// flip redraws its cell, a cell not flipped keeps them.
void scribble_lattice(uint32_t seed)
{
    std::mt19937 draws(seed);
    for (int y = 5; y < 5 + dl_y * dl && y < SCR_H; y++)
        for (int x = 5; x < 5 + dl_x * dl && x < SCR_W; x++)
            if (draws() % 3 == 0)
                canvas[y][x] = uint8_t(draws() % 16);
}

// Both ways of making the attempts, one at a time and eight at a time where the
// processor can; every other step over a screen with other pixels under the lattice.
// Shown, a step draws what the literal one draws; not shown, it leaves the screen as it
// was; all else is the literal step's either way.
void steps_against_literal(bool shown)
{
    static Snapshot start, fast;
    const VectorSwitch restore;
    for (bool vector_on : {false, true}) {
        if (vector_on && !restore.allowed)
            continue;
        cpu_vector = vector_on;
        for (const Case& c : cases) {
            set_up(c, uint16_t(c.lx * 7 + c.ly));
            for (int k = 0; k < c.steps; k++) {
                if (k % 2)
                    scribble_lattice(uint32_t(k));
                take(&start);
                relaks_shown(test_run(), shown);
                relaks(test_run());
                relaks_shown(test_run(), true);
                take(&fast);
                put(start);
                relaks_literal();
                SCOPED_TRACE(testing::Message()
                             << c.lx << "x" << c.ly << " ferr " << c.f << " w_brz " << c.border
                             << " T " << c.t << " H " << c.h << " step " << k << " eight "
                             << vector_on << " shown " << shown);
                ASSERT_EQ(std::memcmp(fast.lattice, is, sizeof is), 0);
                ASSERT_EQ(fast.e, energ);
                ASSERT_EQ(fast.m, m_akt);
                ASSERT_EQ(fast.g1, x1);
                ASSERT_EQ(fast.g2, x2);
                ASSERT_EQ(fast.g3, x3);
                ASSERT_EQ(fast.r, rand_state);
                ASSERT_EQ(std::memcmp(fast.screen, shown ? &canvas[0][0] : &start.screen[0][0],
                                      sizeof canvas),
                          0);
            }
        }
    }
}

TEST(Relaks, BitForBitTheLiteralStep)
{
    steps_against_literal(true);
}

TEST(Relaks, UnshownStepsDrawNothingAndChangeNothingElse)
{
    steps_against_literal(false);
}

TEST(Relaks, EnergyMagnetisationAndBorderStayTrue)
{
    for (const Case& c : cases) {
        set_up(c, 321);
        for (int k = 0; k < c.steps; k++)
            relaks(test_run());
        SCOPED_TRACE(testing::Message() << c.lx << "x" << c.ly << " ferr " << c.f << " w_brz "
                                        << c.border << " T " << c.t << " H " << c.h);
        EXPECT_EQ(border_fault(), "");
        EXPECT_EQ(m_akt, float(mean_spin()));
        double by_steps = energ;
        energ_aktual();
        EXPECT_NEAR(by_steps, energ, 1e-9);
        // The screen shows every spin in its colour.
        for (int x = 1; x <= dl_x; x++)
            for (int y = 1; y <= dl_y; y++)
                ASSERT_EQ(canvas[5 + (y - 1) * dl][5 + (x - 1) * dl],
                          (is[x][y] == 1 ? s1 : s_1) & 15)
                    << x << "," << y;
    }
}

// The threshold sits exactly where the comparison with the uniform number turns.
// Against long double, the x87 format natively only (the page's ext is tested by
// tests/engine/x87_test.cpp).
#if !defined(__EMSCRIPTEN__)
TEST(ThresholdOf, SplitsTheGeneratorValuesExactly)
{
    std::vector<long double> factors = {0.0L, 1e-300L, 0.5L, 0.999999L, 1.0L, 2.0L, 1e300L};
    for (float t : {0.014f, 0.6f, 1.0f, 3.0f, 10.0f})
        for (float h : {0.0f, 0.3f, 9.0f}) {
            prepare(3, 3, 1, 0, t, h);
            ex_aktual();
            for (double e : ex) {
                factors.push_back((long double)e * ex_h);
                factors.push_back((long double)e * double(1.0L / ex_h));
            }
        }
    for (uint32_t x : {1u, 2u, 12345u, 2147483648u, 4294967289u}) {
        long double at = gen_u(x);
        factors.push_back(at);
        factors.push_back(std::nextafter(at, 2.0L));
        factors.push_back(std::nextafter(at, -1.0L));
    }
    for (long double p : factors) {
        uint32_t threshold = threshold_of(p);
        if (threshold > 0) {
            EXPECT_TRUE(p > gen_u(threshold - 1)) << double(p);
        }
        if (threshold < GEN_MOD) {
            EXPECT_FALSE(p > gen_u(threshold)) << double(p);
        }
        if (p >= 1.0L) {
            EXPECT_EQ(threshold, GEN_MOD);
        }
    }
}
#endif

// Fully aligned with no field and the lowest temperature: every attempt is uphill by
// 8, draws a uniform number and is refused; nothing moves but the two sources.
TEST(Relaks, UphillAttemptsDrawGenAndChangeNothing)
{
    prepare(12, 9, 1, 0, 0.014f, 0.0f);
    m_akt = 1.0f;
    seed_both(5);
    is_rozkl();
    energ_aktual();
    ex_aktual();
    relaks_prepare(test_run());
    static Snapshot before;
    take(&before);
    relaks(test_run());
    EXPECT_EQ(std::memcmp(before.lattice, is, sizeof is), 0);
    EXPECT_EQ(std::memcmp(before.screen, canvas, sizeof canvas), 0);
    EXPECT_EQ(energ, before.e);
    EXPECT_EQ(m_akt, 1.0f);
    Snapshot after_fast;
    after_fast.g1 = x1, after_fast.g2 = x2, after_fast.g3 = x3, after_fast.r = rand_state;
    put(before);
    for (int i = 0; i < 12 * 9; i++)
        gen();
    for (int i = 0; i < 2 * 12 * 9; i++)
        rand15();
    EXPECT_EQ(after_fast.g1, x1);
    EXPECT_EQ(after_fast.g2, x2);
    EXPECT_EQ(after_fast.g3, x3);
    EXPECT_EQ(after_fast.r, rand_state);
}

// A strong field against every spin: each first visit is downhill and made without
// gen; a flipped spin then faces an uphill of at least 10 and is refused after a draw.
TEST(Relaks, DownhillAttemptsDrawNothing)
{
    prepare(3, 3, 1, 0, 0.014f, -9.0f);
    m_akt = 1.0f;
    seed_both(11);
    is_rozkl();
    energ_aktual();
    ex_aktual();
    relaks_prepare(test_run());
    static Snapshot before;
    take(&before);
    relaks(test_run());
    double g1 = x1;
    // Count the attempts that met a spin already flipped in this step.
    put(before);
    int drawn = 0;
    bool flipped[4][4] = {};
    for (int i = 0; i < 9; i++) {
        int x = random_index(3), y = random_index(3);
        drawn += flipped[x][y];
        flipped[x][y] = true;
    }
    for (int i = 0; i < drawn; i++)
        gen();
    EXPECT_EQ(g1, x1);
    EXPECT_LT(drawn, 9);
}

} // namespace
