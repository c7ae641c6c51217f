// Rows whose errors were falsely trusted: the points an audit found, each run as it ran
// them, must carry an honest error or a flag.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/plan.h"
#include "sweep/point.h"
#include "sweep/workers.h"

namespace {

PointResult one_point(const SweepOptions& o, int64_t clock)
{
    std::vector<SweepPoint> points = sweep_points(o, clock);
    SweepOutcome out = run_sweep(o, points, 1, [](const PointResult&) {});
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.results.size(), 1u);
    return out.results.empty() ? PointResult{} : out.results[0];
}

// --size 8x8 --t 0.8 --algorithm wolff --clock 31337: each step flips nearly the whole
// magnetisation, and <M> came out with the error 0 and tau 0, flagged ok. Its error is the
// spread of <M> over clocks, about 0.0014 (32 clocks: 0.92 of the mean error).
TEST(SweepTrust, WolffBelowTcGivesMAnError)
{
    SweepOptions o;
    o.sizes = {{8, 8}};
    o.t_from = o.t_to = 0.8;
    o.wolff = true;
    PointResult r = one_point(o, 31337);
    EXPECT_EQ(r.flags, 0);
    EXPECT_GT(r.q[Q_M].error, 0.0008);
    EXPECT_LT(r.q[Q_M].error, 0.003);
    EXPECT_GT(r.q[Q_M].tau, 0);
}

// --size 16x16 --t 0.8 --rigid --equilibrate 10000 --steps 100000 --clock 911: M dipped
// below 0 for three steps, so it took both signs, and Chi came out 1.06 +- 0.10 flagged ok
// where long runs and Wolff give 1.50 to 1.60. A run that crossed between the signs a few
// times has not sampled them.
TEST(SweepTrust, FewCrossingsBetweenTheSignsAreFlagged)
{
    SweepOptions o;
    o.sizes = {{16, 16}};
    o.t_from = o.t_to = 0.8;
    o.rigid = true;
    o.equilibrate = 10000;
    o.steps = 100000;
    PointResult r = one_point(o, 911);
    EXPECT_TRUE(r.flags & FLAG_FEW_CROSSINGS) << r.crossings << " crossings";
    EXPECT_LT(r.crossings, CROSSINGS_NEEDED);
    EXPECT_TRUE(std::isnan(r.q[Q_M].error));
    EXPECT_LT(r.q[Q_CHI].value, 1.3) << "the case itself: Chi low";
}

// The same lattice above Tc crosses all the time; in a field M of one sign is the physics
// and is not flagged.
TEST(SweepTrust, CrossingsCountedOnlyWhereTheSignIsSymmetric)
{
    SweepOptions o;
    o.sizes = {{16, 16}};
    o.t_from = o.t_to = 1.5;
    o.equilibrate = 500;
    o.steps = 5000;
    PointResult hot = one_point(o, 3);
    EXPECT_GE(hot.crossings, CROSSINGS_NEEDED);
    EXPECT_EQ(hot.flags & FLAG_FEW_CROSSINGS, 0);
    o.t_from = o.t_to = 0.8;
    o.h = 0.5f;
    PointResult field = one_point(o, 3);
    EXPECT_EQ(field.flags & FLAG_FEW_CROSSINGS, 0);
    EXPECT_TRUE(std::isfinite(field.q[Q_M].error));
}

}  // namespace
