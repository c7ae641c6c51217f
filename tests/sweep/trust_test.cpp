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

}  // namespace
