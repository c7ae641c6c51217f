// The quantities of the table as functions of the means of the series' primaries.
#pragma once

#include "sweep/series.h"

enum Quantity {
    Q_M,           // <M>
    Q_ABS_M,       // <|M|>
    Q_E,           // energy per spin, each pair of neighbours once
    Q_CHI_WINDOW,  // <M^2> - <|M|>^2, the window's Chi
    Q_CHI,         // N (<M^2> - <|M|>^2) / T
    Q_C,           // N (<E^2> - <E>^2) / T^2
    Q_U,           // Binder cumulant 1 - <M^4> / (3 <M^2>^2)
    Q_COUNT
};

struct Estimate {
    double value, error;
    double tau;  // integrated autocorrelation time, in steps
};

// The point's constants the quantities need: cells N, T in units of J / k, and e0, the
// energy the primaries P_E and P_E2 are taken about.
struct QuantityScale {
    double cells, t_abs, e0;
};

// All quantities from the primaries' means.
void quantity_values(const double mean[P_COUNT], const QuantityScale& k, double out[Q_COUNT]);
// The derivative of quantity q by each primary's mean, at `mean`.
void quantity_gradient(Quantity q, const double mean[P_COUNT], const QuantityScale& k,
                       double grad[P_COUNT]);
