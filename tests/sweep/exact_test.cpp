// Onsager's results against values known in closed form and against each other.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/exact.h"

namespace {

TEST(Onsager, KnownValues)
{
    EXPECT_NEAR(onsager_tc(), 2.269185314213022, 1e-12);
    EXPECT_NEAR(onsager_e(onsager_tc()), -std::sqrt(2.0), 1e-12);
    EXPECT_EQ(onsager_m(onsager_tc()), 0.0);
    EXPECT_EQ(onsager_m(3.0), 0.0);
    EXPECT_NEAR(onsager_m(2.0), std::pow(1.0 - std::pow(std::sinh(1.0), -4.0), 0.125), 1e-15);
    // Ground state, and the leading terms of the low- and high-temperature expansions.
    EXPECT_NEAR(onsager_e(0.2), -2.0, 1e-12);
    EXPECT_NEAR(onsager_e(0.5), -2.0 + 8.0 * std::exp(-8.0 / 0.5), 1e-9);
    EXPECT_NEAR(onsager_m(0.5), 1.0 - 2.0 * std::exp(-8.0 / 0.5), 1e-9);
    double t = std::tanh(1.0 / 50.0);
    EXPECT_NEAR(onsager_e(50.0), -2.0 * t - 4.0 * t * t * t, 1e-7);
}

// The energy is continuous through Tc, and C is its derivative.
TEST(Onsager, SpecificHeatIsTheEnergysDerivative)
{
    double tc = onsager_tc();
    EXPECT_NEAR(onsager_e(tc * (1 - 1e-7)), onsager_e(tc * (1 + 1e-7)), 1e-5);
    for (double t : {0.8, 1.5, 2.0, 2.2, 2.35, 2.6, 3.5, 6.0}) {
        double h = 1e-5 * t;
        double de = (onsager_e(t + h) - onsager_e(t - h)) / (2 * h);
        EXPECT_NEAR(onsager_c(t), de, 1e-5 * (1 + std::fabs(de))) << "T = " << t;
    }
    EXPECT_GT(onsager_c(tc * (1 - 1e-6)), 3.0);
    EXPECT_GT(onsager_c(tc * (1 + 1e-6)), 3.0);
}

} // namespace
