// Known answers for exact_exp: e^x rounded once, whatever the library's exp gives.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/exp.h"

namespace {

// e^x to 80 digits, rounded to the nearest double (worked out with Python's decimal
// module); the first six are arguments on which glibc's exp with FMA misses by one bit.
const double known[][2] = {
    {-0x1.3274597d99fa8p+7, 0x1.eb1461d8937b2p-222},
    {0x1.d7d23d17423dcp+7, 0x1.45a0ff9c33cb5p+340},
    {0x1.0328460d8d632p+8, 0x1.d8c3ca199d2efp+373},
    {0x1.cb117cf94104cp+7, 0x1.1b9d69120a988p+331},
    {-0x1.1ccadcef8341ap+9, 0x1.3322f51c68635p-822},
    {0x1.8699db915a2b0p+6, 0x1.d6fbdddb51182p+140},
    {0x0.0p+0, 0x1.0000000000000p+0},
    {0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},
    {-0x1.79ca10c924223p-67, 0x1.0000000000000p+0},
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},
    {-0x1.0000000000000p-1, 0x1.368b2fc6f960ap-1},
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},
    {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},
    {0x1.5e00000000000p+9, 0x1.d945df4f8ec8ep+1009},
    {-0x1.5e00000000000p+9, 0x1.14f2b0fb9307fp-1010},
    {0x1.62e42fefa39efp-1, 0x1.0000000000000p+1},
    {-0x1.ed44ac963f43cp+7, 0x1.22742b8716ed8p-356},
    {-0x1.e8cfa7f3e7e86p+8, 0x1.bc0c083bb704ep-706},
    {0x1.a69dd48ce676cp+7, 0x1.ce85f33ad47e9p+304},
    {-0x1.2b4b6adca374cp+9, 0x1.561d137b2cc84p-864},
    {0x1.91e0e1fbc8350p+5, 0x1.63735f0564b4bp+72},
    {-0x1.78122f320631ep+7, 0x1.a64a737a7c4dap-272},
    {-0x1.356697b9e6a11p+9, 0x1.3228b01887fe0p-893},
    {0x1.4d1eefd24f500p+3, 0x1.034d7f617aefap+15},
    {-0x1.43c0c72b7ac83p+9, 0x1.cc3950ce154c2p-935},
    {-0x1.73958c43478d0p+6, 0x1.f8b85621e47dbp-135},
    {-0x1.2d19e878f1262p+9, 0x1.2734812c54e8ep-869},
    {-0x1.1e803a5ec88aap+9, 0x1.4280ef199758ap-827},
    {-0x1.a6b14a5a9f668p+6, 0x1.75bd7cea6074fp-153},
    {0x1.c997cd2df4534p+8, 0x1.1f708ad77ca9ap+660},
    {-0x1.0756b04599207p+9, 0x1.1f15e71133b67p-760},
    {-0x1.837727b3a3f5ap+8, 0x1.00fb1d5826348p-559},
    {0x1.04fbb5953f48cp-2, 0x1.4a50660776023p+0},
    {0x1.ca743687eb186p-1, 0x1.3963d1719ec9bp+1},
    {0x1.3bd04d2bcc158p-3, 0x1.2aaee37d6d17fp+0},
    {-0x1.a7325fe69c3b0p-3, 0x1.a06a952ef0202p-1},
    {0x1.e7af6b1c4c68cp-1, 0x1.4bcd7ce056065p+1},
    {-0x1.d04ca138bf348p-1, 0x1.9d7dd89a3a2ddp-2},
};

}  // namespace

TEST(ExactExp, KnownAnswers)
{
    for (const auto& k : known)
        EXPECT_EQ(exact_exp(k[0]), k[1]) << std::hexfloat << k[0];
}

// Against the x87's expl, 64 bits good to about one of its last bits: where that value
// lies clearly away from half-way between two doubles, its rounding is the right answer.
TEST(ExactExp, AgreesWithExtendedPrecisionAwayFromTies)
{
    uint64_t s = 0x853C49E6748FEA9BULL;
    int checked = 0;
    for (int i = 0; i < 300000; i++) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        const double x = double(s >> 11) * 0x1p-53 * 1400.0 - 700.0;
        const long double y = expl((long double)x);
        const double d = double(y);
        const long double ulp = (long double)std::nextafter(d, INFINITY) - d;
        const long double off = std::fabs(y - d) / ulp; // 0 .. 0.5 from the nearest double
        if (off > 0.4999L)
            continue;
        checked++;
        ASSERT_EQ(exact_exp(x), d) << std::hexfloat << x;
    }
    EXPECT_GT(checked, 299000);
}
