// Fits near the Binder crossings and Chi's peaks, repeated on bootstrap samples of the
// table's values for their errors.
#include "sweep/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sweep/rng.h"

namespace {

// One size's points in rising T: values and errors of U and Chi.
struct Curve {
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

double weight(double err)
{
    return std::isfinite(err) && err > 0 ? 1 / (err * err) : 0;
}

double poly(const std::vector<double>& c, double x)
{
    double v = 0;
    for (size_t i = c.size(); i-- > 0;)
        v = v * x + c[i];
    return v;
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
    std::vector<double> z(d.size());
    for (size_t i = 0; i < d.size(); i++)
        z[i] = std::isfinite(d[i]) ? d[i] / (d_err[i] > 0 ? d_err[i] : 1) : 0;
    size_t best = 0;
    double best_score = -INFINITY;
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
    if (std::fabs(a) < 1e-12 * std::fabs(b)) {
        roots.push_back(-k / b);
    } else {
        double disc = b * b - 4 * a * k;
        if (disc >= 0) {
            // The form that does not lose the small root.
            double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
            roots.push_back(q / a);
            if (q != 0)
                roots.push_back(k / q);
        }
    }
    double found = NAN;
    for (double r : roots)
        if (r >= lo && r <= hi && (!std::isfinite(found) || std::fabs(r - near) < std::fabs(found - near)))
            found = r;
    return found;
}

// U_large - U_small, each a quadratic (a line with fewer than four points) of the points
// around the interval where the difference turns, set to 0 in the window. false when
// there is no such root.
bool crossing_of(const Curve& a, const Curve& b, double* t_cross, double* u_cross)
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
    if (!(d[i] > 0 && d[i + 1] < 0))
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
    int degree = x.size() >= 4 ? 2 : 1;
    std::vector<double> ca, cb;
    if (!fit_polynomial(x, ya, wa, degree, &ca) || !fit_polynomial(x, yb, wb, degree, &cb))
        return false;
    std::vector<double> diff(ca.size());
    for (size_t k = 0; k < diff.size(); k++)
        diff[k] = cb[k] - ca[k];
    double r = root_in(diff, x.front(), x.back(), 0.0);
    if (!std::isfinite(r))
        return false;
    *t_cross = mid + r;
    *u_cross = poly(ca, r);
    return true;
}

// The parabola through the highest point of Chi and its two neighbours, at its top: a
// peak is often not much wider than the grid, and more points would flatten it.
bool peak_of(const Curve& c, double* t_peak, double* chi_peak)
{
    if (c.t.size() < 3)
        return false;
    size_t top = 0;
    for (size_t i = 0; i < c.chi.size(); i++)
        if (std::isfinite(c.chi[i]) && (!std::isfinite(c.chi[top]) || c.chi[i] > c.chi[top]))
            top = i;
    if (top == 0 || top + 1 == c.t.size())
        return false;  // at the edge of the range: no peak inside it
    size_t from, to;
    window(c.t.size(), top, 1, &from, &to);
    std::vector<double> x, y, w;
    for (size_t i = from; i < to; i++) {
        x.push_back(c.t[i] - c.t[top]);
        y.push_back(c.chi[i]);
        w.push_back(weight(c.chi_err[i]));
    }
    std::vector<double> k;
    if (!fit_polynomial(x, y, w, 2, &k) || !(k[2] < 0))
        return false;
    double r = -k[1] / (2 * k[2]);
    if (r < x.front() || r > x.back())
        return false;
    *t_peak = c.t[top] + r;
    *chi_peak = poly(k, r);
    return true;
}

// ln Chi_max against ln L, L the square root of the cells: the slope.
double slope_of(const std::vector<double>& ln_l, const std::vector<double>& ln_chi)
{
    std::vector<double> c, w(ln_l.size(), 1.0);
    return fit_polynomial(ln_l, ln_chi, w, 1, &c) ? c[1] : NAN;
}

double gaussian(Rng* r)
{
    double u1 = rng_uniform(r), u2 = rng_uniform(r);
    return std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * M_PI * u2);
}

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

// What one set of curves gives: the crossings of each size with the next larger one, the
// peaks, and the slope.
struct Found {
    std::vector<bool> has_crossing, has_peak;
    std::vector<double> t_cross, u_cross, t_peak, chi_peak;
    double slope;
};

Found find_all(const Table& t, const std::vector<Curve>& curves, const std::vector<int>& by_size)
{
    Found f;
    for (size_t i = 0; i + 1 < by_size.size(); i++) {
        double tc = NAN, uc = NAN;
        bool ok = crossing_of(curves[size_t(by_size[i])], curves[size_t(by_size[i + 1])], &tc, &uc);
        f.has_crossing.push_back(ok);
        f.t_cross.push_back(tc);
        f.u_cross.push_back(uc);
    }
    std::vector<double> ln_l, ln_chi;
    for (int s : by_size) {
        double tp = NAN, cp = NAN;
        bool ok = peak_of(curves[size_t(s)], &tp, &cp) && cp > 0;
        f.has_peak.push_back(ok);
        f.t_peak.push_back(tp);
        f.chi_peak.push_back(cp);
        if (ok) {
            const LatticeSize& z = t.o.sizes[size_t(s)];
            ln_l.push_back(0.5 * std::log(double(z.lx) * z.ly));
            ln_chi.push_back(std::log(cp));
        }
    }
    f.slope = ln_l.size() >= 3 ? slope_of(ln_l, ln_chi) : NAN;
    return f;
}

} // namespace

