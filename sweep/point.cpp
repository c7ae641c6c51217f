// One sweep point, driven through the program's own start-up, set-up and relaxation step
// in the order the window calls them, so that its lattice is the window's.
#include "sweep/point.h"

#include "app/program.h"
#include "core/state.h"
#include "engine/random.h"
#include "platform/backend.h"
#include "screen/layout.h"
#include "screen/panels.h"
#include "sweep/backend.h"
#include "sweep/exact.h"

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

PointResult run_point(const SweepOptions& o, const SweepPoint& p)
{
    sweep_set_clock(p.clock);
    program_reset();
    gr_init();
    seed_random();
    draw_frame();
    new_configuration();  // the start-up parameters' configuration, as the window makes it
    set_parameters(o, p);
    new_configuration();

    relaxation_start();
    for (int64_t i = 0; i < o.equilibrate; i++)
        run_step();
    Blocking b;
    blocking_start(&b, o.steps);
    // energ counts each pair twice and the field once; the energy per spin counts each once.
    double h = o.h;
    for (int64_t i = 0; i < o.steps; i++) {
        run_step();
        double m = m_akt;
        blocking_add(&b, m, 0.5 * (energ - h * m));
    }

    PointResult r = {};
    r.index = p.index;
    r.blocks = b.blocks;
    blocking_estimates(b, double(p.lx) * p.ly, absolute_temperature(p.t), r.q);
    r.state_hash = engine_state_hash();
    return r;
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
