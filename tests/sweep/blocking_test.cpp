// The block sums and the jackknife: known series with known means and errors.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/blocking.h"

namespace {

TEST(SweepBlocking, ConstantSeriesHasNoError)
{
    Blocking b;
    blocking_start(&b, 1000);
    for (int i = 0; i < 1000; i++)
        blocking_add(&b, -1.0, -2.0);
    Estimate q[Q_COUNT];
    blocking_estimates(b, 100, 2.0, q);
    EXPECT_EQ(q[Q_M].value, -1.0);
    EXPECT_EQ(q[Q_ABS_M].value, 1.0);
    EXPECT_EQ(q[Q_E].value, -2.0);
    EXPECT_EQ(q[Q_CHI].value, 0.0);
    EXPECT_EQ(q[Q_C].value, 0.0);
    EXPECT_NEAR(q[Q_U].value, 2.0 / 3.0, 1e-15);
    for (int k = 0; k < Q_COUNT; k++)
        EXPECT_NEAR(q[k].error, 0.0, 1e-12) << k;
}

// Block j holds the value j: the error of the mean is the standard error of 32 block
// means, and the fluctuations are the variance of the values, scaled.
TEST(SweepBlocking, BlockMeansGiveTheError)
{
    Blocking b;
    blocking_start(&b, 3200);
    for (int i = 0; i < 3200; i++)
        blocking_add(&b, 0.01 * (i / 100), 1.0 + (i / 100));
    Estimate q[Q_COUNT];
    blocking_estimates(b, 10, 2.0, q);
    EXPECT_EQ(b.blocks, 32);
    double mean = 15.5, var = (32.0 * 32.0 - 1.0) / 12.0;
    EXPECT_NEAR(q[Q_E].value, 1.0 + mean, 1e-12);
    EXPECT_NEAR(q[Q_E].error, std::sqrt(var / 31.0), 1e-12);
    EXPECT_NEAR(q[Q_M].value, 0.01 * mean, 1e-12);
    EXPECT_NEAR(q[Q_M].error, 0.01 * std::sqrt(var / 31.0), 1e-12);
    EXPECT_NEAR(q[Q_C].value, 10 * var / 4.0, 1e-9);
    EXPECT_NEAR(q[Q_CHI_WINDOW].value, 1e-4 * var, 1e-12);
    EXPECT_NEAR(q[Q_CHI].value, 10 * 1e-4 * var / 2.0, 1e-12);
    EXPECT_GT(q[Q_C].error, 0.0);
}

// Fewer steps than blocks: a block a step, and all of them counted.
TEST(SweepBlocking, ShortRunsUseEveryStep)
{
    Blocking b;
    blocking_start(&b, 5);
    for (int i = 0; i < 5; i++)
        blocking_add(&b, i % 2 ? 0.5 : -0.5, 0.0);
    Estimate q[Q_COUNT];
    blocking_estimates(b, 4, 1.0, q);
    EXPECT_EQ(b.blocks, 5);
    EXPECT_NEAR(q[Q_M].value, -0.1, 1e-15);
    EXPECT_NEAR(q[Q_ABS_M].value, 0.5, 1e-15);
    EXPECT_NEAR(q[Q_U].value, 2.0 / 3.0, 1e-15);
    EXPECT_NEAR(q[Q_M].error, std::sqrt(0.3 / 5.0), 1e-12);
}

} // namespace
