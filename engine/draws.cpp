// A block's site draws and gen values, made ahead: the plain forms, one draw after the
// other, and the choice of the version that runs.
#include "engine/draws.h"

#include "core/state.h"
#include "engine/random.h"
#include "core/cpu.h"

uint64_t make_sites_scalar(uint64_t st, int32_t i0, int32_t count, int16_t lx, int16_t ly,
                           int32_t* sites)
{
    for (int32_t i = i0; i < count; i++) {
        int32_t x = index_from(pcg_output(st), lx);
        int32_t y = index_from(pcg_output(pcg_next(st)), ly);
        st = pcg_next2(st);
        int32_t edge = (x == 1) | (x == lx) | (y == 1) | (y == ly);
        sites[i] = (x * LAT_DIM + y) | (edge << 31);
    }
    return st;
}

void make_gen_scalar(uint32_t* gen_values, int32_t i0, int32_t count)
{
    // Two values a round, so that the recursion's chain is half as long.
    uint64_t a1 = gen_values[i0 + 2], a2 = gen_values[i0 + 1], a3 = gen_values[i0];
    for (int32_t i = i0; i < count; i += 2) {
        uint32_t b1 = gen_x(a1, a2, a3), b2 = gen_x2(a1, a2, a3);
        gen_values[3 + i] = b1;
        gen_values[4 + i] = b2;
        a3 = a1, a2 = b1, a1 = b2;
    }
}

void make_draws_scalar(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values)
{
    state = make_sites_scalar(state, 0, count, lx, ly, sites);
    make_gen_scalar(gen_values, 0, count);
}

void make_draws(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                uint32_t* gen_values)
{
#if ISING_VECTORS
    if (cpu_vector) {
        make_draws_vector(state, count, lx, ly, sites, gen_values);
        return;
    }
#endif
    make_draws_scalar(state, count, lx, ly, sites, gen_values);
}

void make_sites(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
#if ISING_VECTORS
    if (cpu_vector) {
        make_sites_vector(state, count, lx, ly, sites);
        return;
    }
#endif
    state = make_sites_scalar(state, 0, count, lx, ly, sites);
}
