// Attempts per second of the relaxation step, beside a usual reference, a floor and its draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/program.h"
#include "core/state.h"
#include "engine/config.h"
#include "engine/draws.h"
#include "engine/energy.h"
#include "engine/flips.h"
#include "engine/literal.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "core/cpu.h"
#include "hosts/headless/headless.h"

using namespace sim;

namespace {

const float temps[] = {0.6f, 1.0f, 3.0f};
const float fields[] = {0.0f, 0.5f};

// The run the step benches step.
Run bench_run;

void step()
{
    relaks(bench_run);
}

// A configuration of the case, its factors, and about two million attempts to settle.
void set_up(benchmark::State& state)
{
    program_reset();
    engine_reset(bench_run);
    headless_prepare({});
    dl_x = dl_y = int16_t(state.range(0));
    temp = temps[state.range(1)];
    h_zew = fields[state.range(2)];
    srand15(1234);
    x1 = 1234, x2 = 1234 * 16807 % 65536, x3 = 1000;
    is_rozkl();
    energ_aktual();
    ex_aktual();
    relaks_prepare(bench_run);
    for (long n = 0; n < 2000000; n += long(dl_x) * dl_y)
        relaks(bench_run);
}

// Steps over the case, each by step(), with an engine switch (when given) held at held_at.
void steps_of(benchmark::State& state, void (*step)(), bool* engine_switch = nullptr,
              bool held_at = false)
{
    set_up(state);
    const bool was = engine_switch != nullptr && *engine_switch;
    if (engine_switch != nullptr)
        *engine_switch = held_at;
    for (auto _ : state)
        step();
    if (engine_switch != nullptr)
        *engine_switch = was;
    state.SetItemsProcessed(state.iterations() * int64_t(dl_x) * dl_y);
}

// The step as the program runs it, drawing every flip into the canvas.
void BM_relaks(benchmark::State& state)
{
    steps_of(state, step);
}

// The step with the vector versions off, as a processor without AVX2 runs it.
void BM_relaks_scalar(benchmark::State& state)
{
    steps_of(state, step, &cpu_vector, false);
}

// The literal step, the plain form the others equal.
void BM_relaks_literal(benchmark::State& state)
{
    steps_of(state, relaks_literal);
}

// A block's draws as relaks makes them, kept here for the floor and make_draws alone.
int32_t sites[BLOCK];
uint32_t gen_values[BLOCK + 4];

// The floor: the two site draws from our integer source as relaks makes them, block by
// block, and the four neighbour loads.
void BM_floor(benchmark::State& state)
{
    set_up(state);
    uint64_t st = rand_state;
    const int32_t n = int32_t(dl_x) * dl_y;
    int sum = 0;
    for (auto _ : state) {
        for (int32_t i0 = 0; i0 < n; i0 += BLOCK) {
            int32_t count = n - i0 < BLOCK ? n - i0 : BLOCK;
            make_sites(st, count, dl_x, dl_y, sites);
            for (int32_t i = 0; i < count; i++) {
                const int8_t* c = &is[0][0] + (sites[i] & ~EDGE_BIT);
                sum += c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(n));
}

// A step's draws alone, block by block, by the version given.
using MakeDraws = void (*)(uint64_t&, int32_t, int16_t, int16_t, int32_t*, uint32_t*);

void draw_blocks(benchmark::State& state, MakeDraws f)
{
    const int16_t l = int16_t(state.range(0));
    const int32_t n = int32_t(l) * l;
    uint64_t st = 1234;
    gen_values[0] = 1000, gen_values[1] = 1234 * 16807 % 65536, gen_values[2] = 1234;
    for (auto _ : state) {
        for (int32_t i0 = 0; i0 < n; i0 += BLOCK) {
            int32_t count = n - i0 < BLOCK ? n - i0 : BLOCK;
            f(st, count, l, l, sites, gen_values);
            gen_values[0] = gen_values[count], gen_values[1] = gen_values[count + 1];
            gen_values[2] = gen_values[count + 2];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(n));
}

// make_draws as the program picks it for this CPU.
void BM_make_draws(benchmark::State& state)
{
    draw_blocks(state, make_draws);
}

// The plain version, for comparison.
void BM_make_draws_scalar(benchmark::State& state)
{
    draw_blocks(state, make_draws_scalar);
}

// The reference: Metropolis as it is usually written. std::mt19937 with a distribution
// object per draw, std::exp for every uphill move, neighbours by modulo on a periodic
// lattice of its own without a border, nothing drawn.
int8_t ref_lattice[360][360];

void BM_reference(benchmark::State& state)
{
    const int L = int(state.range(0));
    const double t_abs = TC_UNIT * temps[state.range(1)];
    const double h = fields[state.range(2)];
    std::mt19937 mt(1234);
    for (int x = 0; x < L; x++)
        for (int y = 0; y < L; y++)
            ref_lattice[x][y] = std::uniform_int_distribution<int>(0, 1)(mt) ? 1 : -1;
    const long n = long(L) * L;
    double e = 0.0, m = 0.0;
    auto step = [&] {
        for (long i = 0; i < n; i++) {
            int x = std::uniform_int_distribution<int>(0, L - 1)(mt);
            int y = std::uniform_int_distribution<int>(0, L - 1)(mt);
            int s = ref_lattice[x][y];
            int sum = ref_lattice[(x + 1) % L][y] + ref_lattice[(x + L - 1) % L][y] +
                      ref_lattice[x][(y + 1) % L] + ref_lattice[x][(y + L - 1) % L];
            double d = 2.0 * s * (sum + h);
            if (d <= 0.0 || std::uniform_real_distribution<double>(0.0, 1.0)(mt) < std::exp(-d / t_abs)) {
                ref_lattice[x][y] = int8_t(-s);
                e += 2.0 * d / double(n);
                m -= 2.0 * s / double(n);
            }
        }
    };
    for (long k = 0; k < 2000000; k += n)
        step();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int l : {60, 180, 360})
        for (int t = 0; t < 3; t++)
            for (int h = 0; h < 2; h++)
                b->Args({l, t, h});
    b->ArgNames({"L", "T", "H"});
    // The fastest repetition, as a rate: a shared machine only ever slows a run down.
    b->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });
}

BENCHMARK(BM_relaks)->Apply(cases);
BENCHMARK(BM_relaks_scalar)->Apply(cases);
BENCHMARK(BM_relaks_literal)->Apply(cases);
BENCHMARK(BM_reference)->Apply(cases);
BENCHMARK(BM_floor)->Apply(cases);
BENCHMARK(BM_make_draws)->Arg(180)->Arg(360)->ArgName("L");
BENCHMARK(BM_make_draws_scalar)->Arg(180)->Arg(360)->ArgName("L");

} // namespace
