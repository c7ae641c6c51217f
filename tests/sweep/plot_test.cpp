// The picture draws the exact curves only where they hold, and finds where U crosses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sweep/binder.h"
#include "sweep/plot.h"

namespace {

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

// Two sizes at three temperatures, U of the larger above below T = 1 and below above it;
// with `odd` the odd points flagged short-run, the even few-crossings, and every error but U's
// missing.
std::string picture(const SweepOptions& o, bool odd = false)
{
    Table t;
    t.o = o;
    t.points = sweep_points(o, 0);
    for (const SweepPoint& p : t.points) {
        PointResult r = {};
        r.index = p.index;
        for (int q = 0; q < Q_COUNT; q++)
            r.q[q] = {0.5, 0.01, 1.0};
        double slope = p.lx == 8 ? 1.0 : 2.0;
        r.q[Q_U] = {0.6 - slope * (p.t - 1.02), 0.01, 1.0};
        if (odd) {
            r.flags = p.index % 2 ? FLAG_SHORT_RUN : FLAG_FEW_CROSSINGS;
            for (int q = 0; q < Q_COUNT; q++)
                if (q != Q_U)
                    r.q[q].error = NAN;
        }
        t.results.push_back(r);
    }
    t.point_count = int(t.points.size());
    return svg_plot(t);
}

TEST(SweepPlot, ExactCurvesOnlyWhereTheyHold)
{
    struct Case {
        bool antiferro, rigid;
        float h;
        int curves;  // M, E, C
    } cases[] = {
        {false, false, 0.0f, 3},
        {true, false, 0.0f, 2},
        {false, false, 0.5f, 0},
        {true, false, -0.5f, 0},
        {false, true, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SweepOptions o;
        o.sizes = {{8, 8}, {16, 16}};
        o.t_from = 0.9, o.t_to = 1.1, o.t_step = 0.1;
        o.antiferro = c.antiferro, o.rigid = c.rigid, o.h = c.h;
        std::string svg = picture(o);
        EXPECT_EQ(count(svg, "fill='none' stroke='black'"), c.curves)
            << c.antiferro << c.rigid << c.h;
        EXPECT_EQ(count(svg, "<circle cx"), 5 * 6 + 2) << "every point in each panel";
        EXPECT_NE(svg.find("U of 8x8 and 16x16 cross at T = 1.02000 +- 0.00"), std::string::npos);
        // The antiferromagnet's panels are of its order parameter, the staggered M.
        EXPECT_EQ(svg.find("|M_stag|") != std::string::npos, c.antiferro) << c.antiferro;
        EXPECT_EQ(svg.find("Chi_stag") != std::string::npos, c.antiferro) << c.antiferro;
    }
}

// A flagged point is drawn hollow and the legend says what that means (few-crossings, of the
// <M> that no panel draws, is not); a table without
// errors leaves no nan in the picture; the axis is in the program's unit.
TEST(SweepPlot, FlaggedPointsHollowNoNan)
{
    SweepOptions o;
    o.sizes = {{8, 8}, {16, 16}};
    o.t_from = 0.9, o.t_to = 1.1, o.t_step = 0.1;
    std::string plain = picture(o), flagged = picture(o, true);
    EXPECT_EQ(count(plain, "r='2.5' fill='white'"), 0);
    EXPECT_EQ(plain.find("hollow"), std::string::npos);
    EXPECT_EQ(count(flagged, "r='2.5' fill='white'"), 5 * 3) << "3 of 6 points in 5 panels";
    EXPECT_NE(flagged.find(">hollow: flagged in the table, its error bar not to be trusted<"),
              std::string::npos);
    EXPECT_NE(flagged.find("cross at T = 1.02000 +- 0.00"), std::string::npos);
    for (const std::string* svg : {&plain, &flagged}) {
        EXPECT_EQ(svg->find("nan"), std::string::npos);
        EXPECT_EQ(svg->find("T / Tc"), std::string::npos);
        EXPECT_NE(svg->find("T, in units of 2.269 J/k"), std::string::npos);
    }
}

TEST(SweepBinder, CrossingByLinearInterpolation)
{
    std::vector<double> t = {0.9, 1.0, 1.1};
    EXPECT_NEAR(binder_crossing(t, {0.60, 0.55, 0.40}, {0.62, 0.53, 0.20}), 0.95, 1e-12);
    EXPECT_NEAR(binder_crossing(t, {0.60, 0.55, 0.40}, {0.60, 0.53, 0.20}), 0.9, 1e-12);
    EXPECT_TRUE(std::isnan(binder_crossing(t, {0.60, 0.55, 0.40}, {0.61, 0.56, 0.41})));
    EXPECT_TRUE(std::isnan(binder_crossing({1.0}, {0.5}, {0.6})));
    // An interval with a missing cumulant (NaN) is passed over.
    EXPECT_NEAR(binder_crossing(t, {NAN, 0.55, 0.40}, {0.5, 0.56, 0.20}), 1.0 + 0.1 * 0.01 / 0.21,
                1e-12);
}

} // namespace
