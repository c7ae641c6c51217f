// The SVG picture: panels of the measured curves against T, the exact results drawn in.
#include "sweep/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sweep/binder.h"
#include "sweep/csv.h"
#include "sweep/exact.h"
#include "sweep/finite.h"
#include "sweep/summary.h"

namespace {

// Indexed by a size's place in the series modulo 8, so a ninth size takes the first colour again.
// Curves, points and legend must use the same index to agree.
const char* const colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                               "#ff7f0e", "#8c564b", "#e377c2", "#17becf"};

// Pixels. LEFT and TOP are the margins before the first panel; the gaps leave room for the next
// panel's tick labels, title and axis text.
enum { PANEL_W = 300, PANEL_H = 220, LEFT = 70, TOP = 60, GAP_X = 90, GAP_Y = 80 };

struct Panel {
    Quantity q;
    const char* title;
    // Called through exact_at, which converts from the units of Tc used everywhere else in the
    // plot.
    double (*exact)(double);  // of T in units of J / k; nullptr: none drawn
    int col, row;
};

struct Range {
    double lo, hi;
};

// One lattice size's points: a curve in each panel and a line of the legend.
struct SizeCurve {
    int lx, ly;
    // These point into the table's results, so the curves are valid only while that vector lives
    // and is not resized.
    std::vector<const PointResult*> rows;  // rising T
    // Parallel to rows: t[i] belongs to rows[i], and both must grow together.
    std::vector<double> t;                 // their temperatures
};

std::string num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The exact curves are of the temperature the engine's factors use.
double exact_at(const Panel& p, double t_units)
{
    return p.exact(t_units * TC_UNIT);
}

// 1, 2 or 5 times a power of ten, about a fifth of the span.
double tick_step(double span)
{
    // The span must be positive and finite for the logarithm; padded() sees to that for a range of
    // finite values. A span of 1.1 gives raw 0.22, p 0.1 and f 2.2, hence a step of 0.2.
    double raw = span / 5.0, p = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / p;
    // f lies from 1 up to 10, and the limits round it to the nearest of the tidy steps; from 7.5
    // on it moves up to the next power of ten.
    return (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * p;
}

Range padded(double lo, double hi)
{
    // Equal ends, as from a sweep of one temperature, would make Frame divide by zero. A lone 1.0
    // becomes 0.9 to 1.1, and a lone 0 becomes -0.5 to 0.5.
    if (!(hi > lo)) {
        double d = std::fabs(lo) > 0 ? 0.1 * std::fabs(lo) : 0.5;
        return {lo - d, hi + d};
    }
    double d = 0.05 * (hi - lo);
    return {lo - d, hi + d};
}

Range x_range(const std::vector<SweepPoint>& points)
{
    // Needs at least one point, since front() of an empty vector is undefined.
    double lo = points.front().t, hi = lo;
    for (const SweepPoint& p : points)
        lo = std::min(lo, double(p.t)), hi = std::max(hi, double(p.t));
    return padded(lo, hi);
}

// The data with their error bars, and the exact curve inside the T range; a divergent
// curve counts only up to half again the data's top, so that the data stay readable.
Range y_range(const Panel& p, const std::vector<SizeCurve>& series, Range x)
{
    // The ends start inverted, so the first finite value sets both, and an lo still infinite at
    // the end means that nothing was found.
    double lo = INFINITY, hi = -INFINITY;
    for (const SizeCurve& s : series)
        for (const PointResult* r : s.rows) {
            // A value without a finite error still counts towards the range, as a point with no
            // bar.
            double v = r->q[p.q].value, e = std::isfinite(r->q[p.q].error) ? r->q[p.q].error : 0;
            if (std::isfinite(v))
                lo = std::min(lo, v - e), hi = std::max(hi, v + e);
        }
    if (p.exact) {
        // fabs keeps the cap above the data when they are negative, as E can be: a top of 2 gives
        // 3, a top of -1 gives -0.5. Only the upper end is capped; the curve may lower lo freely.
        double cap = std::isfinite(hi) ? hi + 0.5 * std::fabs(hi) : 4.0;
        for (int i = 0; i <= 200; i++) {
            double v = exact_at(p, x.lo + (x.hi - x.lo) * i / 200.0);
            if (std::isfinite(v))
                lo = std::min(lo, v), hi = std::max(hi, std::min(v, cap));
        }
    }
    // Neither the data nor an exact curve gave a finite value; an arbitrary unit range still lets
    // the empty panel be drawn.
    if (!std::isfinite(lo))
        return {0.0, 1.0};
    return padded(lo, hi);
}

// Maps a panel's data values to picture pixels. Both ranges must have hi above lo, which padded()
// provides. Values outside the range map outside the panel, and the clip path cuts them.
struct Frame {
    double left, top;
    Range x, y;
    double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * PANEL_W; }
    // SVG's y grows downwards, so y.lo falls on the panel's bottom edge and y.hi on its top.
    double py(double v) const { return top + PANEL_H - (v - y.lo) / (y.hi - y.lo) * PANEL_H; }
};

