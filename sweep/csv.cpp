// The table of results, plain enough for pandas and a spreadsheet to read as it is.
#include "sweep/csv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "sweep/finite.h"
#include "sweep/plot.h"

// Turns a sweep's options, points and results into comma-separated text and parses that text back
// into the same structures. One header builder serves both directions: the writer puts it first,
// and the reader accepts a table only if its first line matches exactly. Fixed column positions
// tie the two halves together, so a column added or moved must change in the header, the row
// writer and the reader's indices alike. The reader also checks that all rows share one sweep's
// settings.
std::string quantity_column(int q, bool antiferro)
{
    // Indexed by Quantity, so the names must keep the order of that enum.
    static const char* const name[] = {"M", "absM", "E", "chi_window", "chi", "C", "U"};
    bool of_m = q != Q_E && q != Q_C;
    return std::string(name[q]) + (antiferro && of_m ? "_stag" : "");
}

// The columns before the quantities.
static const char* const point_columns[] = {
    "T", "H", "LX", "LY", "coupling", "boundary", "start_m", "algorithm", "clock",
    "seed", "equilibrate", "steps", "replicas", "point", "points"};
// Must equal the number of names in point_columns, since the quantity and tail positions are
// computed from it: 15, then 15 + 3 * 7 = 36, and 44 columns in all.
constexpr int POINT_COLUMNS = 15;
constexpr int QUANTITY_START = POINT_COLUMNS;
constexpr int TAIL_START = QUANTITY_START + 3 * Q_COUNT;  // n_eff, sweeps, ... flags
constexpr int COLUMNS = TAIL_START + 8;

std::string float_text(float v)
{
    // Tries one significant digit, then more, until the text parses back to v; 0.1f stops at
    // "0.1". Nine digits are enough for every finite float, so the loop's limit loses nothing.
    char text[32];
    for (int digits = 1; digits <= 9; digits++) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(v));
        if (std::strtof(text, nullptr) == v)
            break;
    }
    return text;
}

