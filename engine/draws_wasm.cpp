// A block's site draws and gen values made with WebAssembly's 128-bit vectors (engine/draws.h
// says what they equal), beside the AVX2 form in engine/draws_avx2.cpp.
#include "engine/draws.h"

#if ISING_WASM_SIMD

#include <wasm_simd128.h>

#include "core/state.h"
#include "engine/random.h"

// ---- jump-ahead constants, worked out at compile time ----

// The integer source k states on: s -> a s + c (mod 2^64).
struct Jump {
    uint64_t a, c;
};

constexpr Jump pcg_jump(int k)
{
    Jump s{1, 0};
    for (int i = 0; i < k; i++)
        s = {s.a * PCG_MUL, s.c * PCG_MUL + PCG_INC};
    return s;
}

// A round of eight attempts moves each of its sixteen states on by 16.
constexpr Jump JUMP16 = pcg_jump(16);

// gen's value k of a round from x1, x2, x3 is w1 x1 + w2 x2 + w3 x3 + w0 (mod 2^32 - 6),
// each x taken as its 16-bit halves: factors[q][0..5] are the factors of lo(x1), hi(x1),
// lo(x2), ... (those of a high half times 2^16) for the four values 4 q .. 4 q + 3 in
// order, factors[q][6] the constant w0.
struct GenFactors {
    uint32_t factors[GEN_ROUND / 4][7][4];
};

