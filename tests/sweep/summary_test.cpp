// The finite-size summary on tables whose answers are known: crossings of straight lines,
// peaks of parabolas, Chi_max growing as L^(7/4); and the flags of a short run at Tc.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/point.h"
#include "sweep/summary.h"

namespace {

// Sizes 8, 16, 32 (and 64) at T = 0.90 .. 1.10: U of size L falls through 0.6 at T = 1.01
// with slope L / 8; Chi a parabola of top 0.5 L^1.75 at T = 1.0 + 0.4 / L.
Table known_table(std::vector<int> sides, double u_err, double chi_rel_err)
{
    Table t;
    t.o.sizes.clear();
    for (int l : sides)
        t.o.sizes.push_back({l, l});
    int index = 0;
    for (int l : sides)
        for (int i = 0; i <= 20; i++) {
            float temp = float(0.90 + 0.01 * i);
            SweepPoint p = {index, l, l, temp, 0};
            PointResult r = {};
            r.index = index++;
            double top = 0.5 * std::pow(l, 1.75), at = 1.0 + 0.4 / l;
            double chi = top * (1 - 40 * (temp - at) * (temp - at));
            r.q[Q_U] = {0.6 - l / 8.0 * (temp - 1.01), u_err, 1};
            r.q[Q_CHI] = {chi, chi_rel_err * chi, 1};
            t.points.push_back(p);
            t.results.push_back(r);
        }
    t.point_count = index;
    return t;
}

TEST(SweepSummary, KnownCrossingsPeaksAndExponent)
{
    Summary s = analyse_sizes(known_table({16, 8, 32}, 1e-4, 1e-4));
    ASSERT_EQ(s.crossings.size(), 2u);
    for (const Crossing& c : s.crossings) {
        EXPECT_NEAR(c.t, 1.01, 1e-9);
        EXPECT_NEAR(c.u, 0.6, 1e-9);
        EXPECT_GT(c.t_err, 0);
        EXPECT_LT(c.t_err, 1e-3);
    }
    EXPECT_EQ(s.crossings[0].small, 1) << "sizes taken from the smallest up";
    ASSERT_EQ(s.peaks.size(), 3u);
    for (const Peak& p : s.peaks) {
        double l = 8 << (p.size == 1 ? 0 : p.size == 0 ? 1 : 2);
        EXPECT_NEAR(p.t, 1.0 + 0.4 / l, 1e-6) << l;
        EXPECT_NEAR(p.chi, 0.5 * std::pow(l, 1.75), 1e-6 * p.chi) << l;
    }
    EXPECT_NEAR(s.scaling.gamma_nu, 1.75, 1e-6);
    EXPECT_GT(s.scaling.error, 0);
}

// The bootstrap errors follow the errors of the values: ten times the noise, about ten
// times the error.
TEST(SweepSummary, BootstrapErrorsScaleWithTheValuesErrors)
{
    Summary a = analyse_sizes(known_table({8, 16, 32}, 1e-4, 1e-3));
    Summary b = analyse_sizes(known_table({8, 16, 32}, 1e-3, 1e-2));
    ASSERT_EQ(a.crossings.size(), b.crossings.size());
    double ratio = b.crossings[0].t_err / a.crossings[0].t_err;
    EXPECT_GT(ratio, 7);
    EXPECT_LT(ratio, 13);
    ratio = b.scaling.error / a.scaling.error;
    EXPECT_GT(ratio, 7);
    EXPECT_LT(ratio, 13);
    // The same table, the same summary.
    Summary c = analyse_sizes(known_table({8, 16, 32}, 1e-3, 1e-2));
    EXPECT_EQ(c.crossings[0].t_err, b.crossings[0].t_err);
}

TEST(SweepSummary, TwoSizesGiveNoExponent)
{
    Summary s = analyse_sizes(known_table({8, 16}, 1e-4, 1e-4));
    EXPECT_EQ(s.peaks.size(), 2u);
    EXPECT_TRUE(std::isnan(s.scaling.gamma_nu));
}

// A short Metropolis run at Tc on 32 x 32 is flagged, and standard error says what to do.
TEST(SweepSummary, ShortRunAtTcIsFlagged)
{
    SweepOptions o;
    o.equilibrate = 100;
    o.steps = 2000;
    SweepPoint p = {0, 32, 32, 1.0f, 9};
    PointResult r;
    std::string error;
    ASSERT_TRUE(run_point(o, p, 0, &r, &error)) << error;
    r = combine_replicas(o, p, {r});
    EXPECT_TRUE(r.flags & FLAG_SHORT_RUN) << "tau " << r.tau_max;
    EXPECT_TRUE(r.flags & FLAG_SHORT_EQUILIBRATION);
    std::string advice = flag_advice({r});
    EXPECT_NE(advice.find("1 of 1 points short-run"), std::string::npos) << advice;
    EXPECT_NE(advice.find("--algorithm wolff"), std::string::npos) << advice;

    o.wolff = true;
    o.steps = 4000;
    ASSERT_TRUE(run_point(o, p, 0, &r, &error)) << error;
    r = combine_replicas(o, p, {r});
    EXPECT_EQ(r.flags & (FLAG_SHORT_RUN | FLAG_SHORT_EQUILIBRATION), 0) << "tau " << r.tau_max;
}

} // namespace