// Draws all that lies around the curves and also defines the clip path c<id>, which svg_plot's
// group for the same panel names. The id must therefore be unique in the picture and match the
// group's.
void axes(std::string* s, const Frame& f, const char* title, int id)
{
    *s += "<rect x='" + num(f.left) + "' y='" + num(f.top) + "' width='" +
          std::to_string(PANEL_W) + "' height='" + std::to_string(PANEL_H) +
          "' fill='white' stroke='#444'/>\n";
    *s += "<text x='" + num(f.left + PANEL_W / 2.0) + "' y='" + num(f.top - 10) +
          "' text-anchor='middle' font-size='14'>" + title + "</text>\n";
    for (int axis = 0; axis < 2; axis++) {
        Range r = axis == 0 ? f.x : f.y;
        double step = tick_step(r.hi - r.lo);
        // Starts at the first multiple of the step inside the range: for 0.45 to 1.55 and a step
        // of 0.2, at 0.6. The small allowance keeps a last tick that repeated addition has pushed
        // just past the end.
        for (double v = std::ceil(r.lo / step) * step; v <= r.hi + 1e-9 * step; v += step) {
            // Repeated addition can miss zero by a rounding error, which would be labelled as
            // something like 2.8e-17. The tick keeps its place and only its label is changed.
            double shown = std::fabs(v) < 1e-9 * step ? 0.0 : v;
            if (axis == 0) {
                double x = f.px(v);
                *s += "<line x1='" + num(x) + "' y1='" + num(f.top + PANEL_H) + "' x2='" +
                      num(x) + "' y2='" + num(f.top + PANEL_H + 5) + "' stroke='#444'/>\n";
                *s += "<text x='" + num(x) + "' y='" + num(f.top + PANEL_H + 18) +
                      "' text-anchor='middle'>" + num(shown) + "</text>\n";
            } else {
                double y = f.py(v);
                *s += "<line x1='" + num(f.left - 5) + "' y1='" + num(y) + "' x2='" +
                      num(f.left) + "' y2='" + num(y) + "' stroke='#444'/>\n";
                *s += "<text x='" + num(f.left - 8) + "' y='" + num(y + 4) +
                      "' text-anchor='end'>" + num(shown) + "</text>\n";
            }
        }
    }
    *s += "<text x='" + num(f.left + PANEL_W / 2.0) + "' y='" + num(f.top + PANEL_H + 36) +
          "' text-anchor='middle'>T, in units of 2.269 J/k</text>\n";
    *s += "<clipPath id='c" + std::to_string(id) + "'><rect x='" + num(f.left) + "' y='" +
          num(f.top) + "' width='" + std::to_string(PANEL_W) + "' height='" +
          std::to_string(PANEL_H) + "'/></clipPath>\n";
    // onsager_tc() is in J/k, the axis in units of TC_UNIT, hence the division. The line is left
    // out when Tc is outside the range, as nothing clips it here.
    double tc = onsager_tc() / TC_UNIT;
    if (tc > f.x.lo && tc < f.x.hi)
        *s += "<line x1='" + num(f.px(tc)) + "' y1='" + num(f.top) + "' x2='" + num(f.px(tc)) +
              "' y2='" + num(f.top + PANEL_H) + "' stroke='#bbb' stroke-dasharray='4 3'/>\n";
}

