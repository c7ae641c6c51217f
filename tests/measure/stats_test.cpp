// Magnetisation statistics and correlation sums: samples, means, bins, reset.
#include <gtest/gtest.h>

#include "engine/lattice.h"
#include "measure/stats.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

void sample(float m)
{
    m_akt = m;
    m_aktual();
    m_licz++;
}

void fill_lattice(int (*spin)(int x, int y))
{
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            is[x][y] = int8_t(spin(x, y));
    fill_border();
}

TEST(MAktual, ThreeSamples)
{
    prepare(10, 10);
    fill_lattice([](int, int) { return 1; });
    m_zerow();
    sample(0.2f);
    EXPECT_EQ(m_sr, 0.0f);
    EXPECT_EQ(m_sr_abs, 0.0f);
    EXPECT_EQ(m_sr_2, 0.0f);
    EXPECT_EQ(m_licz, 1);
    sample(0.5f);
    EXPECT_EQ(m_sr, 0.5f);
    EXPECT_EQ(m_sr_abs, 0.5f);
    EXPECT_EQ(m_sr_2, 0.25f);
    sample(-0.5f);
    EXPECT_EQ(m_sr, 0.0f);
    EXPECT_EQ(m_sr_abs, 0.5f);
    EXPECT_EQ(m_sr_2, 0.25f);
    EXPECT_EQ(m_czas[0], 2000);
    EXPECT_EQ(m_czas[1], 5000);
    EXPECT_EQ(m_czas[2], -5000);
    long total = 0;
    for (int b = 0; b < FLUKT_BINS; b++)
        total += m_flukt[b];
    EXPECT_EQ(total, 3);
    EXPECT_EQ(m_flukt[120], 1);
    EXPECT_EQ(m_flukt[150], 1);
    EXPECT_EQ(m_flukt[50], 1);
}

TEST(MAktual, SeriesEntryAndBin)
{
    struct Case {
        float m;
        int series, bin;
    } cases[] = {
        {1.0f, 10000, 200}, {-1.0f, -10000, 0}, {0.0f, 0, 100}, {0.25f, 2500, 125},
        {0.125f, 1250, 113},   // half-way between two bins goes up
        {-0.125f, -1250, 88},
        {0.03125f, 313, 103},  // half-way between two series values goes up
        {-0.03125f, -312, 97},
        {0.005f, 50, 100},     // held as slightly less than 0.005
        {1.0004f, 10004, 200},
        {-1.0004f, -10004, 0},  // drifted beyond -1: the end bin
        {1.02f, 10200, 200},
        {-1.02f, -10200, 0},
    };
    for (const Case& c : cases) {
        prepare(4, 4);
        fill_lattice([](int, int) { return 1; });
        m_zerow();
        sample(c.m);
        EXPECT_EQ(m_czas[0], c.series) << c.m;
        EXPECT_EQ(m_flukt[c.bin], 1) << c.m;
    }
}

TEST(MZerow, ClearsEverything)
{
    prepare(3, 4);
    for (int16_t& v : m_czas)
        v = 9;
    for (int16_t& v : m_flukt)
        v = 9;
    for (int32_t& v : r_x)
        v = 9;
    for (int32_t& v : r_y)
        v = 9;
    m_sr = m_sr_abs = m_sr_2 = 0.5f;
    m_licz = 77;
    m_zerow();
    EXPECT_EQ(m_licz, 0);
    EXPECT_EQ(m_sr, 0.0f);
    EXPECT_EQ(m_sr_abs, 0.0f);
    EXPECT_EQ(m_sr_2, 0.0f);
    for (int16_t v : m_czas)
        ASSERT_EQ(v, 0);
    for (int16_t v : m_flukt)
        ASSERT_EQ(v, 0);
    for (int i = 0; i < LAT_MAX; i++) {
        ASSERT_EQ(r_x[i], 0);
        ASSERT_EQ(r_y[i], 0);
    }
}

TEST(Corr, UniformLatticeAddsOneEverywhereUsed)
{
    struct Size {
        int16_t lx, ly;
    } sizes[] = {{3, 4}, {360, 360}, {7, 200}};
    for (const Size& s : sizes) {
        prepare(s.lx, s.ly);
        fill_lattice([](int, int) { return -1; });
        m_zerow();
        for (int k = 0; k < 5; k++)
            sample(-1.0f);
        for (int i = 0; i < LAT_MAX; i++) {
            ASSERT_EQ(r_x[i], i < s.lx ? 5 : 0) << s.lx << " r_x " << i;
            ASSERT_EQ(r_y[i], i < s.ly ? 5 : 0) << s.ly << " r_y " << i;
        }
    }
}

TEST(Corr, ChequerboardAlternatesAroundTheMiddle)
{
    struct Size {
        int16_t lx, ly;
    } sizes[] = {{3, 4}, {8, 8}, {9, 5}};
    for (const Size& s : sizes) {
        prepare(s.lx, s.ly, -1);
        fill_lattice([](int x, int y) { return (x + y) % 2 ? 1 : -1; });
        m_zerow();
        for (int k = 0; k < 11; k++) // more samples than lines: every line, and wrapping
            sample(0.0f);
        int xm = s.lx / 2 + 1, ym = s.ly / 2 + 1;
        for (int x = 1; x <= s.lx; x++)
            EXPECT_EQ(r_x[x - 1], (x - xm) % 2 == 0 ? 11 : -11) << s.lx << "x" << s.ly << " x " << x;
        for (int y = 1; y <= s.ly; y++)
            EXPECT_EQ(r_y[y - 1], (y - ym) % 2 == 0 ? 11 : -11) << s.lx << "x" << s.ly << " y " << y;
    }
}

// Sample n looks at line n mod size + 1: a lattice with one odd line shows which.
TEST(Corr, SampledLineMovesOnByOne)
{
    prepare(5, 3);
    fill_lattice([](int, int y) { return y == 2 ? -1 : 1; });
    // Line y = 2 is uniform too; make its first cell differ from the middle (x = 3).
    is[1][2] = 1;
    m_zerow();
    sample(0.0f); // y line 1
    EXPECT_EQ(r_x[0], 1);
    sample(0.0f); // y line 2: is[1][2] * is[3][2] = -1
    EXPECT_EQ(r_x[0], 0);
    sample(0.0f); // line 3
    sample(0.0f); // line 1 again
    EXPECT_EQ(r_x[0], 2);
    EXPECT_EQ(r_x[2], 4); // the middle grows by one per sample
}

} // namespace
