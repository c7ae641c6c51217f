// Small sweeps against the exact solution: every point within a few of its own reported
// errors of Onsager's values, and the Binder cumulants of two sizes crossing at Tc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sweep/binder.h"
#include "sweep/exact.h"
#include "sweep/finite.h"
#include "sweep/plan.h"
#include "sweep/point.h"
#include "sweep/workers.h"
#include "tests/sweep/sweep_support.h"

namespace {

// A deviation of more than this many reported errors fails: the errors are meant as one
// standard deviation each.
constexpr double SIGMAS = 4.0;

std::vector<PointResult> sweep(const SweepOptions& o, int32_t clock)
{
    std::vector<SweepPoint> points = sweep_points(o, clock);
    // As many workers as ctest is told the test takes (sweep/CMakeLists.txt).
    int jobs = default_jobs() < 4 ? default_jobs() : 4;
    SweepOutcome out = run_sweep(o, points, jobs, [](const PointResult&) {});
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.results.size(), points.size());
    return out.results;
}

void expect_within_errors(const PointResult& r, Quantity q, double exact, const char* what,
                          double t)
{
    double v = r.q[q].value, e = r.q[q].error;
    EXPECT_TRUE(e > 0) << what << " at T = " << t;
    EXPECT_LE(std::fabs(v - exact), SIGMAS * e)
        << what << " at T = " << t << ": " << v << " +- " << e << ", exact " << exact
        << " (" << (v - exact) / e << " errors)";
}

#ifdef ISING_SANITIZED
#define PHYSICS(name) DISABLED_##name  // minutes under the sanitizers; the release run checks
#else
#define PHYSICS(name) name
#endif

// 32 x 32 is large enough that, this far from Tc, its finite-size corrections are far
// below the statistical errors.
TEST(SweepPhysics, PHYSICS(AgreesWithOnsagerAwayFromTc))
{
    struct Range {
        double from, to, step;
    } ranges[] = {{0.6, 0.9, 0.1}, {1.4, 2.0, 0.3}};
    for (bool antiferro : {false, true})
        for (const Range& range : ranges) {
            SweepOptions o;
            o.sizes = {{32, 32}};
            o.antiferro = antiferro;
            o.t_from = range.from, o.t_to = range.to, o.t_step = range.step;
            o.equilibrate = 2000;
            o.steps = 20000;
            std::vector<SweepPoint> points = sweep_points(o, antiferro ? 500 : 100);
            std::vector<PointResult> results = sweep(o, antiferro ? 500 : 100);
            SCOPED_TRACE(antiferro ? "antiferro" : "ferro");
            for (const PointResult& r : results) {
                double t = points[size_t(r.index)].t, ta = absolute_temperature(float(t));
                expect_within_errors(r, Q_E, onsager_e(ta), "E", t);
                expect_within_errors(r, Q_C, onsager_c(ta), "C", t);
                // The antiferromagnet's M is its staggered magnetisation.
                if (ta < onsager_tc())
                    expect_within_errors(r, Q_ABS_M, onsager_m(ta), "<|M|>", t);
            }
        }
}

// U of the larger lattice is above the smaller's below Tc and below it above, beyond their
// errors; their crossing lies within a few of its own errors of the exact Tc.
TEST(SweepPhysics, PHYSICS(BinderCumulantsCrossAtTc))
{
    SweepOptions o;
    o.sizes = {{12, 12}, {24, 24}};
    o.t_from = 0.93, o.t_to = 1.07, o.t_step = 0.035;
    o.equilibrate = 2000;
    o.steps = 100000;
    std::vector<PointResult> r = sweep(o, 7000);
    ASSERT_EQ(r.size(), 10u);
    std::vector<double> t, u_small, u_large, d, d_err;
    for (size_t i = 0; i < 5; i++) {
        t.push_back(0.93 + 0.035 * double(i));
        u_small.push_back(r[i].q[Q_U].value);
        u_large.push_back(r[i + 5].q[Q_U].value);
        d.push_back(u_large[i] - u_small[i]);
        d_err.push_back(std::hypot(r[i].q[Q_U].error, r[i + 5].q[Q_U].error));
    }
    EXPECT_GT(d.front(), 3 * d_err.front());
    EXPECT_LT(d.back(), -3 * d_err.back());

    double x = binder_crossing(t, u_small, u_large);
    ASSERT_TRUE(std::isfinite(x));
    // The crossing's error from the errors of the difference on either side of it.
    size_t i = 0;
    while (t[i + 1] < x)
        i++;
    double slope = (d[i + 1] - d[i]) / (t[i + 1] - t[i]);
    double x_err = std::max(d_err[i], d_err[i + 1]) / std::fabs(slope);
    double tc = onsager_tc() / TC_UNIT;
    EXPECT_LE(std::fabs(x - tc), SIGMAS * x_err) << "crossing at " << x << " +- " << x_err;
    EXPECT_LT(x_err, 0.03);
    std::printf("Binder crossing of 12x12 and 24x24: T = %.4f +- %.4f Tc\n", x, x_err);
}