void exact_curve(std::string* s, const Panel& p, const Frame& f)
{
    // Dense enough for the kink of M at Tc, which is also sampled exactly.
    std::vector<double> ts;
    // 601 samples, both ends included.
    for (int i = 0; i <= 600; i++)
        ts.push_back(f.x.lo + (f.x.hi - f.x.lo) * i / 600.0);
    double tc = onsager_tc() / TC_UNIT;
    if (tc > f.x.lo && tc < f.x.hi) {
        // One sample just on either side rather than at Tc itself, so that the steep fall of M is
        // drawn upright instead of slanting across a whole sampling interval.
        ts.push_back(tc * (1 - 1e-9));
        ts.push_back(tc * (1 + 1e-9));
    }
    // The two extra samples were added at the end, and a polyline joins its points in the order
    // given.
    std::sort(ts.begin(), ts.end());
    std::string pts;
    for (double t : ts) {
        double v = exact_at(p, t);
        // A point where the formula diverges is dropped, and the line then joins its neighbours.
        if (!std::isfinite(v))
            continue;
        // Held inside twice the panel's height: the clip cuts it, the numbers stay sane.
        double y = std::max(f.top - PANEL_H, std::min(f.top + 2.0 * PANEL_H, f.py(v)));
        pts += num(f.px(t)) + "," + num(y) + " ";
    }
    *s += "<polyline points='" + pts + "' fill='none' stroke='black' stroke-width='1.5'/>\n";
}

// A point drawn hollow: flagged for what makes every error of its row doubtful. few-crossings
// concerns <M> alone, which no panel draws.
bool drawn_flagged(const PointResult& r)
{
    return (r.flags & ~FLAG_FEW_CROSSINGS) != 0;
}

void data(std::string* s, const Panel& p, const Frame& f, const SizeCurve& series, const char* c)
{
    // Collected apart, so that the marks can be written after the joining line and lie on top of
    // it.
    std::string line, marks;
    for (size_t i = 0; i < series.rows.size(); i++) {
        const Estimate& est = series.rows[i]->q[p.q];
        // A quantity without a value has no mark, and the line runs straight from the point before
        // to the one after.
        if (!std::isfinite(est.value))
            continue;
        double x = f.px(series.t[i]), y = f.py(est.value);
        line += num(x) + "," + num(y) + " ";
        // Without a finite, positive error the point is drawn bare: NaN must not get into the
        // path's coordinates.
        if (std::isfinite(est.error) && est.error > 0) {
            double y0 = f.py(est.value - est.error), y1 = f.py(est.value + est.error);
            // A vertical bar from y0 to y1 with a cap 5 pixels wide at each end, centred on x.
            marks += "<path d='M" + num(x) + " " + num(y0) + "V" + num(y1) + "M" + num(x - 2.5) +
                     " " + num(y0) + "h5M" + num(x - 2.5) + " " + num(y1) + "h5'/>";
        }
        // The circle's own fill overrides the group's, while its outline keeps the size's colour;
        // that makes it hollow.
        marks += "<circle cx='" + num(x) + "' cy='" + num(y) + "' r='2.5'" +
                 (drawn_flagged(*series.rows[i]) ? " fill='white'" : "") + "/>";
    }
    *s += std::string("<g stroke='") + c + "' fill='" + c + "'>";
    *s += "<polyline points='" + line + "' fill='none' stroke-opacity='0.5'/>";
    *s += marks + "</g>\n";
}

} // namespace

bool exact_m_applies(const SweepOptions& o)
{
    // A field or an open edge changes M, and the antiferromagnet's M here is the staggered one, so
    // onsager_m is used for none of these.
    return !o.rigid && o.h == 0.0f && !o.antiferro;
}

