// Fits near the Binder crossings and Chi's peaks, repeated on bootstrap samples of the
// table's values for their errors; each checked against the next order's interpolation.
#include "sweep/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sweep/exact.h"
#include "sweep/rng.h"

namespace {

// One size's points in rising T: values and errors of U and Chi.
struct Curve {
    // The five vectors run in parallel: place i in each of them belongs to the same point.
    std::vector<double> t, u, u_err, chi, chi_err;
};

std::vector<Curve> curves_of(const Table& t)
{
    std::vector<Curve> curves(t.o.sizes.size());
    std::vector<std::vector<std::pair<double, size_t>>> order(t.o.sizes.size());
    for (size_t i = 0; i < t.points.size(); i++)
        for (size_t s = 0; s < t.o.sizes.size(); s++)
            if (t.points[i].lx == t.o.sizes[s].lx && t.points[i].ly == t.o.sizes[s].ly)
                order[s].push_back({double(t.points[i].t), i});
    for (size_t s = 0; s < curves.size(); s++) {
        // Pairs sort by T first and by place in the table for equal T. crossing_of and peak_of
        // take neighbours in a curve to be neighbours in T.
        std::sort(order[s].begin(), order[s].end());
        for (const auto& at : order[s]) {
            const PointResult& r = t.results[at.second];
            curves[s].t.push_back(at.first);
            curves[s].u.push_back(r.q[Q_U].value);
            curves[s].u_err.push_back(r.q[Q_U].error);
            curves[s].chi.push_back(r.q[Q_CHI].value);
            curves[s].chi_err.push_back(r.q[Q_CHI].error);
        }
    }
    return curves;
}

// Inverse variance: an error of 0.5 weighs 4. A missing, infinite or zero error gives 0, which
// makes fit_polynomial skip the point instead of dividing by 0.
double weight(double err)
{
    return std::isfinite(err) && err > 0 ? 1 / (err * err) : 0;
}

// The window of a fit: up to `half` points either side of place i, within the curve.
void window(size_t n, size_t i, size_t half, size_t* from, size_t* to)
{
    *from = i >= half ? i - half : 0;
    *to = std::min(n, i + half + 1);
}

// The interval where U_large - U_small goes from above to below 0: of all the places the
// sign could change, the one that leaves the most significant differences above 0 on its
// left and below on its right. Noise can cross 0 anywhere (far below Tc both cumulants
// are 2/3); the transition is where the weight of evidence turns.
size_t crossing_interval(const std::vector<double>& d, const std::vector<double>& d_err)
{
    // Differences in units of their error, so that precise points count for more. A NaN difference
    // becomes 0 and favours no side; one without a positive error is taken as it is.
    std::vector<double> z(d.size());
    for (size_t i = 0; i < d.size(); i++)
        z[i] = std::isfinite(d[i]) ? d[i] / (d_err[i] > 0 ? d_err[i] : 1) : 0;
    size_t best = 0;
    double best_score = -INFINITY;
    // For z = {3, 1, -2, -4} the scores are 8, 10 and 6 for k = 0, 1 and 2, so the turn lies
    // between places 1 and 2. Ties keep the lowest k, and k + 1 is a valid place whenever d has
    // two or more entries.
    for (size_t k = 0; k + 1 < d.size(); k++) {
        double score = 0;
        for (size_t i = 0; i < d.size(); i++)
            score += i <= k ? z[i] : -z[i];
        if (score > best_score)
            best = k, best_score = score;
    }
    return best;
}

// The root of c0 + c1 x + c2 x^2 in [lo, hi] nearest `near`; NaN when there is none.
double root_in(const std::vector<double>& c, double lo, double hi, double near)
{
    std::vector<double> roots;
    double a = c.size() > 2 ? c[2] : 0, b = c[1], k = c[0];
    // With c2 negligible beside c1 the curve is a line, and dividing by c2 would blow up. When
    // both are 0 this test fails, and the branch below yields 0 / 0, a NaN that the range test
    // drops.
    if (std::fabs(a) < 1e-12 * std::fabs(b)) {
        roots.push_back(-k / b);
    } else {
        double disc = b * b - 4 * a * k;
        if (disc >= 0) {
            // The form that does not lose the small root.
            double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
            // The roots multiply to k / a, so the second is k / q. For x^2 - 3x + 2, disc is 1 and
            // q is 2, which gives the roots 2 and 1.
            roots.push_back(q / a);
            if (q != 0)
                roots.push_back(k / q);
        }
    }
    // NaN marks that nothing is found yet: the first root in range replaces it, and a later one
    // must be nearer.
    double found = NAN;
    for (double r : roots)
        if (r >= lo && r <= hi && (!std::isfinite(found) || std::fabs(r - near) < std::fabs(found - near)))
            found = r;
    return found;
}

// Where the polynomial c crosses 0 in [lo, hi], the crossing nearest `near`: sign changes
// found on a fine sampling, each narrowed by bisection; NaN when there is none.
double root_near(const std::vector<double>& c, double lo, double hi, double near)
{
    const int samples = 400;
    double found = NAN;
    double x0 = lo, v0 = poly(c, lo);
    for (int k = 1; k <= samples; k++) {
        double x1 = lo + (hi - lo) * k / samples, v1 = poly(c, x1);
        if (v0 == 0 || (v0 > 0) != (v1 > 0)) {
            double a = x0, b = x1, va = v0;
            for (int it = 0; it < 60 && va != 0; it++) {
                double m = 0.5 * (a + b), vm = poly(c, m);
                if ((vm > 0) == (va > 0))
                    a = m, va = vm;
                else
                    b = m;
            }
            double r = va == 0 ? a : 0.5 * (a + b);
            if (!std::isfinite(found) || std::fabs(r - near) < std::fabs(found - near))
                found = r;
        }
        x0 = x1, v0 = v1;
    }
    return found;
}

// The highest point of the polynomial c over [lo, hi]: the best of a fine sampling, refined
// by the parabola through it and its two neighbours.
void top_of(const std::vector<double>& c, double lo, double hi, double* x_top, double* y_top)
{
    const int samples = 4000;
    double h = (hi - lo) / samples;
    int best = 0;
    for (int k = 1; k <= samples; k++)
        if (poly(c, lo + h * k) > poly(c, lo + h * best))
            best = k;
    *x_top = lo + h * best;
    if (best > 0 && best < samples) {
        double ym = poly(c, *x_top - h), y0 = poly(c, *x_top), yp = poly(c, *x_top + h);
        double curve = ym - 2 * y0 + yp;
        if (curve < 0)
            *x_top += 0.5 * h * (ym - yp) / curve;
    }
    *y_top = poly(c, *x_top);
}

// A crossing or a peak as read from one set of curves: the estimate, the next order's
// interpolation of the same points (NaN where there are too few), and the grid's step.
struct Reading {
    double t = NAN, value = NAN, t_hi = NAN, value_hi = NAN, step = NAN;
    double misfit = NAN;      // a crossing's: the largest residual of its fits, in errors
    double truncation = NAN;  // a peak's: what its shape leaves out of the parabola's top
};

// The largest residual of the fit c over (x, y), in the errors 1 / sqrt(w).
double misfit_of(const std::vector<double>& c, const std::vector<double>& x,
                 const std::vector<double>& y, const std::vector<double>& w)
{
    double worst = NAN;
    for (size_t i = 0; i < x.size(); i++) {
        double r = std::fabs(y[i] - poly(c, x[i])) * std::sqrt(w[i]);
        if (w[i] > 0 && std::isfinite(r) && !(r <= worst))
            worst = r;
    }
    return worst;
}

// U_large - U_small, each a quadratic (a line with fewer than four points) of the points
// around the interval where the difference turns, set to 0 in the window; the next order
// is the polynomial through the same points. false when there is no such root.
bool crossing_of(const Curve& a, const Curve& b, Reading* found)
{
    std::vector<double> t, ua, ub, d, d_err;
    std::vector<size_t> ia, ib;
    for (size_t j = 0; j < a.t.size(); j++)
        for (size_t k = 0; k < b.t.size(); k++)
            if (a.t[j] == b.t[k]) {
                t.push_back(a.t[j]);
                ua.push_back(a.u[j]);
                ub.push_back(b.u[k]);
                d.push_back(b.u[k] - a.u[j]);
                d_err.push_back(std::hypot(a.u_err[j], b.u_err[k]));
                ia.push_back(j);
                ib.push_back(k);
            }
    if (t.size() < 3)
        return false;
    size_t i = crossing_interval(d, d_err);
    // The difference may be 0 at either end: a crossing on a grid point.
    if (!(d[i] >= 0 && d[i + 1] <= 0 && d[i] > d[i + 1]))
        return false;
    size_t from = i >= 1 ? i - 1 : 0, to = std::min(t.size(), i + 3);
    double mid = 0.5 * (t[i] + t[i + 1]);
    std::vector<double> x, ya, yb, wa, wb;
    for (size_t j = from; j < to; j++) {
        x.push_back(t[j] - mid);
        ya.push_back(ua[j]);
        yb.push_back(ub[j]);
        wa.push_back(weight(a.u_err[ia[j]]));
        wb.push_back(weight(b.u_err[ib[j]]));
    }
    auto fits = [&](int degree, std::vector<double>* ca, std::vector<double>* diff) {
        std::vector<double> cb;
        if (!fit_polynomial(x, ya, wa, degree, ca) || !fit_polynomial(x, yb, wb, degree, &cb))
            return false;
        diff->resize(ca->size());
        for (size_t k = 0; k < diff->size(); k++)
            (*diff)[k] = cb[k] - (*ca)[k];
        return true;
    };
    int degree = x.size() >= 4 ? 2 : 1;
    std::vector<double> ca, diff;
    if (!fits(degree, &ca, &diff))
        return false;
    double r = root_in(diff, x.front(), x.back(), 0.0);
    if (!std::isfinite(r))
        return false;
    found->t = mid + r;
    found->value = poly(ca, r);
    found->step = t[i + 1] - t[i];
    // With a point more than the fit's terms, a fit that misses the points is the grid's
    // doing: the curves bend more between them than a quadratic can follow.
    if (int(x.size()) > degree + 1) {
        std::vector<double> cb;
        if (fit_polynomial(x, yb, wb, degree, &cb))
            found->misfit = std::max(misfit_of(ca, x, ya, wa), misfit_of(cb, x, yb, wb));
    }
    if (int(x.size()) - 1 > degree && fits(int(x.size()) - 1, &ca, &diff)) {
        double rh = root_near(diff, x.front(), x.back(), r);
        if (std::isfinite(rh)) {
            found->t_hi = mid + rh;
            found->value_hi = poly(ca, rh);
        }
    }
    return true;
}

// The parabola through the highest point of Chi and its two neighbours, at its top: a
// peak is often not much wider than the grid, and more points would flatten it. The next
// order is the polynomial through up to five points around the top, at its highest.
bool peak_of(const Curve& c, Reading* found)
{
    size_t n = c.t.size();
    if (n < 3)
        return false;
    size_t top = 0;
    for (size_t i = 0; i < n; i++)
        if (std::isfinite(c.chi[i]) && (!std::isfinite(c.chi[top]) || c.chi[i] > c.chi[top]))
            top = i;
    if (top == 0 || top + 1 == n)
        return false;  // at the edge of the range: no peak inside it
    auto points = [&](size_t from, size_t to, std::vector<double>* x, std::vector<double>* y,
                      std::vector<double>* w) {
        for (size_t i = from; i < to; i++) {
            x->push_back(c.t[i] - c.t[top]);
            y->push_back(c.chi[i]);
            w->push_back(weight(c.chi_err[i]));
        }
    };
    size_t from, to;
    window(n, top, 1, &from, &to);
    std::vector<double> x, y, w, k;
    points(from, to, &x, &y, &w);
    if (!fit_polynomial(x, y, w, 2, &k) || !(k[2] < 0))
        return false;
    double r = -k[1] / (2 * k[2]);
    if (r < x.front() || r > x.back())
        return false;
    found->t = c.t[top] + r;
    found->value = poly(k, r);
    found->step = 0.5 * (c.t[to - 1] - c.t[from]);
    // The neighbours' fall from the top, f, is (step / width)^2 of a smooth peak; the
    // parabola leaves out the next term, about f^2 of the top.
    double fall = 1 - 0.5 * (y.front() + y.back()) / y[top - from];
    found->truncation = fall * fall * found->value;
    window(n, top, 2, &from, &to);
    // Five points where the range allows, shifted inward at its edges.
    if (to - from < 5) {
        if (from == 0)
            to = std::min(n, size_t(5));
        else
            from = n >= 5 ? n - 5 : 0;
    }
    std::vector<double> xh, yh, wh;
    points(from, to, &xh, &yh, &wh);
    if (xh.size() >= 4 && fit_polynomial(xh, yh, wh, int(xh.size()) - 1, &k)) {
        double xt, yt;
        top_of(k, xh.front(), xh.back(), &xt, &yt);
        found->t_hi = c.t[top] + xt;
        found->value_hi = yt;
    }
    return true;
}

// ln Chi_max against ln L, L the square root of the cells: the slope.
double slope_of(const std::vector<double>& ln_l, const std::vector<double>& ln_chi)
{
    std::vector<double> c, w(ln_l.size(), 1.0);
    return ln_l.size() >= 2 && fit_polynomial(ln_l, ln_chi, w, 1, &c) ? c[1] : NAN;
}

// ln Chi_max = a + (gamma/nu) ln L + b / L: the slope with a correction of the next order.
double corrected_slope_of(const std::vector<double>& ln_l, const std::vector<double>& ln_chi)
{
    std::vector<std::vector<double>> basis;
    for (double v : ln_l)
        basis.push_back({1.0, v, std::exp(-v)});
    std::vector<double> c, w(ln_l.size(), 1.0);
    return ln_l.size() >= 4 && fit_basis(basis, ln_chi, w, &c) ? c[1] : NAN;
}

// A crossing's value X(L) of the sizes L fitted as X + a L^-power, by the weights w: X.
double extrapolated(const std::vector<double>& l, const std::vector<double>& x,
                    const std::vector<double>& w, double power)
{
    std::vector<std::vector<double>> basis;
    for (double v : l)
        basis.push_back({1.0, std::pow(v, -power)});
    std::vector<double> c;
    return fit_basis(basis, x, w, &c) ? c[0] : NAN;
}

// A standard normal number by the Box-Muller transform, from two uniform ones. Taking 1 - u1 keeps
// the logarithm finite when u1 is 0.
double gaussian(Rng* r)
{
    double u1 = rng_uniform(r), u2 = rng_uniform(r);
    return std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * M_PI * u2);
}

