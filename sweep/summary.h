// The finite-size analysis of a sweep: the Binder crossings of each pair of sizes, Chi's
// peak for each size and gamma/nu from three or more sizes, each with a bootstrap error;
// and the advice on the flagged points.
#pragma once

#include <string>
#include <vector>

#include "sweep/csv.h"

struct Crossing {
    int small, large;  // places in Table::o.sizes
    double t, t_err;   // units of Tc
    double u, u_err;
};

struct Peak {
    int size;          // place in Table::o.sizes
    double t, t_err;   // units of Tc
    double chi, chi_err;
};

struct Scaling {
    double gamma_nu, error;  // NaN with fewer than three peaks
};

struct Summary {
    std::vector<Crossing> crossings;
    std::vector<Peak> peaks;
    Scaling scaling;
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

// The least-squares polynomial of the given degree through (x, y) with weights w, its
// coefficients from the constant up; false when the fit is singular.
bool fit_polynomial(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& w, int degree, std::vector<double>* c);
