// The Wolff update against the enumeration of small lattices, ferro and antiferro,
// periodic and rigid; its refusals; and its seeds, all 64 bits of them.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/cluster.h"
#include "sweep/point.h"
#include "tests/sweep/sweep_support.h"

namespace {

struct Lattice {
    int lx, ly;
    bool antiferro, rigid;
};

// A point within four of its errors of the enumeration, E and C, <|M|> and Chi, at three
// temperatures around Tc, in units of Tc. The antiferromagnet's M is its staggered one,
// the ferromagnet's M on the sublattice mapping: a wrong sublattice leaves E and C exact
// and shows in M alone.
TEST(SweepCluster, WolffAgreesWithEnumeration)
{
    const Lattice cases[] = {
        {4, 4, false, false}, {4, 4, true, false}, {4, 3, false, true}, {3, 3, true, true},
        {2, 6, false, false},
    };
    for (const Lattice& l : cases) {
        std::vector<int64_t> joint = bond_spin_histogram(l.lx, l.ly, l.rigid);
        std::vector<int64_t> count = bond_histogram(l.lx, l.ly, l.rigid);
        for (float t : {0.8f, 1.0f, 1.3f}) {
            SweepOptions o;
            o.wolff = true;
            o.antiferro = l.antiferro, o.rigid = l.rigid;
            o.equilibrate = 200;
            o.steps = 40000;
            SweepPoint p = {0, l.lx, l.ly, t, 1000 + int64_t(t * 10)};
            PointResult r;
            std::string error;
            ASSERT_TRUE(run_point(o, p, 0, &r, &error)) << error;
            r = combine_replicas(o, p, {r});
            Enumerated want = enumerated(count, l.lx * l.ly, absolute_temperature(t));
            EnumeratedM want_m = enumerated_m(joint, l.lx * l.ly, absolute_temperature(t));
            SCOPED_TRACE(std::to_string(l.lx) + "x" + std::to_string(l.ly) +
                         (l.antiferro ? " antiferro" : " ferro") +
                         (l.rigid ? " rigid" : " periodic") + " T = " + std::to_string(t));
            EXPECT_LE(std::fabs(r.q[Q_E].value - want.e), 4 * r.q[Q_E].error)
                << r.q[Q_E].value << " +- " << r.q[Q_E].error << ", exact " << want.e;
            EXPECT_LE(std::fabs(r.q[Q_C].value - want.c), 4 * r.q[Q_C].error)
                << r.q[Q_C].value << " +- " << r.q[Q_C].error << ", exact " << want.c;
            EXPECT_LE(std::fabs(r.q[Q_ABS_M].value - want_m.abs_m), 4 * r.q[Q_ABS_M].error)
                << r.q[Q_ABS_M].value << " +- " << r.q[Q_ABS_M].error << ", exact "
                << want_m.abs_m;
            EXPECT_LE(std::fabs(r.q[Q_CHI].value - want_m.chi), 4 * r.q[Q_CHI].error)
                << r.q[Q_CHI].value << " +- " << r.q[Q_CHI].error << ", exact " << want_m.chi;
            EXPECT_EQ(r.flags & FLAG_SHORT_RUN, 0);
        }
    }
}

TEST(SweepCluster, RefusesWhatItCannotRun)
{
    EXPECT_NE(cluster_refusal(16, 16, false, false, 0.5), "");
    EXPECT_NE(cluster_refusal(15, 16, true, false, 0.0), "");
    EXPECT_NE(cluster_refusal(16, 3, true, false, 0.0), "");
    EXPECT_EQ(cluster_refusal(15, 16, true, true, 0.0), "") << "an open edge has two sublattices";
    EXPECT_EQ(cluster_refusal(15, 17, false, false, 0.0), "");
    EXPECT_EQ(cluster_refusal(16, 4, true, false, 0.0), "");
}

// Clocks 5 and 5 + 2^16, and 5 + 2^32, are different runs; the same clock is the same run.
TEST(SweepCluster, EverySeedBitCounts)
{
    SweepOptions o;
    o.wolff = true;
    o.equilibrate = 10;
    o.steps = 50;
    auto run = [&](int64_t clock) {
        PointResult r;
        std::string error;
        EXPECT_TRUE(run_point(o, {0, 12, 12, 1.0f, clock}, 0, &r, &error));
        return r.q[Q_E].value;
    };
    double e = run(5);
    EXPECT_EQ(run(5), e);
    EXPECT_NE(run(5 + 65536), e);
    EXPECT_NE(run(5 + (int64_t(1) << 32)), e);
    EXPECT_NE(run(int64_t(5) - (int64_t(1) << 62)), e);
}

} // namespace
