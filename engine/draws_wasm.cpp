// A block's draws in the page's vector build: the plain forms, one draw after the other.
//
// Measured under node (V8, 180 x 180, blocks of 2048): WebAssembly's vectors have no
// 64-bit multiply and no shift by a lane's own count, which the integer source's states and
// its output's rotation need, and the vector forms written as the AVX2 ones are (kept in
// the history, commit "WIP: the page's vector form") made 294 M sites/s against the plain
// form's 329 and 340 M gen values/s against 514. So the page's vector form makes the draws
// as the plain form does; only the attempts and the marked cells' drawing gain.
#include "engine/draws.h"

#if ISING_WASM_SIMD

void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    state = make_sites_scalar(state, 0, count, lx, ly, sites);
}

void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values)
{
    make_draws_scalar(state, count, lx, ly, sites, gen_values);
}

int32_t gen_more(uint32_t* gen_values, int32_t from, int32_t count)
{
    const int32_t rounds = (count + GEN_ROUND - 1) / GEN_ROUND * GEN_ROUND;
    make_gen_scalar(gen_values + from, 0, rounds);
    return rounds;
}

#endif