static std::string number(double v, int digits)
{
    // Infinities become nan as well, for instance a deviation divided by an error of 0.
    if (!std::isfinite(v))
        return "nan";
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string flags_text(int flags)
{
    // Each word brings its own leading space, and the first one is cut off at the end.
    std::string s;
    if (flags & FLAG_SHORT_RUN)
        s += " short-run";
    if (flags & FLAG_SHORT_EQUILIBRATION)
        s += " short-equilibration";
    if (flags & FLAG_FEW_CROSSINGS)
        s += " few-crossings";
    return s.empty() ? "ok" : s.substr(1);
}

std::string csv_header(bool antiferro)
{
    std::string text;
    for (const char* c : point_columns)
        text += std::string(text.empty() ? "" : ",") + c;
    for (int q = 0; q < Q_COUNT; q++) {
        std::string name = quantity_column(q, antiferro);
        text += "," + name + "," + name + "_err," + name + "_tau";
    }
    return text + ",n_eff,sweeps,tau_sweeps,E_exact,E_dev,C_exact,C_dev,flags\n";
}

std::string csv_table(const SweepOptions& o, const std::vector<SweepPoint>& points,
                      const std::vector<PointResult>& results)
{
    std::string text = csv_header(o.antiferro);
    int count = sweep_point_count(o);
    // Results are matched to points by index, not by position, so they may be a subset in another
    // order; each result's index must occur among the points.
    std::map<int, const SweepPoint*> point_of;
    for (const SweepPoint& q : points)
        point_of[q.index] = &q;
    for (const PointResult& r : results) {
        const SweepPoint* p = point_of[r.index];
        // These cells follow point_columns one for one, and the reader picks them out by number.
        text += float_text(p->t) + "," + float_text(o.h) + "," + std::to_string(p->lx) + "," +
                std::to_string(p->ly) + "," + (o.antiferro ? "antiferro" : "ferro") + "," +
                (o.rigid ? "rigid" : "periodic") + "," + float_text(o.start_m) + "," +
                (o.wolff ? "wolff" : "metropolis") + "," + std::to_string(p->clock) + "," +
                std::to_string(point_seed(o, p->clock)) + "," + std::to_string(o.equilibrate) +
                "," + std::to_string(o.steps) + "," + std::to_string(o.replicas) + "," +
                std::to_string(p->index) + "," + std::to_string(count);
        for (int q = 0; q < Q_COUNT; q++)
            text += "," + number(r.q[q].value, 10) + "," + number(r.q[q].error, 4) + "," +
                    number(r.q[q].tau, 4);
        // Tau is written in sweeps, so the reader divides by sweeps_per_step to get tau_max back.
        text += "," + number(r.n_eff, 4) + "," + number(r.sweeps_per_step, 4) + "," +
                number(r.tau_max * r.sweeps_per_step, 4);
        if (finite_exact_applies(o, p->lx, p->ly)) {
            // Deviations are in units of the estimated error: a value 0.02 above the exact one
            // with an error of 0.01 gives 2.
            FiniteExact x = kaufman(p->lx, p->ly, absolute_temperature(p->t));
            const Estimate &e = r.q[Q_E], &c = r.q[Q_C];
            text += "," + number(x.e, 10) + "," + number((e.value - x.e) / e.error, 3) + "," +
                    number(x.c, 10) + "," + number((c.value - x.c) / c.error, 3);
        } else {
            // Four placeholders keep the row at its full width, so the flags stay in the last
            // column.
            text += ",nan,nan,nan,nan";
        }
        text += "," + flags_text(r.flags) + "\n";
    }
    return text;
}

static std::vector<std::string> cells_of(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    return cells;
}

static double to_number(const std::string& s)
{
    return s == "nan" ? NAN : std::strtod(s.c_str(), nullptr);
}

static int flags_of(const std::string& s)
{
    // Searches for the words flags_text writes; "ok" contains none of them and gives 0.
    int f = 0;
    if (s.find("short-run") != std::string::npos)
        f |= FLAG_SHORT_RUN;
    if (s.find("short-equilibration") != std::string::npos)
        f |= FLAG_SHORT_EQUILIBRATION;
    if (s.find("few-crossings") != std::string::npos)
        f |= FLAG_FEW_CROSSINGS;
    return f;
}

// The sweep's constants, from a row: what every row of one sweep has alike.
static void options_of(const std::vector<std::string>& c, SweepOptions* o)
{
    o->h = std::strtof(c[1].c_str(), nullptr);
    o->antiferro = c[4] == "antiferro";
    o->rigid = c[5] == "rigid";
    o->start_m = std::strtof(c[6].c_str(), nullptr);
    o->wolff = c[7] == "wolff";
    o->equilibrate = std::strtoll(c[10].c_str(), nullptr, 10);
    o->steps = std::strtoll(c[11].c_str(), nullptr, 10);
    o->replicas = int(std::strtol(c[12].c_str(), nullptr, 10));
}

// The --clock of the row's sweep: the point's clock less its place, at the width the
// algorithm's clock has.
static uint64_t base_clock(const std::vector<std::string>& c)
{
    // The subtraction is unsigned, so it wraps instead of overflowing. A metropolis row with clock
    // 2 at point 5 gives -3, which the 32-bit mask turns into 4294967293, the base that point 0 of
    // the same sweep yields.
    uint64_t clock = uint64_t(std::strtoll(c[8].c_str(), nullptr, 10));
    uint64_t base = clock - uint64_t(std::strtoll(c[13].c_str(), nullptr, 10));
    return c[7] == "wolff" ? base : base & 0xFFFFFFFFu;
}

// The columns every row of one sweep shares: H .. start_m, algorithm, the steps, replicas
// and the number of points.
static bool same_sweep(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Cells are compared as text, which works because equal settings are always written alike. T,
    // the sizes, the seed and the point number are left out as they may vary by row; the clock is
    // compared through its base.
    for (int i : {1, 4, 5, 6, 7, 10, 11, 12, 14})
        if (a[size_t(i)] != b[size_t(i)])
            return false;
    return base_clock(a) == base_clock(b);
}

bool read_table(const std::string& text, Table* t, std::string* error)
{
    std::istringstream in(text);
    std::string line;
    bool header = bool(std::getline(in, line));
    // The header alone decides the coupling: the antiferromagnet's is tried first, and if it fails
    // the ferromagnet's must match. getline drops the newline, hence its return here.
    t->o.antiferro = header && line + "\n" == csv_header(true);
    if (!header || line + "\n" != csv_header(t->o.antiferro)) {
        *error = "not a table of ising-sweep " ISING_VERSION " (its header differs)";
        return false;
    }
    const bool antiferro = t->o.antiferro;
    std::vector<std::string> first;
    // Only sizes is cleared; points, results and rows are appended to, so the caller passes a
    // table with those empty.
    t->o.sizes.clear();
    while (std::getline(in, line)) {
        std::vector<std::string> c = cells_of(line);
        // Must come before any cell is read by number, as the indexing below is unchecked.
        if (int(c.size()) != COLUMNS) {
            *error = "a row of " + std::to_string(c.size()) + " columns, not " +
                     std::to_string(COLUMNS);
            return false;
        }
        if ((c[4] == "antiferro") != antiferro) {
            *error = "a row of the " + c[4] + "magnet in a table of the " +
                     (antiferro ? "antiferro" : "ferro") + "magnet (parts of different sweeps?)";
            return false;
        }
        // The first row sets the options and the point count; later rows are held against it.
        if (first.empty()) {
            first = c;
            options_of(c, &t->o);
            t->point_count = int(std::strtol(c[14].c_str(), nullptr, 10));
        } else if (!same_sweep(first, c)) {
            *error = "the rows of point " + first[13] + " and point " + c[13] +
                     " are of different sweeps";
            return false;
        }
        SweepPoint p = {int(std::strtol(c[13].c_str(), nullptr, 10)),
                        int(std::strtol(c[2].c_str(), nullptr, 10)),
                        int(std::strtol(c[3].c_str(), nullptr, 10)),
                        std::strtof(c[0].c_str(), nullptr), std::strtoll(c[8].c_str(), nullptr, 10)};
        PointResult r = {};
        r.index = p.index;
        for (int q = 0; q < Q_COUNT; q++)
            r.q[q] = {to_number(c[size_t(QUANTITY_START + 3 * q)]),
                      to_number(c[size_t(QUANTITY_START + 3 * q + 1)]),
                      to_number(c[size_t(QUANTITY_START + 3 * q + 2)])};
        r.n_eff = to_number(c[size_t(TAIL_START)]);
        r.sweeps_per_step = to_number(c[size_t(TAIL_START + 1)]);
        r.tau_max = to_number(c[size_t(TAIL_START + 2)]) / r.sweeps_per_step;
        r.flags = flags_of(c[size_t(TAIL_START + 7)]);
        // Sizes are collected once each, in order of first appearance.
        bool known = false;
        for (const LatticeSize& s : t->o.sizes)
            known = known || (s.lx == p.lx && s.ly == p.ly);
        if (!known)
            t->o.sizes.push_back({p.lx, p.ly});
        // The three lists grow together, so one position names the same row in all of them. After
        // a failure they still hold the rows read before it.
        t->points.push_back(p);
        t->results.push_back(r);
        t->rows.push_back(line);
    }
    return true;
}