// One bootstrap sample: each value is moved by a normal step of its own error. The errors are
// copied unchanged, so the fits weigh the points as before. A value without a finite error stays
// put and draws no random numbers.
Curve resampled(const Curve& c, Rng* r)
{
    Curve d = c;
    for (size_t i = 0; i < c.t.size(); i++) {
        if (std::isfinite(c.u_err[i]))
            d.u[i] += c.u_err[i] * gaussian(r);
        if (std::isfinite(c.chi_err[i]))
            d.chi[i] += c.chi_err[i] * gaussian(r);
    }
    return d;
}

// The sample standard deviation, with n - 1 below: {1, 3} gives 1.414. Taken over refitted
// samples, it is the error of the fitted value itself.
double spread(const std::vector<double>& v)
{
    if (v.size() < 2)
        return NAN;
    double mean = 0, var = 0;
    for (double x : v)
        mean += x / double(v.size());
    for (double x : v)
        var += (x - mean) * (x - mean);
    return std::sqrt(var / double(v.size() - 1));
}

// L of a size: the square root of its cells.
double side_of(const LatticeSize& z)
{
    return std::sqrt(double(z.lx) * z.ly);
}

// What one set of curves gives: the crossings of each size with the next larger one, the
// peaks (t NaN where there is none), and the slope.
struct Found {
    std::vector<Reading> crossings, peaks;
    double slope, corrected;  // over every peak; with a 1/L term, from four peaks
};

