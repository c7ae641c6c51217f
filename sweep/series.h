// The measured steps of a point kept for the autocorrelation analysis: the per-step
// values of the means' ingredients, merged in pairs once the store is full.
#pragma once

#include <cstdint>
#include <vector>

enum Primary {
    P_M,      // M
    P_ABS_M,  // |M|
    P_M2,     // M^2
    P_M4,     // M^4
    P_E,      // E - e0, about the first sample, against cancellation
    P_E2,     // (E - e0)^2
    P_COUNT
};

// Past this many samples two neighbours are merged into one (their mean), so that a run
// of any length is kept in bounded memory; the mean and its error stay right, and an
// autocorrelation time shorter than a merged sample reads as one sample's.
constexpr int64_t SERIES_KEPT = int64_t(1) << 19;

struct Series {
    double e0;
    int64_t steps;       // measured
    int64_t per_sample;  // steps merged into each kept sample
    int64_t in_partial;  // steps in the sample being filled
    double partial[P_COUNT];
    std::vector<double> x[P_COUNT];
    // Crossings between the two signs of M: M beyond band on one side after it was beyond
    // it on the other, so that the jitter of a passage through 0 counts once.
    double band;
    int side;  // -1, +1, or 0 before M first left the band
    int64_t crossings;
};

// band: the |M| a crossing must reach.
void series_start(Series* s, double band);
// One measured step: the mean spin and the energy per spin.
void series_add(Series* s, double m, double e);
// The number of kept samples, the partial last one left out.
int64_t series_length(const Series& s);
