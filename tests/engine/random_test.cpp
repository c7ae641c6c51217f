// The random sources: gen's recursion and seeding, the integer source and the index.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

struct GenCase {
    uint16_t seed;
    double s1, s2, s3;           // x1, x2, x3 after seeding
    std::vector<double> xs;      // the first values of x, worked by hand
};

// Seed 1: the first x is 1176 + 1476 * 16807 + 1776 * 15089 + 1; the fourth lies
// above 2^31 and must neither wrap nor saturate.
const GenCase gen_cases[] = {
    {1, 1, 16807, 15089, {51606373, 589403297, 510140687, 2464506463, 3608262003}},
    {0, 0, 0, 0, {1, 1177, 1385629, 1631238733, 533650135}},
    {65535, 65535, 48729, 50447, {238587037, 1588754027, 147503595, 143155635, 3647886593}},
};

TEST(Gen, KnownAnswersFromSeeding)
{
    for (const GenCase& c : gen_cases) {
        HeadlessOptions options;
        options.fixed_clock = true;
        options.clock = 0x70000 | c.seed; // only the low 16 bits seed
        headless_run(options);
        ASSERT_EQ(x1, c.s1) << c.seed;
        ASSERT_EQ(x2, c.s2) << c.seed;
        ASSERT_EQ(x3, c.s3) << c.seed;
        for (double x : c.xs) {
            double u = gen();
            EXPECT_EQ(x1, x) << c.seed;
            EXPECT_EQ(u, double((long double)x / 4294967290.0L)) << c.seed;
        }
        EXPECT_EQ(x2, c.xs[3]);
        EXPECT_EQ(x3, c.xs[2]);
    }
}

TEST(Gen, LargestStateReducesExactly)
{
    // 4428 (M - 1) + 1 = -4427 (mod M) with M = 2^32 - 6.
    x1 = x2 = x3 = 4294967289.0;
    gen();
    EXPECT_EQ(x1, 4294962863.0);
}

TEST(Gen, StaysBelowOne)
{
    EXPECT_LT(gen_u(uint32_t(GEN_MOD - 1)), 1.0);
    // The quotient is rounded twice, to extended and then to double, as the program's
    // expressions are: here that lands one step above the quotient rounded once.
    EXPECT_EQ(gen_u(234881141), 0.054687527317582904);
    EXPECT_NE(gen_u(234881141), 234881141 / 4294967290.0);
    EXPECT_EQ(gen_u(0), 0.0);
}

TEST(Gen, SeedingSameClockSameIntegerSource)
{
    HeadlessOptions options;
    options.fixed_clock = true;
    options.clock = 0x10001;
    headless_run(options);
    uint64_t after_run = rand_state;
    options.clock = 0x20001; // the same low 16 bits
    headless_run(options);
    EXPECT_EQ(rand_state, after_run);
}

TEST(RandomIndex, Bounds)
{
    struct Case {
        int16_t r, n, want;
    } cases[] = {
        {32767, 360, 360}, {0, 360, 1}, {16383, 100, 50}, {16384, 100, 51},
        {32767, 3, 3}, {0, 3, 1}, {32767, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index_from(c.r, c.n), c.want) << c.r << " in 1.." << c.n;
}

TEST(IntegerSource, CoversFifteenBitsEvenly)
{
    srand15(12345);
    enum { DRAWS = 1 << 20, BINS = 64 };
    long count[BINS] = {};
    int lo = 32767, hi = 0;
    for (int i = 0; i < DRAWS; i++) {
        int r = rand15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        lo = r < lo ? r : lo;
        hi = r > hi ? r : hi;
        count[r / (32768 / BINS)]++;
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
    double chi2 = 0.0, expect = double(DRAWS) / BINS;
    for (long c : count)
        chi2 += (c - expect) * (c - expect) / expect;
    EXPECT_LT(chi2, 120.0); // 63 degrees of freedom; 120 is far beyond p = 1e-5
}

TEST(IntegerSource, TwoStepsAtOnce)
{
    uint64_t st = 987654321;
    for (int i = 0; i < 1000; i++) {
        EXPECT_EQ(pcg_next2(st), pcg_next(pcg_next(st)));
        st = pcg_next(st);
    }
}

TEST(IntegerSource, SeedsGiveDifferentSequences)
{
    srand15(1);
    int a[8];
    for (int& v : a)
        v = rand15();
    srand15(2);
    int same = 0;
    for (int v : a)
        same += rand15() == v;
    EXPECT_LT(same, 8);
    srand15(1);
    for (int v : a)
        EXPECT_EQ(rand15(), v);
}

} // namespace