Found find_all(const Table& t, const std::vector<Curve>& curves, const std::vector<int>& by_size)
{
    Found f;
    for (size_t i = 0; i + 1 < by_size.size(); i++) {
        Reading r;
        if (!crossing_of(curves[size_t(by_size[i])], curves[size_t(by_size[i + 1])], &r))
            r = Reading();
        f.crossings.push_back(r);
    }
    std::vector<double> ln_l, ln_chi;
    for (int s : by_size) {
        Reading r;
        if (!peak_of(curves[size_t(s)], &r) || !(r.value > 0))
            r = Reading();
        f.peaks.push_back(r);
        if (std::isfinite(r.t)) {
            ln_l.push_back(std::log(side_of(t.o.sizes[size_t(s)])));
            ln_chi.push_back(std::log(r.value));
        }
    }
    f.slope = ln_l.size() >= 3 ? slope_of(ln_l, ln_chi) : NAN;
    f.corrected = corrected_slope_of(ln_l, ln_chi);
    return f;
}

// 1, 2 or 5 times a power of ten, the largest not above x.
double round_step_down(double x)
{
    double p = std::pow(10.0, std::floor(std::log10(x)));
    double f = x / p;
    return (f >= 5 ? 5 : f >= 2 ? 2 : 1) * p;
}

