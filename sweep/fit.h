// Weighted linear least squares: polynomials and fits on any basis, for the summary.
#pragma once

#include <vector>

// The coefficients c of y ~ sum_k c_k basis[i][k] with weights w (points of weight 0 or a
// y that is not finite left out); false when the fit is singular or has too few points.
bool fit_basis(const std::vector<std::vector<double>>& basis, const std::vector<double>& y,
               const std::vector<double>& w, std::vector<double>* c);
// The least-squares polynomial of the given degree through (x, y) with weights w, its
// coefficients from the constant up; false when the fit is singular.
bool fit_polynomial(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& w, int degree, std::vector<double>* c);
// The polynomial of coefficients c (constant first) at x.
double poly(const std::vector<double>& c, double x);
