// Kaufman's four products, each held as its logarithm with its first two derivatives by
// K = 1 / T, and summed in proportion to their share of Z.
#include "sweep/finite.h"

#include <cmath>

namespace {

// ln |Z_i|, its sign, and Z_i' / Z_i and Z_i'' / Z_i by K. The second is summed as the
// factors' own f'' / f and the products of two factors' f' / f: near Tc the factor of
// gamma_0 has f' / f of about 1 / gamma_0, whose square would cancel against f'' / f.
struct LogTerm {
    double log, d, dd;
    int sign;
};

// gamma_l of Kaufman's transfer matrix (cosh gamma_l = cosh 2K coth 2K - cos(l pi / n),
// gamma_0 = 2K + ln tanh K, which changes sign at Tc), with its derivatives by K.
void gamma_of(int l, int n, double k, double* g, double* g1, double* g2)
{
    double s2 = std::sinh(2 * k), c2 = std::cosh(2 * k);
    if (l == 0) {
        *g = 2 * k + std::log(std::tanh(k));
        *g1 = 2 + 2 / s2;
        *g2 = -4 * c2 / (s2 * s2);
        return;
    }
    double c = c2 * c2 / s2 - std::cos(M_PI * l / n);
    double c1 = 2 * c2 * (1 - 1 / (s2 * s2));
    double cc = 4 * s2 - 4 / s2 + 8 * c2 * c2 / (s2 * s2 * s2);
    *g = std::acosh(c);
    double sh = std::sinh(*g);
    *g1 = c1 / sh;
    *g2 = (cc - c * *g1 * *g1) / sh;
}

// The product over r of 2 cosh (or 2 sinh) of m gamma_{2r + odd} / 2.
LogTerm product(int m, int n, double k, int odd, bool with_sinh)
{
    LogTerm t = {0, 0, 0, 1};
    for (int r = 0; r < n; r++) {
        double g, g1, g2;
        gamma_of(2 * r + odd, n, k, &g, &g1, &g2);
        double x = 0.5 * m * g, x1 = 0.5 * m * g1, x2 = 0.5 * m * g2;
        double ax = std::fabs(x), q = std::exp(-2 * ax);
        double ratio;  // tanh x, or coth x
        if (with_sinh) {
            if (x == 0)
                return {-INFINITY, 0, 0, 0};
            // 1 - e^(-2|x|) by expm1: near Tc, x is near 0 and 1 - q would lose its digits.
            t.log += ax + std::log(-std::expm1(-2 * ax));
            if (x < 0)
                t.sign = -t.sign;
            ratio = 1 / std::tanh(x);
        } else {
            t.log += ax + std::log1p(q);
            ratio = std::tanh(x);
        }
        // f' / f = ratio x', f'' / f = ratio x'' + x'^2, for 2 cosh and 2 sinh alike.
        double d = ratio * x1, dd = ratio * x2 + x1 * x1;
        t.dd += dd + 2 * t.d * d;
        t.d += d;
    }
    return t;
}

} // namespace

// Z = 1/2 (2 sinh 2K)^(N/2) (Z1 + Z2 + Z3 + Z4), n spins a row and m rows.
FiniteExact kaufman(int lx, int ly, double t_abs)
{
    int n = lx, m = ly;
    double k = 1 / t_abs, cells = double(lx) * ly;
    LogTerm terms[4] = {product(m, n, k, 1, false), product(m, n, k, 1, true),
                        product(m, n, k, 0, false), product(m, n, k, 0, true)};
    double top = terms[0].log;
    for (const LogTerm& t : terms)
        if (t.sign != 0 && t.log > top)
            top = t.log;
    double z = 0, z1 = 0, z2 = 0;  // sum of Z_i, and of Z_i' and Z_i'' (all over e^top)
    for (const LogTerm& t : terms) {
        if (t.sign == 0)
            continue;
        double w = t.sign * std::exp(t.log - top);
        z += w;
        z1 += w * t.d;
        z2 += w * t.dd;
    }
    double s2 = std::sinh(2 * k);
    double d = 0.5 * cells * 2 * std::cosh(2 * k) / s2 + z1 / z;
    double dd = -cells * 2 / (s2 * s2) + z2 / z - (z1 / z) * (z1 / z);
    return {-d / cells, k * k * dd / cells};
}
