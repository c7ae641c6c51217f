// The finite lattice's exact curves against the enumeration of every configuration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sweep/exact.h"
#include "sweep/finite.h"
#include "tests/sweep/sweep_support.h"

namespace {

// The bond histogram depends on the lattice alone, so it is counted once per size and only
// weighted anew at each temperature.
TEST(FiniteLattice, KaufmanAgainstEnumeration)
{
    // 4x3 and 3x4 have the same exact values, so the pair checks that the result does not depend
    // on which side is called lx.
    struct Size {
        int lx, ly;
    } sizes[] = {{4, 4}, {3, 3}, {4, 3}, {3, 4}, {5, 4}, {2, 6}, {6, 4}, {5, 5}};
    for (const Size& z : sizes) {
        std::vector<int64_t> count = bond_histogram(z.lx, z.ly, false);
        for (double t : {0.3, 1.0, 1.8, 2.0, 2.2691853, 2.4, 3.0, 5.0, 20.0}) {
            Enumerated want = enumerated(count, z.lx * z.ly, t);
            FiniteExact got = kaufman(z.lx, z.ly, t);
            EXPECT_NEAR(got.e, want.e, 1e-12) << z.lx << "x" << z.ly << " T = " << t;
            EXPECT_NEAR(got.c, want.c, 1e-12) << z.lx << "x" << z.ly << " T = " << t;
        }
    }
}

// Large lattices approach the infinite lattice's curves away from Tc.
TEST(FiniteLattice, LargeLatticeNearOnsager)
{
    for (double t : {1.5, 2.0, 2.6, 3.5}) {
        EXPECT_NEAR(kaufman(256, 256, t).e, onsager_e(t), 1e-4) << t;
        EXPECT_NEAR(kaufman(256, 256, t).c, onsager_c(t), 2e-2) << t;
    }
    // The partition function here is at least 2^16384, while a double ends near 2^1024, so a sum
    // formed outright would overflow.
    EXPECT_TRUE(std::isfinite(kaufman(128, 128, 2.269).c));
    EXPECT_GT(kaufman(128, 128, 2.27).c, kaufman(16, 16, 2.27).c);
}

// The cluster update's sides up to 4096: the sums stay finite and exact. Away from Tc the
// corrections are exponentially small in L, so these lattices are the infinite one to the
// digits the doubles keep; at Tc C grows as ln L, by (8 / pi) K_c^2 ln 2 for each doubling
// of L, K_c = ln(1 + sqrt 2) / 2 (Ferdinand and Fisher's leading term).
TEST(FiniteLattice, SidesOfTheClusterUpdate)
{
    for (int l : {1024, 2048, 4096}) {
        for (double t : {1.8, 2.0, 2.6, 3.5}) {
            FiniteExact x = kaufman(l, l, t);
            EXPECT_NEAR(x.e, onsager_e(t), 1e-9) << l << " T = " << t;
            EXPECT_NEAR(x.c, onsager_c(t), 1e-6 * onsager_c(t)) << l << " T = " << t;
        }
        double tc = onsager_tc(), kc = std::log(1 + std::sqrt(2.0)) / 2;
        double step = kaufman(l, l, tc).c - kaufman(l / 2, l / 2, tc).c;
        EXPECT_NEAR(step, 8 / M_PI * kc * kc * std::log(2.0), 1e-3) << l;
    }
}

} // namespace