// An estimate against the next order: its own error, the difference and the
// difference's error.
struct Difference {
    double value, value_err, d, d_err;
};

// A coarse grid noted with its measure in errors, the worst kept, and the step that would
// bring it within 1.
void note_coarse(GridCheck* g, double errors)
{
    g->coarse = true;
    if (!std::isfinite(errors))
        return;
    if (!(errors <= g->errors))
        g->errors = errors;
    double need = round_step_down(g->step * std::sqrt(1 / errors));
    g->needed = std::isfinite(g->needed) ? std::min(g->needed, need) : need;
}

// The grid is too coarse where the two orders differ both beyond the difference's noise
// and by more than the estimate's error, where a crossing's fits miss their points by more
// than GRID_ERRORS, or where a peak's parabola leaves out more than its error. Each of
// these falls at least as the square of the step, so a step of step sqrt(1 / errors)
// brings it within the error.
GridCheck grid_check(double step, const std::vector<Difference>& ds, double misfit,
                     double truncation, double value_err)
{
    GridCheck g;
    g.step = step;
    double shape = truncation / value_err;
    if (misfit > GRID_ERRORS)
        note_coarse(&g, misfit);
    if (shape > 1)
        note_coarse(&g, shape);
    for (const Difference& x : ds) {
        double size = std::fabs(x.d);
        if (!std::isfinite(size) || size <= 1e-12 * std::max(1.0, std::fabs(x.value)))
            continue;
        bool judged = std::isfinite(x.d_err) || std::isfinite(x.value_err);
        bool beyond_noise = !std::isfinite(x.d_err) || size > GRID_ERRORS * x.d_err;
        bool beyond_error = !std::isfinite(x.value_err) || size > x.value_err;
        double ref = std::isfinite(x.value_err) && x.value_err > 0 ? x.value_err : x.d_err;
        if (judged && beyond_noise && beyond_error)
            note_coarse(&g, size / ref);
    }
    return g;
}

