// The finite-size analysis of a sweep: the Binder crossings of each pair of sizes, Chi's
// peak for each size, each judged against the grid; gamma/nu, Tc and U* fitted over the
// sizes with statistical and systematic errors; and the advice on the flagged points.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "sweep/csv.h"
#include "sweep/fit.h"

// Whether the grid is fine enough where an estimate was read: the next order's
// interpolation of the same points set against the estimate's.
struct GridCheck {
    bool coarse = false;  // they differ by more than GRID_ERRORS of the difference's errors
                          // and by more than the estimate's own error
    double step = NAN;    // the grid's step there
    double errors = NAN;  // when coarse: the worst of the measures, in errors
    double needed = NAN;  // when coarse: a step that would do
};
constexpr double GRID_ERRORS = 4;

struct Crossing {
    int small, large;  // places in Table::o.sizes
    double t, t_err;   // units of TC_UNIT
    double u, u_err;
    GridCheck grid;
};

struct Peak {
    int size;          // place in Table::o.sizes
    double t, t_err;   // units of TC_UNIT
    double chi, chi_err;
    GridCheck grid;
};

// Another fit's value of an extrapolated quantity, one that drops the smallest sizes or
// takes another correction.
struct Variant {
    std::string what;
    double value;
};

// A value fitted over the sizes: its statistical error from the bootstrap, its systematic
// error the largest distance of the variants' values from it.
struct Extrapolation {
    double value = NAN, error = NAN, systematic = NAN;
    int from = 0;        // the number of peaks or crossings fitted
    bool sound = false;  // false when the grid is too coarse for one of them
    std::vector<Variant> variants;
};

struct Summary {
    std::vector<Crossing> crossings;
    std::vector<Peak> peaks;
    Extrapolation gamma_nu;  // the slope of ln Chi_max against ln L, three peaks or more
    Extrapolation tc, u_star;  // the crossings at L -> infinity, two crossings or more
};

// Bootstrap samples, drawn from every value's error by a generator of fixed seed, so that
// the summary of the same table is always the same.
constexpr int BOOTSTRAP = 400;

Summary analyse_sizes(const Table& t);
// The summary as lines for standard error (none for a single size).
std::string summary_text(const Table& t);
// The same lines, for the picture's legend.
std::vector<std::string> summary_lines(const Table& t, const Summary& s);
// One line a kind of flag that some points carry, with what to do about it.
std::string flag_advice(const std::vector<PointResult>& results);
