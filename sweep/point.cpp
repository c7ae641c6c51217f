// One sweep point: Metropolis driven through the program's own start-up, set-up and
// relaxation step in the order the window calls them, so that its lattice is the window's;
// or the cluster update; then the analysis of its series, and its replicas combined.
#include "sweep/point.h"

#include <cmath>
#include <cstdio>

#include "app/program.h"
#include "core/state.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "measure/stats.h"
#include "platform/backend.h"
#include "screen/layout.h"
#include "screen/panels.h"
#include "sweep/backend.h"
#include "sweep/cluster.h"
#include "sweep/exact.h"
#include "platform/output.h"
#include "sweep/gamma.h"
#include "sweep/series.h"

using namespace sim;

double absolute_temperature(float t)
{
    return double(t) * TC_UNIT;
}

// The main menu's pass that makes a new configuration, and the status panel after it.
static void new_configuration()
{
    ekr_menu();
    make_configuration();
    ekr_aktual();
}

// What the editor leaves when each parameter is confirmed; a confirmed size also puts
// the cell side back to 1 before the configuration picks it.
static void set_parameters(const SweepOptions& o, const SweepPoint& p)
{
    dl_x = int16_t(p.lx);
    dl_y = int16_t(p.ly);
    dl = 1;
    ferr = o.antiferro ? -1 : 1;
    w_brz = o.rigid ? 1 : 0;
    temp = p.t;
    h_zew = o.h;
    m_akt = o.start_m;
    m_licz_max = int16_t(o.steps < CZAS_MAX ? o.steps : CZAS_MAX);
}

// One step of a run as the window makes it, key test included; after the run's K-th
// step the next one starts another run, as Enter pressed again would.
static void run_step()
{
    if (m_licz > m_licz_max - 1)
        relaxation_start();
    relaxation_step();
    (void)kbhit();
    if (m_licz > m_licz_max - 1)
        run_ended();
}

// The measured steps, kept for the analysis and, with --series, as the file's text
// (written whole by the one output writer when the point is done).
// The antiferromagnet's series is of its order parameter, the staggered magnetisation
// m_s; its file has M and M_stag.
struct Measure {
    Series series;
    std::string text;
    bool writing;
    bool staggered;
    int64_t step;
};

static void measure(Measure* ms, double m, double m_s, double e)
{
    series_add(&ms->series, ms->staggered ? m_s : m, e);
    if (ms->writing) {
        char line[96];
        int n = ms->staggered ? std::snprintf(line, sizeof line, "%lld,%.10g,%.9g,%.9g\n",
                                              (long long)ms->step, e, m, m_s)
                              : std::snprintf(line, sizeof line, "%lld,%.10g,%.9g\n",
                                              (long long)ms->step, e, m);
        ms->text.append(line, size_t(n));
    }
    ms->step++;
}

// The mean of is[x][y] (-1)^(x + y) over the window's lattice: cell (1, 1) counts +1.
static double staggered_m(int lx, int ly)
{
    int64_t sum = 0;
    for (int x = 1; x <= lx; x++) {
        const int8_t* column = &is[x][1];
        int column_sum = 0;
        for (int y = 0; y < ly; y++)
            column_sum += y & 1 ? -column[y] : column[y];
        sum += x & 1 ? column_sum : -column_sum;
    }
    return double(sum) / (double(lx) * double(ly));
}

static void run_metropolis(const SweepOptions& o, const SweepPoint& p, int64_t clock,
                           Measure* ms)
{
    sweep_set_clock(int32_t(clock));
    program_reset();
    // What a run draws, and the statistics only its screen shows, were much of a small
    // lattice's step (the status panel's five numbers formatted and drawn, the chart's
    // segment, the flipped cells, m_aktual reading a row and a column of the lattice); the
    // point keeps its own series.
    relaxation_shown(false);
    gr_init();
    seed_random();
    draw_frame();
    new_configuration();  // the start-up parameters' configuration, as the window makes it
    set_parameters(o, p);
    new_configuration();

    relaxation_start();
    for (int64_t i = 0; i < o.equilibrate; i++)
        run_step();
    // energ counts each pair twice and the field once; the energy per spin counts each once.
    double h = o.h;
    for (int64_t i = 0; i < o.steps; i++) {
        run_step();
        double m = m_akt;
        double m_s = ms->staggered ? staggered_m(p.lx, p.ly) : 0.0;
        measure(ms, m, m_s, 0.5 * (energ - h * m));
    }
}

// Returns the LX x LY flips a measured step made.
static double run_wolff(const SweepOptions& o, const SweepPoint& p, int64_t clock, Measure* ms)
{
    static ClusterLattice c;
    cluster_start(&c, p.lx, p.ly, o.antiferro, o.rigid, absolute_temperature(p.t),
                  o.start_m, point_seed(o, clock));
    for (int64_t i = 0; i < o.equilibrate; i++)
        cluster_step(&c);
    // The mean cluster size from ten steps at least, equilibrated or not.
    for (int64_t i = o.equilibrate; i < 10; i++)
        cluster_step(&c);
    cluster_fix_step(&c);
    for (int64_t i = 0; i < o.steps; i++) {
        cluster_step(&c);
        measure(ms, cluster_m(c), cluster_order_m(c), cluster_e(c));
    }
    return double(c.spins_flipped) / double(c.n) / double(o.steps);
}