// The systematic error: the largest distance of the variants from the value.
void set_systematic(Extrapolation* e)
{
    for (const Variant& v : e->variants)
        if (std::isfinite(v.value) && !(std::fabs(v.value - e->value) <= e->systematic))
            e->systematic = std::fabs(v.value - e->value);
}

std::string size_name(const LatticeSize& z)
{
    return std::to_string(z.lx) + "x" + std::to_string(z.ly);
}

// gamma/nu's variants: the fits that drop the smallest peaks in turn (down to the two
// largest, the local slope) and, when the estimate is the fit with a 1/L correction, the
// plain fit over every peak.
std::vector<Variant> slope_variants(const Table& t, const std::vector<Peak>& peaks,
                                    bool corrected)
{
    std::vector<double> ln_l, ln_chi;
    for (const Peak& p : peaks) {
        ln_l.push_back(std::log(side_of(t.o.sizes[size_t(p.size)])));
        ln_chi.push_back(std::log(p.chi));
    }
    std::vector<Variant> v;
    if (corrected)
        v.push_back({"from " + size_name(t.o.sizes[size_t(peaks[0].size)]) + " up",
                     slope_of(ln_l, ln_chi)});
    for (size_t drop = 1; drop + 2 <= peaks.size(); drop++)
        v.push_back({"from " + size_name(t.o.sizes[size_t(peaks[drop].size)]) + " up",
                     slope_of(std::vector<double>(ln_l.begin() + long(drop), ln_l.end()),
                              std::vector<double>(ln_chi.begin() + long(drop), ln_chi.end()))});
    return v;
}

