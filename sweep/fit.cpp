// Least squares by the normal equations, solved by Gauss-Jordan with partial pivoting.
#include "sweep/fit.h"

#include <cmath>
#include <utility>

// Fits coefficients by accumulating weighted sums over the points into an augmented matrix and
// reducing it to a diagonal. The polynomial fit only builds rows of powers and hands them to the
// general solver; its coefficients, constant first, are in the order the evaluator expects.
bool fit_basis(const std::vector<std::vector<double>>& basis, const std::vector<double>& y,
               const std::vector<double>& w, std::vector<double>* c)
{
    if (basis.empty())
        return false;
    size_t n = basis[0].size();
    std::vector<double> a(n * (n + 1), 0.0);  // the normal equations, augmented
    size_t used = 0;
    for (size_t i = 0; i < basis.size(); i++) {
        // Written as a negation so that a NaN weight is skipped too.
        if (!(w[i] > 0) || !std::isfinite(y[i]))
            continue;
        used++;
        const std::vector<double>& p = basis[i];
        for (size_t r = 0; r < n; r++) {
            for (size_t k = 0; k < n; k++)
                a[r * (n + 1) + k] += w[i] * p[r] * p[k];
            a[r * (n + 1) + n] += w[i] * p[r] * y[i];
        }
    }
    // Fewer points than unknowns cannot determine the coefficients.
    if (used < n)
        return false;
    for (size_t col = 0; col < n; col++) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; r++)
            if (std::fabs(a[r * (n + 1) + col]) > std::fabs(a[pivot * (n + 1) + col]))
                pivot = r;
        if (a[pivot * (n + 1) + col] == 0)
            return false;
        for (size_t k = 0; k <= n; k++)
            std::swap(a[col * (n + 1) + k], a[pivot * (n + 1) + k]);
        // Clears the column above and below the pivot, so no back substitution is needed. Entries
        // left of col are already 0 in the pivot row.
        for (size_t r = 0; r < n; r++) {
            if (r == col)
                continue;
            double f = a[r * (n + 1) + col] / a[col * (n + 1) + col];
            for (size_t k = col; k <= n; k++)
                a[r * (n + 1) + k] -= f * a[col * (n + 1) + k];
        }
    }
    c->assign(n, 0.0);
    for (size_t r = 0; r < n; r++)
        (*c)[r] = a[r * (n + 1) + n] / a[r * (n + 1) + r];
    return true;
}

bool fit_polynomial(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& w, int degree, std::vector<double>* c)
{
    std::vector<std::vector<double>> basis;
    for (double v : x) {
        // For x = 3 and degree 2 the row is 1, 3, 9.
        std::vector<double> p(size_t(degree + 1), 1.0);
        for (size_t k = 1; k < p.size(); k++)
            p[k] = p[k - 1] * v;
        basis.push_back(p);
    }
    return fit_basis(basis, y, w, c);
}

double poly(const std::vector<double>& c, double x)
{
    double v = 0;
    // Horner's rule from the highest power: c = {1, 2, 3} at x = 2 goes 3, 8, 17. An empty c gives
    // 0.
    for (size_t i = c.size(); i-- > 0;)
        v = v * x + c[i];
    return v;
}