bool fit_polynomial(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& w, int degree, std::vector<double>* c)
{
    int n = degree + 1;
    std::vector<double> a(size_t(n * (n + 1)), 0.0);  // the normal equations, augmented
    size_t used = 0;
    for (size_t i = 0; i < x.size(); i++) {
        if (!(w[i] > 0) || !std::isfinite(y[i]))
            continue;
        used++;
        std::vector<double> p(static_cast<size_t>(n), 0.0);
        p[0] = 1;
        for (int k = 1; k < n; k++)
            p[size_t(k)] = p[size_t(k - 1)] * x[i];
        for (int r = 0; r < n; r++) {
            for (int k = 0; k < n; k++)
                a[size_t(r * (n + 1) + k)] += w[i] * p[size_t(r)] * p[size_t(k)];
            a[size_t(r * (n + 1) + n)] += w[i] * p[size_t(r)] * y[i];
        }
    }
    if (int(used) < n)
        return false;
    // Gauss-Jordan with partial pivoting.
    for (int col = 0; col < n; col++) {
        int pivot = col;
        for (int r = col + 1; r < n; r++)
            if (std::fabs(a[size_t(r * (n + 1) + col)]) > std::fabs(a[size_t(pivot * (n + 1) + col)]))
                pivot = r;
        if (a[size_t(pivot * (n + 1) + col)] == 0)
            return false;
        for (int k = 0; k <= n; k++)
            std::swap(a[size_t(col * (n + 1) + k)], a[size_t(pivot * (n + 1) + k)]);
        for (int r = 0; r < n; r++) {
            if (r == col)
                continue;
            double f = a[size_t(r * (n + 1) + col)] / a[size_t(col * (n + 1) + col)];
            for (int k = col; k <= n; k++)
                a[size_t(r * (n + 1) + k)] -= f * a[size_t(col * (n + 1) + k)];
        }
    }
    c->assign(size_t(n), 0.0);
    for (int r = 0; r < n; r++)
        (*c)[size_t(r)] = a[size_t(r * (n + 1) + n)] / a[size_t(r * (n + 1) + r)];
    return true;
}

Summary analyse_sizes(const Table& t)
{
    Summary s;
    s.scaling = {NAN, NAN};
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
    for (size_t i = 0; i < f.has_crossing.size(); i++)
        if (f.has_crossing[i])
            s.crossings.push_back({by_size[i], by_size[i + 1], f.t_cross[i],
                                   error_of([&](const Found& b) { return b.t_cross[i]; }),
                                   f.u_cross[i],
                                   error_of([&](const Found& b) { return b.u_cross[i]; })});
    for (size_t i = 0; i < f.has_peak.size(); i++)
        if (f.has_peak[i])
            s.peaks.push_back({by_size[i], f.t_peak[i],
                               error_of([&](const Found& b) { return b.t_peak[i]; }),
                               f.chi_peak[i],
                               error_of([&](const Found& b) { return b.chi_peak[i]; })});
    if (std::isfinite(f.slope))
        s.scaling = {f.slope, error_of([](const Found& b) { return b.slope; })};
    return s;
}

static std::string size_name(const LatticeSize& z)
{
    return std::to_string(z.lx) + "x" + std::to_string(z.ly);
}

std::vector<std::string> summary_lines(const Table& t, const Summary& s)
{
    std::vector<std::string> lines;
    char text[160];
    for (const Crossing& c : s.crossings) {
        std::snprintf(text, sizeof text, "U of %s and %s cross at T = %.5f +- %.5f Tc, U = %.4f +- %.4f",
                      size_name(t.o.sizes[size_t(c.small)]).c_str(),
                      size_name(t.o.sizes[size_t(c.large)]).c_str(), c.t, c.t_err, c.u, c.u_err);
        lines.push_back(text);
    }
    for (const Peak& p : s.peaks) {
        std::snprintf(text, sizeof text, "Chi of %s peaks at T = %.5f +- %.5f Tc, Chi = %.5g +- %.3g",
                      size_name(t.o.sizes[size_t(p.size)]).c_str(), p.t, p.t_err, p.chi, p.chi_err);
        lines.push_back(text);
    }
    if (std::isfinite(s.scaling.gamma_nu)) {
        std::snprintf(text, sizeof text, "gamma/nu = %.4f +- %.4f from %zu peaks (exact 1.75)",
                      s.scaling.gamma_nu, s.scaling.error, s.peaks.size());
        lines.push_back(text);
    }
    return lines;
}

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