// At Tc, where Metropolis needs hours, the cluster update on 24 x 24 and 32 x 32, ferro
// and antiferro, agrees with the finite lattice's exact E and C (Kaufman) within a few of
// its own errors, and its rows are not flagged.
TEST(SweepPhysics, PHYSICS(WolffAgreesWithTheFiniteLatticeAtTc))
{
    for (bool antiferro : {false, true}) {
        SweepOptions o;
        o.wolff = true;
        o.antiferro = antiferro;
        o.sizes = {{24, 24}, {32, 32}};
        o.t_from = 0.96, o.t_to = 1.04, o.t_step = 0.04;
        o.equilibrate = 500;
        o.steps = 20000;
        std::vector<SweepPoint> points = sweep_points(o, 4242);
        std::vector<PointResult> results = sweep(o, 4242);
        SCOPED_TRACE(antiferro ? "antiferro" : "ferro");
        for (const PointResult& r : results) {
            const SweepPoint& p = points[size_t(r.index)];
            FiniteExact x = kaufman(p.lx, p.ly, absolute_temperature(p.t));
            std::string where = std::to_string(p.lx) + "x" + std::to_string(p.ly);
            expect_within_errors(r, Q_E, x.e, ("E " + where).c_str(), p.t);
            expect_within_errors(r, Q_C, x.c, ("C " + where).c_str(), p.t);
            EXPECT_EQ(r.flags & (FLAG_SHORT_RUN | FLAG_SHORT_EQUILIBRATION), 0) << where;
        }
    }
}

// The window's run of the antiferromagnet measured by its staggered magnetisation: <|M|>
// and Chi within a few errors of the ferromagnet's by enumeration, periodic 4 x 4 and the
// open 3 x 3 (odd sides: the sublattices differ in size there, and still map).
TEST(SweepPhysics, PHYSICS(MetropolisAntiferroHasTheFerroMagnetsStaggered))
{
    struct Lattice {
        int lx, ly;
        bool rigid;
    } cases[] = {{4, 4, false}, {3, 3, true}};
    for (const Lattice& l : cases) {
        SweepOptions o;
        o.sizes = {{l.lx, l.ly}};
        o.antiferro = true;
        o.rigid = l.rigid;
        o.t_from = 0.8, o.t_to = 1.3, o.t_step = 0.25;
        o.equilibrate = 1000;
        o.steps = 40000;
        std::vector<SweepPoint> points = sweep_points(o, 77);
        std::vector<PointResult> results = sweep(o, 77);
        std::vector<int64_t> joint = bond_spin_histogram(l.lx, l.ly, l.rigid);
        std::string where = std::to_string(l.lx) + "x" + std::to_string(l.ly);
        for (const PointResult& r : results) {
            double t = points[size_t(r.index)].t;
            EnumeratedM want = enumerated_m(joint, l.lx * l.ly, absolute_temperature(float(t)));
            expect_within_errors(r, Q_ABS_M, want.abs_m, ("<|M_stag|> " + where).c_str(), t);
            expect_within_errors(r, Q_CHI, want.chi, ("Chi_stag " + where).c_str(), t);
        }
    }
}

} // namespace