bool exact_e_c_apply(const SweepOptions& o)
{
    // The sign of the coupling does not matter here: without a field, turning over every second
    // spin of the square lattice maps one case onto the other with the same energy.
    return !o.rigid && o.h == 0.0f;
}

bool finite_exact_applies(const SweepOptions& o, int lx, int ly)
{
    // Round an odd periodic side the two sublattices meet themselves, so the antiferromagnet
    // cannot alternate all the way and its energies differ from the ferromagnet's.
    return exact_e_c_apply(o) && (!o.antiferro || (lx % 2 == 0 && ly % 2 == 0));
}

// points[i] is the point of results[i], as a table read back holds them.
static std::vector<SizeCurve> series_of(const std::vector<SweepPoint>& points,
                                        const std::vector<PointResult>& results)
{
    // Sizes stand in the order they first appear in the table, which fixes their colours and their
    // order in the legend.
    std::vector<SizeCurve> all;
    for (size_t i = 0; i < results.size(); i++) {
        const PointResult& r = results[i];
        const SweepPoint& p = points[i];
        // Both sides must match in order: 16 x 32 and 32 x 16 are separate curves.
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const SizeCurve& s) { return s.lx == p.lx && s.ly == p.ly; });
        if (it == all.end()) {
            all.push_back({p.lx, p.ly, {}, {}});
            // push_back may move the elements, so the iterator has to be taken again.
            it = all.end() - 1;
        }
        it->rows.push_back(&r);
        it->t.push_back(p.t);
    }
    return all;
}

// y is the running baseline: each entry moves it down by 18, so an entry left out leaves no gap. A
// new entry has to be allowed for in svg_plot's legend_lines as well.
static std::string legend(const SweepOptions& o, const std::vector<SizeCurve>& series,
                          double left, double top, bool any_exact, bool any_flagged,
                          const std::vector<std::string>& summary)
{
    std::string s;
    double y = top + 10;
    // The string goes in as markup, so a < or & in it has to be escaped beforehand.
    auto text = [&](const std::string& t) {
        s += "<text x='" + num(left) + "' y='" + num(y) + "'>" + t + "</text>\n";
        y += 18;
    };
    for (size_t i = 0; i < series.size(); i++) {
        const char* c = colours[i % 8];
        s += std::string("<circle cx='") + num(left + 8) + "' cy='" + num(y - 4) + "' r='3' fill='" +
             c + "'/><line x1='" + num(left) + "' y1='" + num(y - 4) + "' x2='" + num(left + 16) +
             "' y2='" + num(y - 4) + "' stroke='" + c + "'/>\n";
        s += "<text x='" + num(left + 24) + "' y='" + num(y) + "'>" + std::to_string(series[i].lx) +
             " x " + std::to_string(series[i].ly) + "</text>\n";
        y += 18;
    }
    if (any_flagged) {
        s += "<circle cx='" + num(left + 8) + "' cy='" + num(y - 4) +
             "' r='3' fill='white' stroke='#444'/>\n";
        s += "<text x='" + num(left + 24) + "' y='" + num(y) +
             "'>hollow: flagged in the table, its error bar not to be trusted</text>\n";
        y += 18;
        s += "<text x='" + num(left + 24) + "' y='" + num(y) +
             "'>(few-crossings is of &lt;M&gt;, not drawn)</text>\n";
        y += 18;
    }
    if (any_exact) {
        s += "<line x1='" + num(left) + "' y1='" + num(y - 4) + "' x2='" + num(left + 16) +
             "' y2='" + num(y - 4) + "' stroke='black' stroke-width='1.5'/>\n";
        s += "<text x='" + num(left + 24) + "' y='" + num(y) +
             "'>exact, infinite lattice (Onsager)</text>\n";
        y += 18;
    }
    if (exact_e_c_apply(o)) {
        s += "<line x1='" + num(left) + "' y1='" + num(y - 4) + "' x2='" + num(left + 16) +
             "' y2='" + num(y - 4) + "' stroke='#444' stroke-dasharray='3 2'/>\n";
        s += "<text x='" + num(left + 24) + "' y='" + num(y) +
             "'>exact, each finite lattice (Kaufman)</text>\n";
        y += 18;
    }
    y += 8;
    text(std::string(o.antiferro ? "antiferromagnet" : "ferromagnet") + ", " +
         (o.rigid ? "rigid" : "periodic") + " boundary, H = " + float_text(o.h));
    text(std::string(o.wolff ? "Wolff cluster update" : "Metropolis") + ", " +
         std::to_string(o.equilibrate) + " steps discarded, " + std::to_string(o.steps) +
         " measured" + (o.replicas > 1 ? " by each of " + std::to_string(o.replicas) + " replicas"
                                        : std::string(" a point")));
    text("error bars: one standard error, autocorrelation counted");
    text("dashed grey: the exact Tc");
    for (const std::string& line : summary)
        text(line);
    return s;
}

