// Boltzmann factors and the energy per spin from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/energy.h"
#include "engine/lattice.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

TEST(ExAktual, FactorsAtTheDefaultTemperature)
{
    prepare(10, 10, 1, 0, 0.6f, 0.5f);
    ex_aktual();
    // T' in extended precision; each quotient rounded to double before exp.
    long double t = (long double)0.6f * (long double)2.269;
    // Entry k holds exp((8 - 2k) / T'), so k = 4 is exactly 1 and entries 0 and 8 are reciprocals
    // up to rounding.
    EXPECT_EQ(ex[0], std::exp(double(8 / t)));
    EXPECT_EQ(ex[3], std::exp(double(2 / t)));
    EXPECT_EQ(ex[4], 1.0);
    EXPECT_EQ(ex[5], std::exp(double(-2 / t)));
    EXPECT_EQ(ex[8], std::exp(double(-8 / t)));
    // The field factor's exponent is -2|H| / T', which for H = 0.5 is -1 / T'.
    EXPECT_EQ(ex_h, std::exp(double(-1 / t)));
    // A literal value, so this check does not lean on the same exp call as those above.
    EXPECT_NEAR(ex[8], 0.0028051351161886, 1e-15);
    for (int k = 0; k < 8; k++)
        EXPECT_GT(ex[k], ex[k + 1]);
}

TEST(ExAktual, FieldSignDoesNotMatterAndZeroFieldGivesOne)
{
    prepare(10, 10, 1, 0, 1.3f, -0.5f);
    ex_aktual();
    double minus = ex_h;
    // Only the field changes, so the temperature cannot account for a difference.
    h_zew = 0.5f;
    ex_aktual();
    EXPECT_EQ(ex_h, minus);
    h_zew = 0.0f;
    ex_aktual();
    EXPECT_EQ(ex_h, 1.0);
}

TEST(ExAktual, ExtremesStayFiniteAndNonZero)
{
    prepare(10, 10, 1, 0, 0.014f, 9.0f);
    ex_aktual();
    // T' is about 0.0318 here, so 8 / T' is about 252 and -18 / T' about -567. Dividing by the
    // expected size makes the tolerance relative.
    EXPECT_NEAR(ex[0] / 2.4e109, 1.0, 0.05);
    EXPECT_NEAR(ex_h / 8e-247, 1.0, 0.1);
    EXPECT_GT(ex[8], 0.0);
    EXPECT_GT(1.0 / ex_h, 0.0);
    EXPECT_TRUE(std::isfinite(1.0 / ex_h));
}

// The run's notice is the main loop's to draw (app/program.cpp): the factors draw nothing.
TEST(ExAktual, DrawsNothing)
{
    prepare(10, 10);
    const uint32_t before = canvas_generation;
    ex_aktual();
    EXPECT_EQ(canvas_generation, before);
}

void all_up()
{
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            is[x][y] = 1;
    // The border depends on the edge spins, so it is filled after them.
    fill_border();
}

TEST(EnergAktual, KnownConfigurations)
{
    // Each bond counts from both ends: 3x3 with a rigid border has 12 bonds, giving -24 / 9.
    struct Case {
        int16_t lx, ly, f, border;
        float h;
        bool chequer;
        double want;
    } cases[] = {
        {10, 8, 1, 0, 0.0f, false, -4.0},
        {10, 8, 1, 0, 0.5f, false, -4.5},
        {10, 8, 1, 0, -0.5f, false, -3.5},
        {3, 3, 1, 1, 0.0f, false, -24.0 / 9},
        {360, 360, 1, 0, 0.0f, false, -4.0},
        {10, 8, -1, 0, 0.0f, true, -4.0},
        {10, 8, 1, 0, 0.0f, true, 4.0},
        {4, 4, -1, 1, 0.0f, true, -3.0}, // 24 bonds of 16 sites, each counted twice
    };
    for (const Case& c : cases) {
        prepare(c.lx, c.ly, c.f, c.border, 0.6f, c.h);
        all_up();
        // The chequered periodic cases have even sides, so opposite spins also meet across the
        // wrap.
        if (c.chequer) {
            for (int x = 1; x <= dl_x; x++)
                for (int y = 1; y <= dl_y; y++)
                    is[x][y] = int8_t((x + y) % 2 ? 1 : -1);
            // The border still matches the all-up lattice until it is refilled.
            fill_border();
        }
        energ_aktual();
        EXPECT_NEAR(energ, c.want, 1e-12) << c.lx << "x" << c.ly << " ferr " << c.f;
    }
}

} // namespace
