// The crossing of two sizes' Binder cumulants, the finite-size estimate of Tc.
#include "sweep/binder.h"

#include <cmath>

double binder_crossing(const std::vector<double>& t, const std::vector<double>& u_small,
                       const std::vector<double>& u_large)
{
    for (size_t i = 0; i + 1 < t.size(); i++) {
        double d0 = u_large[i] - u_small[i], d1 = u_large[i + 1] - u_small[i + 1];
        if (!std::isfinite(d0) || !std::isfinite(d1))
            continue;
        if (d0 == 0)
            return t[i];
        if ((d0 > 0) != (d1 > 0) || d1 == 0)
            return t[i] + (t[i + 1] - t[i]) * d0 / (d0 - d1);
    }
    return NAN;
}