// The crossings' T (or U) at L -> infinity: X(L) = X + a L^-2, L the smaller size of each
// pair, weighted by the crossings' errors; its variants the forms L^-1 and L^-3 and the
// fits that drop the smallest crossings in turn, down to two.
Extrapolation crossings_extrapolated(const Table& t, const std::vector<Crossing>& cs,
                                     const std::vector<std::vector<double>>& samples,
                                     bool of_u)
{
    Extrapolation e;
    if (cs.size() < 2)
        return e;
    std::vector<double> l, x, w;
    for (const Crossing& c : cs) {
        l.push_back(side_of(t.o.sizes[size_t(c.small)]));
        x.push_back(of_u ? c.u : c.t);
        w.push_back(weight(of_u ? c.u_err : c.t_err));
    }
    e.value = extrapolated(l, x, w, 2);
    e.from = int(cs.size());
    e.sound = true;
    for (const Crossing& c : cs)
        e.sound = e.sound && !c.grid.coarse;
    std::vector<double> boot;
    for (const std::vector<double>& sample : samples) {
        double v = extrapolated(l, sample, w, 2);
        bool whole = true;
        for (double s : sample)
            whole = whole && std::isfinite(s);
        if (whole && std::isfinite(v))
            boot.push_back(v);
    }
    e.error = boot.size() * 10 >= samples.size() * 9 ? spread(boot) : NAN;
    e.variants.push_back({"with L^-1", extrapolated(l, x, w, 1)});
    e.variants.push_back({"with L^-3", extrapolated(l, x, w, 3)});
    for (size_t drop = 1; drop + 2 <= cs.size(); drop++) {
        auto from = [&](const std::vector<double>& v) {
            return std::vector<double>(v.begin() + long(drop), v.end());
        };
        e.variants.push_back({"from " + size_name(t.o.sizes[size_t(cs[drop].small)]) + " up",
                              extrapolated(from(l), from(x), from(w), 2)});
    }
    set_systematic(&e);
    return e;
}

} // namespace

Summary analyse_sizes(const Table& t)
{
    Summary s;
    std::vector<Curve> curves = curves_of(t);
    std::vector<int> by_size;
    for (size_t i = 0; i < t.o.sizes.size(); i++)
        by_size.push_back(int(i));
    std::sort(by_size.begin(), by_size.end(), [&](int a, int b) {
        const LatticeSize &x = t.o.sizes[size_t(a)], &y = t.o.sizes[size_t(b)];
        return x.lx * x.ly < y.lx * y.ly;
    });
    Found f = find_all(t, curves, by_size);
    std::vector<Found> boot;
    Rng rng;
    rng_seed(&rng, 2269);
    for (int b = 0; b < BOOTSTRAP; b++) {
        std::vector<Curve> d;
        for (const Curve& c : curves)
            d.push_back(resampled(c, &rng));
        boot.push_back(find_all(t, d, by_size));
    }
    auto error_of = [&](auto pick) {
        std::vector<double> v;
        for (const Found& b : boot) {
            double x = pick(b);
            if (std::isfinite(x))
                v.push_back(x);
        }
        // A fit that fails on many samples has no error worth the name.
        return v.size() * 10 >= boot.size() * 9 ? spread(v) : NAN;
    };
    // A reading's estimate with its errors, and its grid judged.
    auto judged = [&](const std::vector<Reading> Found::*of, size_t i, double* t_err,
                      double* value_err) {
        const Reading& r = (f.*of)[i];
        *t_err = error_of([&](const Found& b) { return (b.*of)[i].t; });
        *value_err = error_of([&](const Found& b) { return (b.*of)[i].value; });
        double dt_err = error_of([&](const Found& b) { return (b.*of)[i].t_hi - (b.*of)[i].t; });
        double dv_err =
            error_of([&](const Found& b) { return (b.*of)[i].value_hi - (b.*of)[i].value; });
        return grid_check(r.step,
                          {{r.t, *t_err, r.t_hi - r.t, dt_err},
                           {r.value, *value_err, r.value_hi - r.value, dv_err}},
                          r.misfit, r.truncation, *value_err);
    };
    std::vector<std::vector<double>> t_samples(BOOTSTRAP), u_samples(BOOTSTRAP);
    for (size_t i = 0; i < f.crossings.size(); i++) {
        const Reading& r = f.crossings[i];
        if (!std::isfinite(r.t))
            continue;
        Crossing c = {by_size[i], by_size[i + 1], r.t, NAN, r.value, NAN, {}};
        c.grid = judged(&Found::crossings, i, &c.t_err, &c.u_err);
        s.crossings.push_back(c);
        for (size_t b = 0; b < boot.size(); b++) {
            t_samples[b].push_back(boot[b].crossings[i].t);
            u_samples[b].push_back(boot[b].crossings[i].value);
        }
    }
    for (size_t i = 0; i < f.peaks.size(); i++) {
        const Reading& r = f.peaks[i];
        if (!std::isfinite(r.t))
            continue;
        Peak p = {by_size[i], r.t, NAN, r.value, NAN, {}};
        p.grid = judged(&Found::peaks, i, &p.t_err, &p.chi_err);
        s.peaks.push_back(p);
    }
    // From four peaks the estimate is the fit with a correction to scaling, the least
    // biased; the plain fits over fewer and fewer of the smallest sizes show how much the
    // corrections still move it.
    if (std::isfinite(f.slope)) {
        Extrapolation& g = s.gamma_nu;
        bool corrected = std::isfinite(f.corrected);
        g.value = corrected ? f.corrected : f.slope;
        g.error = error_of([&](const Found& b) { return corrected ? b.corrected : b.slope; });
        g.from = int(s.peaks.size());
        g.sound = true;
        for (const Peak& p : s.peaks)
            g.sound = g.sound && !p.grid.coarse;
        g.variants = slope_variants(t, s.peaks, corrected);
        set_systematic(&g);
    }
    s.tc = crossings_extrapolated(t, s.crossings, t_samples, false);
    s.u_star = crossings_extrapolated(t, s.crossings, u_samples, true);
    return s;
}