std::string series_file(const SweepOptions& o, const SweepPoint& p, int replica)
{
    char name[64];
    if (o.replicas > 1)
        std::snprintf(name, sizeof name, "/point-%d-replica-%d.csv", p.index, replica);
    else
        std::snprintf(name, sizeof name, "/point-%d.csv", p.index);
    return o.series_dir + name;
}

bool run_point(const SweepOptions& o, const SweepPoint& p, int replica, PointResult* r,
               std::string* error)
{
    static Measure ms;
    // A crossing reaches half the spread of M in a disordered lattice on the other side.
    series_start(&ms.series, 0.5 / std::sqrt(double(p.lx) * double(p.ly)));
    ms.step = 0;
    ms.writing = !o.series_dir.empty();
    ms.staggered = o.antiferro;
    ms.text = !ms.writing ? "" : o.antiferro ? "step,E,M,M_stag\n" : "step,E,M\n";
    int64_t clock = replica_clock(o, p, replica);
    double sweeps = 1;
    if (o.wolff)
        sweeps = run_wolff(o, p, clock, &ms);
    else
        run_metropolis(o, p, clock, &ms);
    if (ms.writing) {
        std::string path = series_file(o, p, replica);
        if (int err = output_write(path, ms.text)) {
            *error = output_error(path, err);
            return false;
        }
        std::string().swap(ms.text);
    }

    *r = {};
    r->index = p.index;
    r->replica = replica;
    QuantityScale k = {double(p.lx) * p.ly, absolute_temperature(p.t), ms.series.e0};
    series_estimates(ms.series, k, r->q, r->mean);
    r->e0 = ms.series.e0;
    r->crossings = ms.series.crossings;
    r->sweeps_per_step = sweeps;
    r->state_hash = o.wolff ? 0 : engine_state_hash();
    return true;
}

// The longest tau of the quantities that have one. <M>'s counts even where the row has
// too few crossings for an error of <M>: it is then the lower bound of the slowest mode.
static double longest_tau(const PointResult& r)
{
    double tau = 0;
    for (int q = 0; q < Q_COUNT; q++)
        if (std::isfinite(r.q[q].tau) && r.q[q].tau > tau)
            tau = r.q[q].tau;
    return tau;
}

PointResult combine_replicas(const SweepOptions& o, const SweepPoint& p,
                             const std::vector<PointResult>& runs)
{
    PointResult c = runs[0];
    double n = double(runs.size());
    c.replica = int32_t(runs.size());
    c.e0 = runs[0].e0;
    // The energy's primaries about one e0: each run's variance about its own mean kept.
    for (int q = 0; q < P_COUNT; q++)
        c.mean[q] = 0;
    c.crossings = 0;
    c.sweeps_per_step = 0;
    for (const PointResult& r : runs) {
        double shift = r.e0 - c.e0;
        double var = r.mean[P_E2] - r.mean[P_E] * r.mean[P_E];
        double e = r.mean[P_E] + shift;
        for (int q : {P_M, P_ABS_M, P_M2, P_M4})
            c.mean[q] += r.mean[q] / n;
        c.mean[P_E] += e / n;
        c.mean[P_E2] += (var + e * e) / n;
        c.crossings += r.crossings;
        c.sweeps_per_step += r.sweeps_per_step / n;
    }
    QuantityScale k = {double(p.lx) * p.ly, absolute_temperature(p.t), c.e0};
    double value[Q_COUNT];
    quantity_values(c.mean, k, value);
    for (int q = 0; q < Q_COUNT; q++) {
        double var = 0, tau = 0;
        for (const PointResult& r : runs) {
            var += r.q[q].error * r.q[q].error;
            tau += r.q[q].tau / n;
        }
        c.q[q] = {value[q], std::sqrt(var) / n, tau};
    }
    c.flags = 0;
    // A uniform field leaves the antiferromagnet's two Neel states alike where the two
    // sublattices are alike (both sides even).
    bool symmetric = o.h == 0.0f || (o.antiferro && p.lx % 2 == 0 && p.ly % 2 == 0);
    if (symmetric && c.crossings < CROSSINGS_NEEDED) {
        c.flags |= FLAG_FEW_CROSSINGS;
        c.q[Q_M].error = NAN;
    }
    c.tau_max = longest_tau(c);
    double measured = double(o.steps) * n;
    c.n_eff = c.tau_max > 0 ? measured / (2 * c.tau_max) : measured;
    if (double(o.steps) < RUN_TAUS * c.tau_max)
        c.flags |= FLAG_SHORT_RUN;
    if (double(o.equilibrate) < EQUILIBRATION_TAUS * c.tau_max)
        c.flags |= FLAG_SHORT_EQUILIBRATION;
    return c;
}

static void fnv(uint64_t* h, const void* data, size_t n)
{
    const unsigned char* c = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) {
        *h ^= c[i];
        *h *= 1099511628211ULL;
    }
}

uint64_t engine_state_hash()
{
    uint64_t h = 14695981039346656037ULL;
    for (int x = 0; x <= dl_x + 1; x++)
        fnv(&h, &is[x][0], size_t(dl_y + 2));
    fnv(&h, &energ, sizeof energ);
    fnv(&h, &m_akt, sizeof m_akt);
    fnv(&h, &x1, sizeof x1);
    fnv(&h, &x2, sizeof x2);
    fnv(&h, &x3, sizeof x3);
    return h;
}
