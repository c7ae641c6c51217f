// The finite-size summary on tables whose answers are known: crossings of straight lines,
// peaks of parabolas, Chi_max growing as L^(7/4); and the flags of a short run at Tc.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/point.h"
#include "sweep/summary.h"

namespace {

// A table of the given sides on a grid from `from` by `step`: U and Chi of each side L
// at T from the functions given, with relative error `rel` on Chi and `u_err` on U.
template <class U, class Chi>
Table table_of(std::vector<int> sides, double from, double step, int count, double u_err,
               double rel, U u_of, Chi chi_of)
{
    Table t;
    t.o.sizes.clear();
    for (int l : sides)
        t.o.sizes.push_back({l, l});
    int index = 0;
    for (int l : sides)
        for (int i = 0; i < count; i++) {
            float temp = float(from + step * i);
            PointResult r = {};
            r.index = index;
            double chi = chi_of(l, double(temp));
            r.q[Q_U] = {u_of(l, double(temp)), u_err, 1};
            r.q[Q_CHI] = {chi, rel * chi, 1};
            t.points.push_back({index++, l, l, temp, 0});
            t.results.push_back(r);
        }
    t.point_count = index;
    return t;
}

// Sizes 8, 16, 32 (and 64) at T = 0.90 .. 1.10: U of size L falls through 0.6 at T = 1.01
// with slope L / 8; Chi a parabola of top 0.5 L^1.75 at T = 1.0 + 0.4 / L.
Table known_table(std::vector<int> sides, double u_err, double chi_rel_err)
{
    return table_of(
        sides, 0.90, 0.01, 21, u_err, chi_rel_err,
        [](int l, double temp) { return 0.6 - l / 8.0 * (temp - 1.01); },
        [](int l, double temp) {
            double top = 0.5 * std::pow(l, 1.75), at = 1.0 + 0.4 / l;
            return top * (1 - 40 * (temp - at) * (temp - at));
        });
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
    EXPECT_NEAR(s.gamma_nu.value, 1.75, 1e-6);
    EXPECT_GT(s.gamma_nu.error, 0);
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
    ratio = b.gamma_nu.error / a.gamma_nu.error;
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
    EXPECT_TRUE(std::isnan(s.gamma_nu.value));
}

// Every U equal on a grid point: the difference is 0 there, at the end of both intervals
// around it, and the crossing is that point.
TEST(SweepSummary, CrossingOnAGridPoint)
{
    const double at = double(float(0.90 + 0.01 * 11));
    Table t = table_of({8, 16, 32}, 0.90, 0.01, 21, 1e-4, 1e-4,
                       [&](int l, double temp) { return 0.6 - l / 8.0 * (temp - at); },
                       [](int l, double temp) { return l * (1 - 10 * (temp - 1) * (temp - 1)); });
    Summary s = analyse_sizes(t);
    ASSERT_EQ(s.crossings.size(), 2u);
    for (const Crossing& c : s.crossings) {
        EXPECT_NEAR(c.t, at, 1e-9);
        EXPECT_NEAR(c.u, 0.6, 1e-9);
        EXPECT_FALSE(c.grid.coarse);
    }
}

// U as a step of width 8 / L and Chi a peak of width 2 / L: a grid of 0.05 is too coarse
// for both at L = 32, which the summary names with the step it needs, and gives no
// estimate as sound; a grid of 0.002 over the same curves is fine.
TEST(SweepSummary, CoarseGridIsNamed)
{
    auto u = [](int l, double temp) { return 0.6 - 0.3 * std::tanh(l * (temp - 1.013) / 8); };
    auto chi = [](int l, double temp) {
        double x = l * (temp - 1 - 0.4 / l) / 2;
        return std::pow(l, 1.75) / (1 + x * x);
    };
    Table coarse = table_of({8, 16, 32}, 0.5, 0.05, 21, 1e-4, 1e-3, u, chi);
    Summary s = analyse_sizes(coarse);
    ASSERT_EQ(s.peaks.size(), 3u);
    EXPECT_TRUE(s.peaks[2].grid.coarse) << s.peaks[2].chi;
    EXPECT_FALSE(s.gamma_nu.sound);
    bool any_crossing = false;
    for (const Crossing& c : s.crossings)
        any_crossing = any_crossing || c.grid.coarse;
    EXPECT_TRUE(any_crossing);
    std::string text = summary_text(coarse);
    EXPECT_NE(text.find("Chi of 32x32 peaks near T = "), std::string::npos) << text;
    EXPECT_EQ(text.find("Chi of 32x32 peaks at"), std::string::npos) << text;
    EXPECT_NE(text.find("gamma/nu = "), std::string::npos) << text;
    EXPECT_NE(text.find("not sound"), std::string::npos) << text;
    EXPECT_NE(text.find("is too coarse for"), std::string::npos) << text;
    EXPECT_NE(text.find("a step of "), std::string::npos) << text;
    EXPECT_LE(s.peaks[2].grid.needed, 0.01);
    EXPECT_GE(s.peaks[2].grid.needed, 0.001);

    Summary fine = analyse_sizes(table_of({8, 16, 32}, 0.9, 0.002, 151, 1e-4, 1e-3, u, chi));
    ASSERT_EQ(fine.peaks.size(), 3u);
    for (const Peak& p : fine.peaks)
        EXPECT_FALSE(p.grid.coarse) << p.size << " " << p.grid.errors << " " << p.chi;
    for (const Crossing& c : fine.crossings)
        EXPECT_FALSE(c.grid.coarse) << c.small << " " << c.grid.errors;
    EXPECT_TRUE(fine.gamma_nu.sound);
    EXPECT_TRUE(fine.tc.sound);
}

// Chi_max = L^1.75 exp(1.5 / L): the plain fits lean below 7/4, more so the more small
// sizes they take; the fit with the 1/L term gives 7/4, and the plain fits' distance from
// it is the systematic error. Without the correction the systematic error is nil.
TEST(SweepSummary, SystematicErrorOfGammaNu)
{
    for (double b : {1.5, 0.0}) {
        auto chi = [&](int l, double temp) {
            return std::pow(l, 1.75) * std::exp(b / l) * (1 - 10 * (temp - 1) * (temp - 1));
        };
        Summary s = analyse_sizes(table_of({8, 16, 32, 64}, 0.9, 0.01, 21, 1e-4, 1e-5,
                                           [](int, double) { return 0.6; }, chi));
        ASSERT_EQ(s.peaks.size(), 4u);
        EXPECT_NEAR(s.gamma_nu.value, 1.75, 1e-6) << b;
        EXPECT_GT(s.gamma_nu.error, 0) << b;
        ASSERT_EQ(s.gamma_nu.variants.size(), 3u) << "every size, from 16 up, from 32 up";
        if (b > 0) {
            // exp(b / L) falls with L: every plain slope is below 7/4, the more so the more
            // small sizes it takes.
            for (const Variant& v : s.gamma_nu.variants)
                EXPECT_LT(v.value, 1.75) << v.what;
            EXPECT_LT(s.gamma_nu.variants[0].value, s.gamma_nu.variants[2].value);
            EXPECT_NEAR(s.gamma_nu.systematic, 1.75 - s.gamma_nu.variants[0].value, 1e-9);
            EXPECT_GT(s.gamma_nu.systematic, 0.01);
        } else {
            EXPECT_LT(s.gamma_nu.systematic, 1e-6);
        }
    }
}

// The crossing of L and 2L at 1 - 0.2 / L^2 (U_L = 0.6 - L/8 (T - 1) + 0.05 / L): each
// crossing is off, the fit in L^-2 gives Tc = 1, and the other forms a systematic error.
TEST(SweepSummary, TcExtrapolated)
{
    Table t = table_of({8, 16, 32, 64}, 0.95, 0.005, 21, 1e-5, 1e-3,
                       [](int l, double temp) { return 0.6 - l / 8.0 * (temp - 1) + 0.05 / l; },
                       [](int l, double temp) { return l * (1 - 10 * (temp - 1) * (temp - 1)); });
    Summary s = analyse_sizes(t);
    ASSERT_EQ(s.crossings.size(), 3u);
    EXPECT_NEAR(s.crossings[0].t, 1 - 0.2 / 64, 1e-9);
    EXPECT_NEAR(s.tc.value, 1.0, 1e-9);
    EXPECT_GT(s.tc.error, 0);
    EXPECT_LT(s.tc.error, 1e-4);
    EXPECT_GT(s.tc.systematic, 1e-4);
    EXPECT_TRUE(s.tc.sound);
    EXPECT_EQ(s.tc.from, 3);
    EXPECT_TRUE(std::isfinite(s.u_star.value));
    std::string text = summary_text(t);
    EXPECT_NE(text.find("Tc = 1.00000 +- "), std::string::npos) << text;
    EXPECT_NE(text.find(" J/k"), std::string::npos) << text;
    EXPECT_NE(text.find("(exact 1.0000817 = 2.2691853 J/k)"), std::string::npos) << text;
    EXPECT_NE(text.find("U* = "), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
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