namespace {

// "v +- e", or v alone with "(no error)" when there is none.
std::string with_error(double v, double e, int digits)
{
    char text[80];
    if (std::isfinite(e))
        std::snprintf(text, sizeof text, "%.*f +- %.*f", digits, v, digits, e);
    else
        std::snprintf(text, sizeof text, "%.*f (no error)", digits, v);
    return text;
}

// "v +- e (stat.) +- s (syst.)", scaled by `unit`.
std::string with_errors(const Extrapolation& e, int digits, double unit = 1)
{
    std::string text = with_error(e.value * unit, e.error * unit, digits);
    if (std::isfinite(e.systematic) && std::isfinite(e.error)) {
        char syst[48];
        std::snprintf(syst, sizeof syst, " (stat.) +- %.*f (syst.)", digits, e.systematic * unit);
        text += syst;
    }
    return text;
}

std::string fixed(double v, int digits)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

std::string coarse_note(const GridCheck& g)
{
    return ": grid too coarse" +
           (std::isfinite(g.errors) ? ", by some " + fixed(g.errors, 0) + " errors"
                                    : std::string());
}

std::string variants_line(const Extrapolation& e, int digits, const std::string& lead)
{
    std::string text;
    for (const Variant& v : e.variants)
        if (std::isfinite(v.value))
            text += (text.empty() ? lead : ", ") + v.what + " " + fixed(v.value, digits);
    return text;
}

// The lines of an extrapolated value: its errors, what it was fitted to and the reference,
// and the variants; only the value and the reason when the grid was too coarse.
void extrapolation_lines(std::vector<std::string>* lines, const std::string& name,
                         const Extrapolation& e, int digits, const std::string& of,
                         const std::string& reference, const std::string& in_j,
                         const std::string& lead = "  fits ")
{
    std::string from = " from " + std::to_string(e.from) + " " + of;
    if (!e.sound) {
        lines->push_back(name + " = " + fixed(e.value, digits) + from +
                         ": not sound, the grid too coarse for some" + reference);
        return;
    }
    lines->push_back(name + " = " + with_errors(e, digits));
    if (!in_j.empty())
        lines->push_back("  = " + in_j);
    lines->push_back(" " + from + reference);
    std::string v = variants_line(e, digits, lead);
    if (!v.empty())
        lines->push_back(v);
}

} // namespace

