// Where the Binder cumulants of two lattice sizes cross.
#pragma once

#include <vector>

// t rising, u_small and u_large the cumulants of the two sizes at those temperatures:
// the first T at which u_large - u_small changes sign, by linear interpolation between
// the two temperatures around it; NaN when it never does.
double binder_crossing(const std::vector<double>& t, const std::vector<double>& u_small,
                       const std::vector<double>& u_large);
