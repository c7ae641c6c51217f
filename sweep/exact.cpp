// Onsager's spontaneous magnetisation (Yang's form), energy and specific heat.
#include "sweep/exact.h"

#include <cmath>

double onsager_tc()
{
    return 2.0 / std::log(1.0 + std::sqrt(2.0));
}

double onsager_m(double t)
{
    if (t >= onsager_tc())
        return 0.0;
    double s = std::sinh(2.0 / t);
    return std::pow(1.0 - 1.0 / (s * s * s * s), 0.125);
}

// The elliptic modulus 2 sinh 2b / cosh^2 2b reaches 1 at Tc, where K diverges.
static double modulus(double b)
{
    double c = std::cosh(2.0 * b);
    double k = 2.0 * std::sinh(2.0 * b) / (c * c);
    return k < 1.0 ? k : 1.0;
}

double onsager_e(double t)
{
    double b = 1.0 / t, th = std::tanh(2.0 * b), k = modulus(b);
    if (k >= 1.0)
        return -std::sqrt(2.0);
    return -(1.0 / th) * (1.0 + 2.0 / M_PI * (2.0 * th * th - 1.0) * std::comp_ellint_1(k));
}

double onsager_c(double t)
{
    double b = 1.0 / t, th = std::tanh(2.0 * b), k = modulus(b);
    if (k >= 1.0)
        return INFINITY;
    double f = b / th;
    double k1 = std::comp_ellint_1(k), e1 = std::comp_ellint_2(k);
    return 4.0 / M_PI * f * f *
           (k1 - e1 - (1.0 - th * th) * (M_PI / 2.0 + (2.0 * th * th - 1.0) * k1));
}
