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
static long allocations;
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    allocations++;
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

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The blocking key reads of a scripted run: the first comes before Enter, the next when
// the run has ended.
Clock::time_point read_times[2];
long read_allocations[2];
int reads;

void on_read()
{
    if (reads < 2) {
        read_times[reads] = Clock::now();
        read_allocations[reads] = allocations;
    }
    reads++;
}

// K = 1000 at 180 x 180 and the default T = 0.6, the way ising-headless runs it.
void BM_run_headless(benchmark::State& state)
{
    HeadlessOptions options;
    std::string error;
    parse_key_script("Enter", &options.keys, &error);
    options.fixed_clock = true;
    options.clock = 12345;
    headless_set_getch_hook(on_read);
    double elapsed = 0.0;
    long allocs = 0;
    for (auto _ : state) {
        reads = 0;
        headless_run(options);
        elapsed += seconds_between(read_times[0], read_times[1]);
        allocs += read_allocations[1] - read_allocations[0];
    }
    headless_set_getch_hook(nullptr);
    state.counters["step_us"] = 1e6 * elapsed / (1000.0 * double(state.iterations()));
    state.counters["allocations"] = double(allocs);
}

// The run the benches here step.
Run bench_run;

// A new configuration of L x L at T, as the main loop makes it before a run.
void fresh_lattice(int16_t l, float t)
{
    program_reset();
    engine_reset(bench_run);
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
    relaks_prepare(bench_run);
    wykres(1);
}

// One step of a run, as the run loop makes it.
void run_step_shown()
{
    relaks(bench_run);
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
void BM_run_5000(benchmark::State& state)
{
    double early = 0.0, late = 0.0;
    long allocs = 0;
    for (auto _ : state) {
        fresh_lattice(180, 1.0f);
        if (state.range(0) == 1) {
            for (int k = 1; k < CZAS_MAX; k++)
                run_step_shown();
            wykres(1);
            m_zerow();
        }
        long a0 = allocations;
        Clock::time_point t0 = Clock::now();
        for (int k = 1; k < CZAS_MAX; k++) {
            if (k == 101)
                early += seconds_between(t0, Clock::now());
            if (k == CZAS_MAX - 100)
                t0 = Clock::now();
            run_step_shown();
        }
        late += seconds_between(t0, Clock::now());
        allocs += allocations - a0;
    }
    double it = double(state.iterations());
    state.counters["early_us"] = 1e6 * early / (100.0 * it);
    state.counters["late_us"] = 1e6 * late / (99.0 * it);
    state.counters["late/early"] = (late / 99.0) / (early / 100.0);
    state.counters["allocations"] = double(allocs);
}

// The work of a step besides its attempts at 180 x 180, T = 1: the chart segment,
// m_aktual with the correlation sums, ekr_aktual and one kbhit; as a share of the step.
void BM_outside_relaks(benchmark::State& state)
{
    fresh_lattice(180, 1.0f);
    double t_step = 0.0, t_rest = 0.0;
    for (auto _ : state) {
        if (m_licz >= CZAS_MAX - 1)
            m_zerow(), m_licz = 1;
        int16_t count_before = m_licz;
        m_licz = 0; // relaks alone, without its chart segment
        Clock::time_point t0 = Clock::now();
        relaks(bench_run);
        Clock::time_point t1 = Clock::now();
        m_licz = count_before;
        chart_step();
        m_aktual();
        ekr_aktual();
        m_licz++;
        benchmark::DoNotOptimize(kbhit());
        Clock::time_point t2 = Clock::now();
        t_step += seconds_between(t0, t1);
        t_rest += seconds_between(t1, t2);
    }
    double it = double(state.iterations());
    state.counters["rest_us"] = 1e6 * t_rest / it;
    state.counters["step_us"] = 1e6 * (t_step + t_rest) / it;
    state.counters["rest_%"] = 100.0 * t_rest / (t_step + t_rest);
}

BENCHMARK(BM_run_headless)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_run_5000)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drugi")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_outside_relaks)->Unit(benchmark::kMicrosecond);

} // namespace
