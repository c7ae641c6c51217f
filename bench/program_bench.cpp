// Whole relaxation runs: time per step at the start and the end, the work around the step,
// and the allocations made while a run goes on (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "app/program.h"
#include "core/state.h"
#include "engine/config.h"
#include "engine/energy.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "measure/stats.h"
#include "platform/backend.h"
#include "hosts/headless/headless.h"
#include "screen/charts.h"
#include "screen/panels.h"

using namespace sim;

// Every allocation of the process passes here; a run must add none. (GCC cannot see
// that these pair with each other.)
static long alokacje;
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    alokacje++;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using Zegar = std::chrono::steady_clock;

double sekundy(Zegar::time_point a, Zegar::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The blocking key reads of a scripted run: the first comes before Enter, the next when
// the run has ended.
Zegar::time_point odczyty[2];
long alok_odczyty[2];
int odczyt_nr;

void przy_odczycie()
{
    if (odczyt_nr < 2) {
        odczyty[odczyt_nr] = Zegar::now();
        alok_odczyty[odczyt_nr] = alokacje;
    }
    odczyt_nr++;
}

// K = 1000 at 180 x 180 and the default T = 0.6, the way ising-headless runs it.
void BM_przebieg_headless(benchmark::State& state)
{
    HeadlessOptions options;
    std::string error;
    parse_key_script("Enter", &options.keys, &error);
    options.fixed_clock = true;
    options.clock = 12345;
    headless_set_getch_hook(przy_odczycie);
    double czas = 0.0;
    long alok = 0;
    for (auto _ : state) {
        odczyt_nr = 0;
        headless_run(options);
        czas += sekundy(odczyty[0], odczyty[1]);
        alok += alok_odczyty[1] - alok_odczyty[0];
    }
    headless_set_getch_hook(nullptr);
    state.counters["krok_us"] = 1e6 * czas / (1000.0 * double(state.iterations()));
    state.counters["alokacje"] = double(alok);
}

// A new configuration of L x L at T, as the main loop makes it before a run.
void nowy(int16_t l, float t)
{
    program_reset();
    headless_prepare({});
    dl_x = dl_y = l;
    temp = t;
    m_licz_max = CZAS_MAX;
    srand15(4321);
    x1 = 4321, x2 = 4321 * 16807 % 65536, x3 = 777;
    m_zerow();
    is_rozkl();
    energ_aktual();
    m_aktual();
    m_licz++;
    ex_aktual();
    relaks_prepare();
    wykres(1);
}

// One step of a run, as the run loop makes it.
void krok_przebiegu()
{
    relaks();
    m_aktual();
    ekr_aktual();
    m_licz++;
    benchmark::DoNotOptimize(kbhit());
}

// K = 5000 at 180 x 180, T = 1: the mean time of steps 1..100 and of 4901..5000. Of the
// run on a new configuration (drugi:0), whose random lattice orders as it goes, fewer
// cells flipping at its end; and of the next run on the lattice that one leaves, as Enter
// makes it again (drugi:1): at equilibrium throughout, so that only what a run makes grow
// could tell its end from its start.
void BM_przebieg_5000(benchmark::State& state)
{
    double pocz = 0.0, konc = 0.0;
    long alok = 0;
    for (auto _ : state) {
        nowy(180, 1.0f);
        if (state.range(0) == 1) {
            for (int k = 1; k < CZAS_MAX; k++)
                krok_przebiegu();
            wykres(1);
            m_zerow();
        }
        long a0 = alokacje;
        Zegar::time_point t0 = Zegar::now();
        for (int k = 1; k < CZAS_MAX; k++) {
            if (k == 101)
                pocz += sekundy(t0, Zegar::now());
            if (k == CZAS_MAX - 100)
                t0 = Zegar::now();
            krok_przebiegu();
        }
        konc += sekundy(t0, Zegar::now());
        alok += alokacje - a0;
    }
    double it = double(state.iterations());
    state.counters["pocz_us"] = 1e6 * pocz / (100.0 * it);
    state.counters["konc_us"] = 1e6 * konc / (99.0 * it);
    state.counters["konc/pocz"] = (konc / 99.0) / (pocz / 100.0);
    state.counters["alokacje"] = double(alok);
}

// The work of a step besides its attempts at 180 x 180, T = 1: the chart segment,
// m_aktual with the correlation sums, ekr_aktual and one kbhit; as a share of the step.
void BM_poza_relaks(benchmark::State& state)
{
    nowy(180, 1.0f);
    double t_relaks = 0.0, t_reszta = 0.0;
    for (auto _ : state) {
        if (m_licz >= CZAS_MAX - 1)
            m_zerow(), m_licz = 1;
        int16_t licz = m_licz;
        m_licz = 0; // relaks alone, without its chart segment
        Zegar::time_point t0 = Zegar::now();
        relaks();
        Zegar::time_point t1 = Zegar::now();
        m_licz = licz;
        chart_step();
        m_aktual();
        ekr_aktual();
        m_licz++;
        benchmark::DoNotOptimize(kbhit());
        Zegar::time_point t2 = Zegar::now();
        t_relaks += sekundy(t0, t1);
        t_reszta += sekundy(t1, t2);
    }
    double it = double(state.iterations());
    state.counters["reszta_us"] = 1e6 * t_reszta / it;
    state.counters["krok_us"] = 1e6 * (t_relaks + t_reszta) / it;
    state.counters["udzial_%"] = 100.0 * t_reszta / (t_relaks + t_reszta);
}

BENCHMARK(BM_przebieg_headless)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_przebieg_5000)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drugi")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_poza_relaks)->Unit(benchmark::kMicrosecond);

} // namespace