constexpr GenFactors gen_factors()
{
    GenFactors g{};
    // w[k] holds (w1, w2, w3, w0) of value k - 3: values -1, -2, -3 are x1, x2, x3.
    uint64_t w[GEN_ROUND + 3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (int k = 3; k < GEN_ROUND + 3; k++)
        for (int j = 0; j < 4; j++)
            w[k][j] = (1176 * w[k - 1][j] + 1476 * w[k - 2][j] + 1776 * w[k - 3][j] +
                       (j == 3)) % GEN_MOD;
    for (int k = 0; k < GEN_ROUND; k++) {
        const uint64_t* wk = w[k + 3];
        for (int j = 0; j < 3; j++) {
            g.factors[k / 4][2 * j][k % 4] = uint32_t(wk[j]);
            g.factors[k / 4][2 * j + 1][k % 4] = uint32_t((wk[j] << 16) % GEN_MOD);
        }
        g.factors[k / 4][6][k % 4] = uint32_t(wk[3]);
    }
    return g;
}

alignas(16) constexpr GenFactors GEN_FACTORS = gen_factors();

// ---- gen ----

// s mod (2^32 - 6) in each 64-bit lane, for s below 2^51: 2^32 = 6, so the high part,
// below 2^19, folds down to less than 2^32 + 2^22, then one subtraction at most.
static inline v128_t gen_mod2(v128_t s)
{
    const v128_t t = wasm_i64x2_add(wasm_v128_and(s, wasm_i64x2_splat(0xFFFFFFFF)),
                                    wasm_i64x2_mul(wasm_u64x2_shr(s, 32), wasm_i64x2_splat(6)));
    const v128_t u = wasm_i64x2_sub(t, wasm_i64x2_splat(int64_t(GEN_MOD)));
    return wasm_v128_bitselect(t, u, wasm_i64x2_shr(u, 63));
}

// Four values of gen, 4 q .. 4 q + 3 of the round, from the halves h of x1, x2, x3 (h[0] =
// lo(x1), h[1] = hi(x1), ..., each in every 32-bit lane): six products below 2^48 each.
static inline v128_t gen4(const v128_t* h, int q)
{
    const v128_t* w = (const v128_t*)GEN_FACTORS.factors[q];
    v128_t lo = wasm_u64x2_extend_low_u32x4(w[6]), hi = wasm_u64x2_extend_high_u32x4(w[6]);
    for (int j = 0; j < 6; j++) {
        lo = wasm_i64x2_add(lo, wasm_u64x2_extmul_low_u32x4(h[j], w[j]));
        hi = wasm_i64x2_add(hi, wasm_u64x2_extmul_high_u32x4(h[j], w[j]));
    }
    return wasm_i32x4_shuffle(gen_mod2(lo), gen_mod2(hi), 0, 2, 4, 6);
}

// gen_values[3 + i] for from <= i < from + count (a multiple of GEN_ROUND), from the three
// before.
static void gen_rounds(uint32_t* gen_values, int32_t from, int32_t count)
{
    uint32_t x1 = gen_values[from + 2], x2 = gen_values[from + 1], x3 = gen_values[from];
    for (int32_t g = from; g < from + count; g += GEN_ROUND) {
        const v128_t h[6] = {wasm_i32x4_splat(int32_t(x1 & 0xFFFF)), wasm_i32x4_splat(int32_t(x1 >> 16)),
                             wasm_i32x4_splat(int32_t(x2 & 0xFFFF)), wasm_i32x4_splat(int32_t(x2 >> 16)),
                             wasm_i32x4_splat(int32_t(x3 & 0xFFFF)), wasm_i32x4_splat(int32_t(x3 >> 16))};
        uint32_t* dest = gen_values + 3 + g;
        // The round's last values first: the next round waits on them alone.
        const v128_t last = gen4(h, GEN_ROUND / 4 - 1);
        x1 = wasm_u32x4_extract_lane(last, 3);
        x2 = wasm_u32x4_extract_lane(last, 2);
        x3 = wasm_u32x4_extract_lane(last, 1);
        wasm_v128_store(dest + GEN_ROUND - 4, last);
        for (int q = 0; q < GEN_ROUND / 4 - 1; q++)
            wasm_v128_store(dest + 4 * q, gen4(h, q));
    }
}

int32_t gen_more(uint32_t* gen_values, int32_t from, int32_t count)
{
    const int32_t rounds = (count + GEN_ROUND - 1) / GEN_ROUND * GEN_ROUND;
    gen_rounds(gen_values, from, rounds);
    return rounds;
}

// ---- sites ----

// The draws of two states, one in each 64-bit lane, in the low 15 bits of the lane's low
// half: PCG32's output rotated right by rot as the high and low halves of xs 2^(32 - rot),
// made as (xs 2^(31 - rot)) 2, whose factor a float's exponent gives exactly.
static inline v128_t pcg_draws2(v128_t s)
{
    const v128_t xs = wasm_v128_and(wasm_u64x2_shr(wasm_v128_xor(wasm_u64x2_shr(s, 18), s), 27),
                                    wasm_i64x2_splat(0xFFFFFFFF));
    const v128_t rot = wasm_u64x2_shr(s, 59);
    const v128_t factor = wasm_u32x4_trunc_sat_f32x4(
        wasm_i32x4_shl(wasm_i32x4_sub(wasm_i32x4_splat(127 + 31), rot), 23));
    const v128_t p = wasm_i64x2_shl(
        wasm_u64x2_extmul_low_u32x4(wasm_i32x4_shuffle(xs, xs, 0, 2, 0, 2),
                                    wasm_i32x4_shuffle(factor, factor, 0, 2, 0, 2)),
        1);
    return wasm_v128_and(wasm_u64x2_shr(wasm_v128_or(p, wasm_u64x2_shr(p, 32)), 17),
                         wasm_i64x2_splat(0x7FFF));
}

// The sites of four attempts from their states: attempt a's x and y states are the two
// lanes of s[a]. n holds (lx, ly, lx, ly) in 32-bit lanes.
static inline v128_t sites4(const v128_t* s, v128_t n)
{
    const v128_t d01 = wasm_i32x4_shuffle(pcg_draws2(s[0]), pcg_draws2(s[1]), 0, 2, 4, 6);
    const v128_t d23 = wasm_i32x4_shuffle(pcg_draws2(s[2]), pcg_draws2(s[3]), 0, 2, 4, 6);
    // index_from: the products fit 32 bits.
    const v128_t one = wasm_i32x4_splat(1);
    const v128_t i01 = wasm_i32x4_add(wasm_u32x4_shr(wasm_i32x4_mul(d01, n), 15), one);
    const v128_t i23 = wasm_i32x4_add(wasm_u32x4_shr(wasm_i32x4_mul(d23, n), 15), one);
    const v128_t x = wasm_i32x4_shuffle(i01, i23, 0, 2, 4, 6);
    const v128_t y = wasm_i32x4_shuffle(i01, i23, 1, 3, 5, 7);
    const v128_t lx = wasm_i32x4_shuffle(n, n, 0, 0, 0, 0), ly = wasm_i32x4_shuffle(n, n, 1, 1, 1, 1);
    const v128_t edge = wasm_v128_or(wasm_v128_or(wasm_i32x4_eq(x, one), wasm_i32x4_eq(x, lx)),
                                     wasm_v128_or(wasm_i32x4_eq(y, one), wasm_i32x4_eq(y, ly)));
    const v128_t pos = wasm_i32x4_add(wasm_i32x4_mul(x, wasm_i32x4_splat(LAT_DIM)), y);
    return wasm_v128_or(pos, wasm_v128_and(edge, wasm_i32x4_splat(EDGE_BIT)));
}

void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    uint64_t st = state;
    int32_t i = 0;
    if (count >= 8) {
        // Attempt a of a round: its x and y states in s[a].
        v128_t s[8];
        for (int a = 0; a < 8; a++, st = pcg_next2(st))
            s[a] = wasm_i64x2_make(int64_t(st), int64_t(pcg_next(st)));
        const v128_t jump_a = wasm_i64x2_splat(int64_t(JUMP16.a));
        const v128_t jump_c = wasm_i64x2_splat(int64_t(JUMP16.c));
        const v128_t n = wasm_i32x4_make(lx, ly, lx, ly);
        for (; i + 8 <= count; i += 8) {
            wasm_v128_store(sites + i, sites4(s, n));
            wasm_v128_store(sites + i + 4, sites4(s + 4, n));
            for (int a = 0; a < 8; a++)
                s[a] = wasm_i64x2_add(wasm_i64x2_mul(s[a], jump_a), jump_c);
        }
        st = uint64_t(wasm_i64x2_extract_lane(s[0], 0));
    }
    state = make_sites_scalar(st, i, count, lx, ly, sites);
}

void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values)
{
    make_sites_vector(state, count, lx, ly, sites);
    const int32_t g = count / GEN_ROUND * GEN_ROUND;
    gen_rounds(gen_values, 0, g);
    make_gen_scalar(gen_values, g, count);
}

#endif
