// Known answers for the software x87 format: every operation against the processor's own.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/x87.h"

static_assert(LDBL_MANT_DIG == 64, "these known answers come from the x87 itself");

namespace {

// The processor's 80-bit value as X87 (the two agree on finite values in range).
X87 from_native(long double v)
{
    unsigned char b[16] = {};
    std::memcpy(b, &v, 10);
    X87 r;
    std::memcpy(&r.m, b, 8);
    uint16_t se;
    std::memcpy(&se, b + 8, 2);
    r.neg = se >> 15;
    r.e = int32_t(se & 0x7FFF) - 16383 - 63;
    if (r.m == 0)
        r.e = 0;
    return r;
}

long double to_native(const X87& x)
{
    return std::ldexp((long double)x.m, x.e) * (x.neg ? -1.0L : 1.0L);
}

bool same(const X87& a, const X87& b)
{
    return a.m == b.m && a.neg == b.neg && (a.m == 0 || a.e == b.e);
}

template <typename F>
bool same_bits(F a, F b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

uint64_t state = 0x243F6A8885A308D3ULL;
uint64_t random_word()
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// An operand: random significands, short ones (exact sums and ties), all ones, powers of
// two, signs and zeros, over exponents spread around 1 and near the double's edges.
X87 operand()
{
    uint64_t k = random_word();
    X87 x;
    switch (k % 8) {
    case 0: x.m = uint64_t(1) << 63; break;
    case 1: x.m = ~uint64_t(0); break;
    case 2: x.m = (random_word() | uint64_t(1) << 63) & ~((uint64_t(1) << (random_word() % 64)) - 1); break;
    case 3: x.m = (uint64_t(1) << 63) | (random_word() % 8); break;
    default: x.m = random_word() | uint64_t(1) << 63; break;
    }
    int32_t spread = (k >> 8) % 4 == 0 ? 2200 : ((k >> 8) % 4 == 1 ? 140 : 8);
    x.e = int32_t((k >> 16) % uint64_t(2 * spread + 1)) - spread - 63;
    x.neg = (k >> 40) & 1;
    if ((k >> 41) % 64 == 0)
        x = X87::zero(x.neg);
    return x;
}

// The second operand: unrelated, or close to the first (cancellation, equal exponents).
X87 partner(const X87& a)
{
    uint64_t k = random_word();
    if (k % 3 != 0 || a.m == 0)
        return operand();
    X87 b = a;
    b.e += int32_t((k >> 8) % 5) - 2;
    b.m += (k >> 16) % 5 - 2;
    b.m |= uint64_t(1) << 63;
    b.neg = (k >> 24) & 1;
    return b;
}

}  // namespace

TEST(X87, ConversionsToTheFormatAreExact)
{
    const std::vector<double> dv = {0.0, -0.0, 1.0, -2.5, 0.1, 1e308, DBL_MAX, DBL_MIN,
                                    4.9406564584124654e-324, -2.2250738585072009e-308};
    for (double d : dv)
        EXPECT_TRUE(same(X87(d), from_native((long double)d))) << d;
    const std::vector<float> fv = {0.0f, -0.0f, 0.6f, -9.0f, FLT_MIN, FLT_MAX, 1e-45f};
    for (float f : fv)
        EXPECT_TRUE(same(X87(f), from_native((long double)f))) << f;
    const std::vector<int64_t> iv = {0, 1, -1, 129600, -129600, INT64_MAX, INT64_MIN, 4294967290};
    for (int64_t i : iv)
        EXPECT_TRUE(same(X87(i), from_native((long double)i))) << i;
    EXPECT_TRUE(same(X87(uint64_t(~0ull)), from_native((long double)~0ull)));
    for (int i = 0; i < 100000; i++) {
        uint64_t b = random_word();
        double d;
        std::memcpy(&d, &b, 8);
        if (std::isfinite(d)) {
            ASSERT_TRUE(same(X87(d), from_native((long double)d))) << d;
        }
        float f;
        uint32_t bf = uint32_t(b);
        std::memcpy(&f, &bf, 4);
        if (std::isfinite(f)) {
            ASSERT_TRUE(same(X87(f), from_native((long double)f))) << f;
        }
    }
}

// Every operation and every conversion out, on many operands, as the x87 does them.
TEST(X87, ArithmeticAndRoundingAgreeWithTheX87)
{
    for (int i = 0; i < 2000000; i++) {
        const X87 a = operand(), b = partner(a);
        const long double na = to_native(a), nb = to_native(b);
        ASSERT_TRUE(same(from_native(na), a));
        ASSERT_TRUE(same(a + b, from_native(na + nb))) << (double)na << " + " << (double)nb;
        ASSERT_TRUE(same(a - b, from_native(na - nb))) << (double)na << " - " << (double)nb;
        ASSERT_TRUE(same(a * b, from_native(na * nb))) << (double)na << " * " << (double)nb;
        if (b.m != 0) {
            ASSERT_TRUE(same(a / b, from_native(na / nb))) << (double)na << " / " << (double)nb;
        }
        ASSERT_TRUE(same_bits(double(a), double(na))) << (double)na;
        ASSERT_TRUE(same_bits(float(a), float(na))) << (double)na;
        ASSERT_EQ(a < b, na < nb);
        ASSERT_EQ(a == b, na == nb);
        ASSERT_EQ(a > b, na > nb);
        ASSERT_EQ(a <= b, na <= nb);
        if (std::fabs(na) < 9e18L) {
            ASSERT_EQ(int64_t(a), int64_t(na)) << (double)na;
        }
        if (std::fabs(na) < 32768.0L) {
            ASSERT_EQ(int16_t(a), int16_t(na)) << (double)na;
        }
    }
}

// The rounding to double and float right at the ties and at the denormals' edges.
TEST(X87, NarrowingTiesDenormalsAndOverflow)
{
    for (int32_t top = -1160; top <= 1030; top++) {
        for (uint64_t low : {0x0ull, 0x3FFull, 0x400ull, 0x401ull, 0x7FFull, 0xBFFull, 0xC00ull,
                             0xFFFFFFFFFFull, 0x8000000000ull, 0x7FFFFFFFFFull}) {
            for (uint64_t body : {uint64_t(1) << 63, ~uint64_t(0) << 11, random_word() | uint64_t(1) << 63}) {
                X87 x;
                x.m = body | low;
                x.e = top - 63;
                x.neg = low & 1;
                const long double n = to_native(x);
                ASSERT_TRUE(same_bits(double(x), double(n))) << top << " " << low;
                ASSERT_TRUE(same_bits(float(x), float(n))) << top << " " << low;
            }
        }
    }
}

// The program's own expressions on its own values: the uniform numbers of gen, the
// factors of the run and the increments of a flip.
TEST(X87, TheProgramsExpressions)
{
    for (uint32_t x = 0; x < 4294967290u; x += 997) {
        const double a = double(X87(x) / X87(4294967290ull));
        const double n = double((long double)x / 4294967290.0L);
        ASSERT_TRUE(same_bits(a, n)) << x;
    }
    for (int c = 1; c <= 360 * 360; c += 7) {
        for (int s = -1; s <= 1; s += 2) {
            const X87 d = X87(2 * s) / X87(double(c));
            const long double nd = (long double)(2 * s) / (long double)c;
            ASSERT_TRUE(same(d, from_native(nd)));
            const float m = float(random_word() % 20001) / 10000.0f - 1.0f;
            ASSERT_TRUE(same_bits(float(X87(m) + d), float((long double)m + nd)));
            const double e = double(int64_t(random_word() % 100000) - 50000) / 9973.0;
            ASSERT_TRUE(same_bits(double(X87(e) + d), double((long double)e + nd)));
        }
    }
}
