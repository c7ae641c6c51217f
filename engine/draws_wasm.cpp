// A block's draws in the page's vector build: the sites four at a time, with WebAssembly's
// 128-bit vectors where they pay (engine/draws.h says what they equal).
//
// WebAssembly's vectors have no 64-bit multiply of their own (the browser makes one of
// several 32-bit ones) and no shift or rotation by a lane's own count, which the integer
// source's states and its output need, and the AVX2 form written with them (kept in the
// history, commit "WIP: the page's vector form") made fewer sites a second than the plain
// form. So each state and its output stay scalar, where a rotation is one instruction, and
// the vectors make the rest: the indices, the edge and the site of four attempts at once.
#include "engine/draws.h"

#if ISING_WASM_SIMD

#include <wasm_simd128.h>

#include "core/state.h"
#include "engine/random.h"

// PCG32's output's top 15 bits, as pcg_output, in 32 bits.
static inline uint32_t draw_of(uint64_t state)
{
    const uint32_t xs = uint32_t(((state >> 18) ^ state) >> 27);
    return __builtin_rotateright32(xs, uint32_t(state >> 59)) >> 17;
}

void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    uint64_t st = state;
    const v128_t nx = wasm_i32x4_splat(lx), ny = wasm_i32x4_splat(ly);
    const v128_t one = wasm_i32x4_splat(1), dim = wasm_i32x4_splat(LAT_DIM);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // Attempt j's x from state 2 j on, its y from the state after.
        const uint64_t s0 = st, s2 = pcg_next2(st), s4 = pcg_next2(s2), s6 = pcg_next2(s4);
        st = pcg_next2(s6);
        const v128_t rx = wasm_u32x4_make(draw_of(s0), draw_of(s2), draw_of(s4), draw_of(s6));
        const v128_t ry = wasm_u32x4_make(draw_of(pcg_next(s0)), draw_of(pcg_next(s2)),
                                          draw_of(pcg_next(s4)), draw_of(pcg_next(s6)));
        // index_from: the products fit 32 bits.
        const v128_t x = wasm_i32x4_add(wasm_u32x4_shr(wasm_i32x4_mul(rx, nx), 15), one);
        const v128_t y = wasm_i32x4_add(wasm_u32x4_shr(wasm_i32x4_mul(ry, ny), 15), one);
        const v128_t edge = wasm_v128_or(
            wasm_v128_or(wasm_i32x4_eq(x, one), wasm_i32x4_eq(x, nx)),
            wasm_v128_or(wasm_i32x4_eq(y, one), wasm_i32x4_eq(y, ny)));
        const v128_t pos = wasm_i32x4_add(wasm_i32x4_mul(x, dim), y);
        wasm_v128_store(sites + i,
                        wasm_v128_or(pos, wasm_v128_and(edge, wasm_i32x4_splat(EDGE_BIT))));
    }
    state = make_sites_scalar(st, i, count, lx, ly, sites);
}

void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values)
{
    make_sites_vector(state, count, lx, ly, sites);
    make_gen_scalar(gen_values, 0, count);
}

int32_t gen_more(uint32_t* gen_values, int32_t from, int32_t count)
{
    const int32_t rounds = (count + GEN_ROUND - 1) / GEN_ROUND * GEN_ROUND;
    make_gen_scalar(gen_values + from, 0, rounds);
    return rounds;
}

#endif