// Each size's exact curve of E or C, dashed in its colour.
static void finite_curve(std::string* s, Quantity q, const Frame& f, const SizeCurve& series,
                         const char* c)
{
    // Takes q as Q_E or Q_C only; any other quantity would be drawn as C. It calls kaufman() 201
    // times for each size and panel.
    std::string pts;
    for (int i = 0; i <= 200; i++) {
        double t = f.x.lo + (f.x.hi - f.x.lo) * i / 200.0;
        FiniteExact x = kaufman(series.lx, series.ly, t * TC_UNIT);
        double v = q == Q_E ? x.e : x.c;
        if (!std::isfinite(v))
            continue;
        // The same hold as in exact_curve, to keep the coordinates moderate where the curve leaves
        // the panel.
        double y = std::max(f.top - PANEL_H, std::min(f.top + 2.0 * PANEL_H, f.py(v)));
        pts += num(f.px(t)) + "," + num(y) + " ";
    }
    *s += std::string("<polyline points='") + pts + "' fill='none' stroke='" + c +
          "' stroke-dasharray='3 2'/>\n";
}

// The crossings on the U panel: a cross at each, its T error drawn across.
static void crossing_marks(std::string* s, const Frame& f, const Summary& summary)
{
    for (const Crossing& c : summary.crossings) {
        double x = f.px(c.t), y = f.py(c.u);
        // The error becomes a length in pixels: on a T range 1.0 wide, an error of 0.01 reaches 3
        // pixels to each side. One that is not finite leaves just the cross.
        double e = std::isfinite(c.t_err) ? f.px(c.t + c.t_err) - x : 0;
        *s += "<path d='M" + num(x - 4) + " " + num(y - 4) + "l8 8M" + num(x - 4) + " " +
              num(y + 4) + "l8 -8M" + num(x - e) + " " + num(y) + "H" + num(x + e) +
              "' stroke='black' fill='none'/>\n";
    }
}

