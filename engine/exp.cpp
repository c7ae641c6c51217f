// e^x in double-double arithmetic, rounded once: plain double operations only, so that
// every IEEE processor gives the same bits (the build never contracts them into FMA).
#include "engine/exp.h"

#include <cmath>

namespace {

// A value hi + lo with |lo| at most half an ulp of hi.
struct Dd {
    double hi, lo;
};

Dd two_sum(double a, double b)
{
    double s = a + b;
    double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Dd fast_two_sum(double a, double b) // |a| >= |b|
{
    double s = a + b;
    return {s, b - (s - a)};
}

// Dekker's split: a = hi + lo with each half of 26 bits, so their products are exact.
void split(double a, double& hi, double& lo)
{
    double t = 134217729.0 * a; // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

Dd two_prod(double a, double b)
{
    double p = a * b, ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Dd add(Dd a, Dd b)
{
    Dd s = two_sum(a.hi, b.hi);
    Dd t = two_sum(a.lo, b.lo);
    s.lo += t.hi;
    s = fast_two_sum(s.hi, s.lo);
    s.lo += t.lo;
    return fast_two_sum(s.hi, s.lo);
}

Dd mul(Dd a, Dd b)
{
    Dd p = two_prod(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return fast_two_sum(p.hi, p.lo);
}

// ln 2 to about 160 bits, in three parts.
const double LN2_1 = 0x1.62e42fefa39efp-1, LN2_2 = 0x1.abc9e3b39803fp-56,
             LN2_3 = 0x1.7b57a079a1934p-111;

}  // namespace

// e^x = 2^k e^r with |r| <= ln2 / 2, e^r = (e^(r / 256))^256, and e^(r / 256) from its
// Taylor series, where 12 terms leave less than 2^-120.
double exact_exp(double x)
{
    if (!(std::fabs(x) <= 700.0))
        return std::exp(x);
    const double k = std::nearbyint(x * 1.4426950408889634);
    // x - k ln2: k has at most 11 bits, so each product is exact in double-double.
    Dd r = add(Dd{x, 0.0}, two_prod(-k, LN2_1));
    r = add(r, two_prod(-k, LN2_2));
    r = add(r, Dd{-k * LN2_3, 0.0});
    const Dd s = {std::ldexp(r.hi, -8), std::ldexp(r.lo, -8)};
    // Horner: 1 + s (1 + s/2 (1 + s/3 (...))).
    Dd t = {1.0, 0.0};
    for (int n = 12; n >= 1; n--) {
        Dd q = mul(t, s);
        // q / n as q * (1 / n) in double-double: 1 / n to full precision.
        const double inv = 1.0 / n;
        const Dd p = two_prod(inv, double(n));
        const Dd inv_dd = {inv, ((1.0 - p.hi) - p.lo) / n};
        t = add(Dd{1.0, 0.0}, mul(q, inv_dd));
    }
    for (int i = 0; i < 8; i++)
        t = mul(t, t);
    return std::ldexp(t.hi + t.lo, int(k));
}
