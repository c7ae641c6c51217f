// Means and their statistical errors by blocking: the measured steps cut into consecutive
// blocks, every quantity's error the jackknife error over those blocks.
#pragma once

#include <cstdint>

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

// At most this many blocks; fewer (one step each) when fewer steps are measured.
constexpr int BLOCKS = 32;

struct BlockSums {
    double n, m, abs_m, m2, m4, e, e2;  // e about the first sample, against cancellation
};

struct Blocking {
    int64_t steps;  // to be measured in all
    int64_t seen;
    int blocks;
    double e0;
    BlockSums sum[BLOCKS];
};

struct Estimate {
    double value, error;
};

void blocking_start(Blocking* b, int64_t steps);
// One measured step: the mean spin and the energy per spin.
void blocking_add(Blocking* b, double m, double e);
// cells N and the temperature T in units of J / k.
void blocking_estimates(const Blocking& b, double cells, double t_abs, Estimate out[Q_COUNT]);