// Groups the rows by size, settles the summary text, sizes the picture to fit it, then writes
// panels and legend in turn. The table needs at least one point, and a point for each result at
// the same index.
std::string svg_plot(const Table& table)
{
    const SweepOptions& o = table.o;
    const std::vector<SweepPoint>& points = table.points;
    const std::vector<PointResult>& results = table.results;
    // A part of a sweep (a shard, or a sweep stopped early) has no summary of its own: its
    // crossings and peaks would be those of a part of the grid.
    bool part = int(points.size()) < table.point_count;
    Summary summary = part ? Summary() : analyse_sizes(table);
    bool m_exact = exact_m_applies(o), ec_exact = exact_e_c_apply(o);
    // The antiferromagnet's M is its staggered magnetisation (the table's _stag columns).
    const char* m_title = o.antiferro ? "&lt;|M_stag|&gt;" : "&lt;|M|&gt;";
    const char* chi_title = o.antiferro
                                ? "Chi_stag = N (&lt;M_stag&#178;&gt; - &lt;|M_stag|&gt;&#178;) / T"
                                : "Chi = N (&lt;M&#178;&gt; - &lt;|M|&gt;&#178;) / T";
    // col and row place each panel in a grid of three by two; the free place at column 2, row 1
    // takes the legend.
    const Panel panels[] = {
        {Q_ABS_M, m_title, m_exact ? onsager_m : nullptr, 0, 0},
        {Q_E, "E per spin", ec_exact ? onsager_e : nullptr, 1, 0},
        {Q_C, "C per spin", ec_exact ? onsager_c : nullptr, 2, 0},
        {Q_CHI, chi_title, nullptr, 0, 1},
        {Q_U, "U = 1 - &lt;M&#8308;&gt; / 3&lt;M&#178;&gt;&#178;", nullptr, 1, 1},
    };
    std::vector<SizeCurve> series = series_of(points, results);
    std::vector<std::string> lines;
    if (part)
        lines.push_back(std::to_string(points.size()) + " of the sweep's " +
                        std::to_string(table.point_count) +
                        " points: the summary comes with all of them (--merge)");
    else
        lines = summary_lines(table, summary);
    bool any_flagged = false;
    for (const PointResult& r : results)
        any_flagged = any_flagged || drawn_flagged(r);
    // The legend's column is wider than a panel, and as long as its lines.
    int legend_lines = int(series.size() + lines.size()) + 10;
    // About 6 pixels a character of the legend's longest line.
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    // The panels alone need 1340 pixels; a summary line of 79 characters or more makes the legend
    // need more, and the picture widens.
    int width = std::max(LEFT + 3 * PANEL_W + 2 * GAP_X + 190,
                         LEFT + 2 * (PANEL_W + GAP_X) + 6 * int(longest) + 20);
    // The ten lines added to legend_lines cover the eight fixed ones at most: two for hollow
    // points, two for exact curves, four of text. The panels need 640 pixels, so from 14 lines on
    // the legend sets the height.
    int height = std::max(TOP + 2 * PANEL_H + GAP_Y + 60,
                          TOP + PANEL_H + GAP_Y + 18 * legend_lines + 30);
    std::string s = "<?xml version='1.0' encoding='UTF-8'?>\n";
    s += "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
         "' height='" + std::to_string(height) + "' viewBox='0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "' font-family='sans-serif' font-size='11'>\n";
    s += "<rect width='100%' height='100%' fill='white'/>\n";
    s += "<text x='" + num(width / 2.0) +
         "' y='24' text-anchor='middle' font-size='16'>Ising model, temperature sweep</text>\n";
    // One T range for all panels, so that a temperature stands at the same place in each column;
    // the y range is each panel's own.
    Range x = x_range(points);
    int id = 0;
    for (const Panel& p : panels) {
        Frame f{double(LEFT + p.col * (PANEL_W + GAP_X)), double(TOP + p.row * (PANEL_H + GAP_Y)),
                x, y_range(p, series, x)};
        axes(&s, f, p.title, id);
        // SVG paints in the order written: exact curves lie lowest, the crossings above them, the
        // measured points on top.
        s += "<g clip-path='url(#c" + std::to_string(id) + ")'>\n";
        if (p.exact)
            exact_curve(&s, p, f);
        // The test is made for each size, since an antiferromagnet's sweep may mix even and odd
        // sides; i still counts the skipped sizes, so the colours stay right.
        if (ec_exact && (p.q == Q_E || p.q == Q_C))
            for (size_t i = 0; i < series.size(); i++)
                if (finite_exact_applies(o, series[i].lx, series[i].ly))
                    finite_curve(&s, p.q, f, series[i], colours[i % 8]);
        // For a part of a sweep the summary is a default one, not computed from its points.
        if (p.q == Q_U)
            crossing_marks(&s, f, summary);
        for (size_t i = 0; i < series.size(); i++)
            data(&s, p, f, series[i], colours[i % 8]);
        s += "</g>\n";
        id++;
    }
    // Placed by the same formula as a panel at column 2, row 1, and written outside any clip
    // group, so that long lines are not cut at a panel's width.
    s += legend(o, series, LEFT + 2 * (PANEL_W + GAP_X), TOP + PANEL_H + GAP_Y,
                m_exact || ec_exact, any_flagged, lines);
    s += "</svg>\n";
    return s;
}