std::vector<std::string> summary_lines(const Table& t, const Summary& s)
{
    std::vector<std::string> lines;
    auto name = [&](int place) { return size_name(t.o.sizes[size_t(place)]); };
    for (const Crossing& c : s.crossings)
        if (c.grid.coarse)
            lines.push_back("U of " + name(c.small) + " and " + name(c.large) + " cross near T = " +
                            fixed(c.t, 5) + ", U = " + fixed(c.u, 4) + coarse_note(c.grid));
        else
            lines.push_back("U of " + name(c.small) + " and " + name(c.large) + " cross at T = " +
                            with_error(c.t, c.t_err, 5) + ", U = " + with_error(c.u, c.u_err, 4));
    for (const Peak& p : s.peaks) {
        char chi[80];
        if (p.grid.coarse) {
            std::snprintf(chi, sizeof chi, "%.5g", p.chi);
            lines.push_back("Chi of " + name(p.size) + " peaks near T = " + fixed(p.t, 5) +
                            ", Chi = " + chi + coarse_note(p.grid));
        } else {
            std::snprintf(chi, sizeof chi, std::isfinite(p.chi_err) ? "%.5g +- %.3g" : "%.5g (no error)",
                          p.chi, p.chi_err);
            lines.push_back("Chi of " + name(p.size) + " peaks at T = " + with_error(p.t, p.t_err, 5) +
                            ", Chi = " + chi);
        }
    }
    bool exact_tc = t.o.h == 0.0f;
    if (std::isfinite(s.gamma_nu.value)) {
        bool corrected = s.gamma_nu.from >= 4;
        extrapolation_lines(&lines, "gamma/nu", s.gamma_nu, 4,
                            corrected ? "peaks with a 1/L term" : "peaks", " (exact 1.75)", "",
                            corrected ? "  fits without the term: " : "  fits ");
    }
    if (std::isfinite(s.tc.value)) {
        std::string in_j = with_errors(s.tc, 5, TC_UNIT) + " J/k";
        extrapolation_lines(&lines, "Tc", s.tc, 5, "crossings, L -> infinity",
                            exact_tc ? " (exact " + fixed(onsager_tc() / TC_UNIT, 7) + " = " +
                                           fixed(onsager_tc(), 7) + " J/k)"
                                     : std::string(),
                            in_j);
    }
    if (std::isfinite(s.u_star.value)) {
        bool square = true;
        for (const LatticeSize& z : t.o.sizes)
            square = square && z.lx == z.ly;
        extrapolation_lines(&lines, "U*", s.u_star, 4, "crossings, L -> infinity",
                            exact_tc && square && !t.o.rigid
                                ? " (0.61069 known for the periodic square lattice)"
                                : std::string(),
                            "");
    }
    int coarse_crossings = 0, coarse_peaks = 0;
    double needed = INFINITY, step = INFINITY;
    auto count = [&](const GridCheck& g, int* n) {
        if (!g.coarse)
            return;
        (*n)++;
        needed = std::min(needed, g.needed);
        step = std::min(step, g.step);
    };
    for (const Crossing& c : s.crossings)
        count(c.grid, &coarse_crossings);
    for (const Peak& p : s.peaks)
        count(p.grid, &coarse_peaks);
    if (coarse_crossings + coarse_peaks) {
        auto counted = [](int n, const char* what) {
            return n ? std::to_string(n) + " " + what + (n == 1 ? "" : "s") : std::string();
        };
        std::string what = counted(coarse_crossings, "crossing");
        if (coarse_peaks)
            what += (what.empty() ? "" : " and ") + counted(coarse_peaks, "peak");
        char text[200];
        std::snprintf(text, sizeof text,
                      "the grid (step %.4g) is too coarse for %s: a step of %.4g or less is "
                      "needed around them",
                      step, what.c_str(), needed);
        lines.push_back(text);
    }
    if (!lines.empty())
        lines.insert(lines.begin(), std::string("T in units of 2.269 J/k") +
                                        (exact_tc ? "; the exact Tc is " +
                                                        fixed(onsager_tc() / TC_UNIT, 7)
                                                  : std::string()));
    return lines;
}

// Repeats the full analysis, bootstrap included; the fixed seed makes it agree with any other
// summary of the same table.
std::string summary_text(const Table& t)
{
    std::string text;
    for (const std::string& line : summary_lines(t, analyse_sizes(t)))
        text += "ising-sweep: " + line + "\n";
    return text;
}

std::string flag_advice(const std::vector<PointResult>& results)
{
    int run = 0, equilibration = 0, sign = 0;
    for (const PointResult& r : results) {
        run += (r.flags & FLAG_SHORT_RUN) != 0;
        equilibration += (r.flags & FLAG_SHORT_EQUILIBRATION) != 0;
        sign += (r.flags & FLAG_FEW_CROSSINGS) != 0;
    }
    std::string text;
    std::string of = " of " + std::to_string(results.size()) + " points ";
    if (run)
        text += "ising-sweep: " + std::to_string(run) + of +
                "short-run: measured for fewer than 100 autocorrelation times, so their errors "
                "are themselves uncertain; run longer (--steps, --replicas) or, at H = 0, "
                "use --algorithm wolff\n";
    if (equilibration)
        text += "ising-sweep: " + std::to_string(equilibration) + of +
                "short-equilibration: fewer than 20 autocorrelation times discarded, so the "
                "start may still show; raise --equilibrate or use --algorithm wolff\n";
    if (sign)
        text += "ising-sweep: " + std::to_string(sign) + of +
                "few-crossings: M crossed between its two signs fewer than 50 times, so the "
                "run has not sampled them: <M> has no error and the rest of the row, Chi "
                "most, may be off by more than its errors; run longer or use --algorithm "
                "wolff, and read <|M|>\n";
    return text;
}
