// The table's quantities and their derivatives, which carry the primaries' errors and
// autocorrelations over to them.
#include "sweep/quantities.h"

#include <cmath>

// Turns the primaries' means into the table's values, and gives each value's partial derivatives
// at the same means. The two functions hold the same formulas twice, so a change to one needs the
// matching change in the other.
void quantity_values(const double a[P_COUNT], const QuantityScale& k, double out[Q_COUNT])
{
    double chi_w = a[P_M2] - a[P_ABS_M] * a[P_ABS_M];
    out[Q_M] = a[P_M];
    out[Q_ABS_M] = a[P_ABS_M];
    out[Q_E] = k.e0 + a[P_E];
    out[Q_CHI_WINDOW] = chi_w;
    out[Q_CHI] = k.cells * chi_w / k.t_abs;
    // A variance does not depend on the origin, so e0 is added back only for Q_E.
    out[Q_C] = k.cells * (a[P_E2] - a[P_E] * a[P_E]) / (k.t_abs * k.t_abs);
    // With both means 1 this is 1 - 1/3 = 2/3; a zero <M^2> would divide by zero.
    out[Q_U] = a[P_M2] > 0 ? 1.0 - a[P_M4] / (3.0 * a[P_M2] * a[P_M2]) : NAN;
}

void quantity_gradient(Quantity q, const double a[P_COUNT], const QuantityScale& k,
                       double g[P_COUNT])
{
    for (int p = 0; p < P_COUNT; p++)
        g[p] = 0;
    switch (q) {
    case Q_M:
        g[P_M] = 1;
        break;
    case Q_ABS_M:
        g[P_ABS_M] = 1;
        break;
    case Q_E:
        g[P_E] = 1;
        break;
    case Q_CHI_WINDOW:
    case Q_CHI: {
        double f = q == Q_CHI ? k.cells / k.t_abs : 1.0;
        g[P_M2] = f;
        g[P_ABS_M] = -2.0 * a[P_ABS_M] * f;
        break;
    }
    case Q_C: {
        double f = k.cells / (k.t_abs * k.t_abs);
        g[P_E2] = f;
        g[P_E] = -2.0 * a[P_E] * f;
        break;
    }
    case Q_U:
        // Otherwise the gradient stays zero, beside a value of NAN.
        if (a[P_M2] > 0) {
            g[P_M4] = -1.0 / (3.0 * a[P_M2] * a[P_M2]);
            g[P_M2] = 2.0 * a[P_M4] / (3.0 * a[P_M2] * a[P_M2] * a[P_M2]);
        }
        break;
    case Q_COUNT:
        break;
    }
}
