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

// gen's value k on from x1, x2, x3 is w1 x1 + w2 x2 + w3 x3 + w0 (mod 2^32 - 6). A round
// makes GEN_ROUND values from the 16-bit halves of the three before it, each a sum of six
// products below 2^48 and a constant, below 2^51: exact in doubles, which the vectors
// multiply two at a time. weights[p][0..5] are the factors of lo(x1), hi(x1), lo(x2), ...
// (those of a high half times 2^16) of values 2 p and 2 p + 1, weights[p][6] their w0.
struct GenWeights {
    double weights[GEN_ROUND / 2][7][2];
};

static constexpr GenWeights gen_weights()
{
    GenWeights g{};
    const GenJump jump = gen_jump();
    for (int k = 0; k < GEN_ROUND; k++) {
        const uint64_t* wk = jump.w[k];
        for (int j = 0; j < 3; j++) {
            g.weights[k / 2][2 * j][k % 2] = double(wk[j]);
            g.weights[k / 2][2 * j + 1][k % 2] = double((wk[j] << 16) % GEN_MOD);
        }
        g.weights[k / 2][6][k % 2] = double(wk[3]);
    }
    return g;
}

alignas(16) static constexpr GenWeights GEN_WEIGHTS = gen_weights();

// Values 2 p and 2 p + 1 of a round from the halves h, each as the bits of its double plus
// 2^52, whose low 32 bits are then the value.
static inline v128_t gen2(const v128_t* h, int p)
{
    const double(*w)[2] = GEN_WEIGHTS.weights[p];
    v128_t s = wasm_v128_load(w[6]);
    for (int j = 0; j < 6; j++)
        s = wasm_f64x2_add(s, wasm_f64x2_mul(h[j], wasm_v128_load(w[j])));
    // 2^32 = 6: s less q (2^32 - 6) for q = floor(s / 2^32) is below 2^32 + 2^22, and one
    // subtraction of the modulus at most leaves the remainder. Every step is exact.
    const v128_t mod = wasm_f64x2_splat(double(GEN_MOD));
    const v128_t q = wasm_f64x2_floor(wasm_f64x2_mul(s, wasm_f64x2_splat(0x1p-32)));
    v128_t t = wasm_f64x2_sub(s, wasm_f64x2_mul(q, mod));
    t = wasm_f64x2_sub(t, wasm_v128_and(wasm_f64x2_ge(t, mod), mod));
    return wasm_f64x2_add(t, wasm_f64x2_splat(0x1p52));
}

// Values 4 o .. 4 o + 3 of a round in order.
static inline v128_t gen4(const v128_t* h, int o)
{
    return wasm_i32x4_shuffle(gen2(h, 2 * o), gen2(h, 2 * o + 1), 0, 2, 4, 6);
}

static inline v128_t half_splat(uint32_t half)
{
    return wasm_f64x2_splat(double(half));
}

// gen_values[3 + i] for from <= i < from + count (a multiple of GEN_ROUND), from the three
// before.
static void gen_rounds(uint32_t* gen_values, int32_t from, int32_t count)
{
    uint32_t x1 = gen_values[from + 2], x2 = gen_values[from + 1], x3 = gen_values[from];
    for (int32_t g = from; g < from + count; g += GEN_ROUND) {
        const v128_t h[6] = {half_splat(x1 & 0xFFFF), half_splat(x1 >> 16),
                             half_splat(x2 & 0xFFFF), half_splat(x2 >> 16),
                             half_splat(x3 & 0xFFFF), half_splat(x3 >> 16)};
        uint32_t* dest = gen_values + 3 + g;
        // The round's last values first: the next round waits on them alone.
        const v128_t last = gen4(h, GEN_ROUND / 4 - 1);
        x1 = uint32_t(wasm_i32x4_extract_lane(last, 3));
        x2 = uint32_t(wasm_i32x4_extract_lane(last, 2));
        x3 = uint32_t(wasm_i32x4_extract_lane(last, 1));
        wasm_v128_store(dest + GEN_ROUND - 4, last);
        for (int o = 0; o < GEN_ROUND / 4 - 1; o++)
            wasm_v128_store(dest + 4 * o, gen4(h, o));
    }
}

void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values)
{
    make_sites_vector(state, count, lx, ly, sites);
    const int32_t g = count / GEN_ROUND * GEN_ROUND;
    gen_rounds(gen_values, 0, g);
    make_gen_scalar(gen_values, g, count);
}

int32_t gen_more(uint32_t* gen_values, int32_t from, int32_t count)
{
    const int32_t rounds = (count + GEN_ROUND - 1) / GEN_ROUND * GEN_ROUND;
    gen_rounds(gen_values, from, rounds);
    return rounds;
}

#endif
