// Attempts per second of the relaxation step, against its floor and a naive reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "app/state.h"
#include "engine/config.h"
#include "engine/energy.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "platform/headless/headless.h"
#include "screen/graphics.h"

namespace {

const float temps[] = {0.6f, 1.0f, 3.0f};
const float fields[] = {0.0f, 0.5f};

// A configuration of the case, its factors, and about two million attempts to settle.
void set_up(benchmark::State& state)
{
    state_reset();
    headless_prepare({});
    dl_x = dl_y = int16_t(state.range(0));
    temp = temps[state.range(1)];
    h_zew = fields[state.range(2)];
    srand_is(1234);
    x1 = 1234, x2 = 1234 * 16807 % 65536, x3 = 1000;
    is_rozkl();
    energ_aktual();
    ex_aktual();
    m_licz = 0; // the chart segment belongs to the screen, not to this measurement
    for (long n = 0; n < 2000000; n += long(dl_x) * dl_y)
        relaks();
}

void BM_relaks(benchmark::State& state)
{
    set_up(state);
    for (auto _ : state)
        relaks();
    state.SetItemsProcessed(state.iterations() * int64_t(dl_x) * dl_y);
}

// The floor: two site draws and the four neighbour loads, nothing else.
void BM_floor(benchmark::State& state)
{
    set_up(state);
    uint64_t st = rand_stan;
    int sum = 0;
    for (auto _ : state) {
        int32_t n = int32_t(dl_x) * dl_y;
        for (int32_t i = 0; i < n; i++) {
            int16_t x = index_z(pcg_wyj(st), dl_x);
            int16_t y = index_z(pcg_wyj(pcg_krok(st)), dl_y);
            st = pcg_krok2(st);
            sum += neighbour_sum(x, y);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dl_x) * dl_y);
}

// What one would write first: mt19937, modulo for the site, exp for every uphill move,
// the general fill for every flip.
void BM_naive(benchmark::State& state)
{
    set_up(state);
    std::mt19937 mt(1234);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    double t_abs = 2.269 * temp;
    for (auto _ : state) {
        int32_t n = int32_t(dl_x) * dl_y;
        for (int32_t i = 0; i < n; i++) {
            int x = 1 + int(mt() % uint32_t(dl_x));
            int y = 1 + int(mt() % uint32_t(dl_y));
            int s = is[x][y];
            double d = 2.0 * s * (ferr * neighbour_sum(int16_t(x), int16_t(y)) + h_zew);
            if (d > 0 && uni(mt) >= std::exp(-d / t_abs))
                continue;
            is[x][y] = int8_t(-s);
            if (w_brz == 0)
                copy_cell_to_border(int16_t(x), int16_t(y));
            energ += 2 * (d - s * h_zew) / (double(dl_x) * dl_y);
            m_akt += float(-2 * s / (double(dl_x) * dl_y));
            setfillstyle(SOLID_FILL, s < 0 ? s1 : s_1);
            bar(int16_t(5 + (x - 1) * dl), int16_t(5 + (y - 1) * dl), int16_t(4 + x * dl),
                int16_t(4 + y * dl));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dl_x) * dl_y);
}

void cases(benchmark::internal::Benchmark* b)
{
    for (int l : {60, 180, 360})
        for (int t = 0; t < 3; t++)
            for (int h = 0; h < 2; h++)
                b->Args({l, t, h});
    b->ArgNames({"L", "T", "H"});
}

BENCHMARK(BM_relaks)->Apply(cases);
BENCHMARK(BM_floor)->Apply(cases);
BENCHMARK(BM_naive)->Apply(cases);

} // namespace
