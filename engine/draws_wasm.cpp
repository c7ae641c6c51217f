// A block's draws in the page's vector build: the sites eight at a time, with WebAssembly's
// 128-bit vectors where they pay (engine/draws.h says what they equal).
//
// WebAssembly's vectors have no 64-bit multiply of their own (the browser makes one of
// several 32-bit ones) and no shift or rotation by a lane's own count, which the integer
// source's states and its output need. So the states stay scalar, eight of them side by
// side, each moved on a round at a time so that none waits for another; the x draws' output
// is made in vectors, with a byte shuffle and a multiply for the rotation, and the y
// draws' in scalar registers, where a rotation is one instruction: the two halves keep
// the browser's vector and scalar units busy side by side, which either alone is not.
#include "engine/draws.h"

#if ISING_WASM_SIMD

#include <wasm_simd128.h>

#include "core/state.h"
#include "engine/random.h"

// ---- the sites ----

// v, hidden from the compiler, which otherwise turns a round's scalar states into the
// browser's slow 64-bit vector multiply, or x == 1 into a product below 2^15 (four
// instructions in the browser where the comparison is one).
static inline uint64_t opaque(uint64_t v)
{
    __asm__("" : "+r"(v));
    return v;
}

static inline v128_t opaque(v128_t v)
{
    __asm__("" : "+r"(v));
    return v;
}

// The integer source k states on from s is a[k] s + c[k] (mod 2^64).
struct StateJumps {
    uint64_t a[17], c[17];
};

static constexpr StateJumps state_jumps()
{
    StateJumps j{{1}, {0}};
    for (int k = 1; k <= 16; k++) {
        j.a[k] = j.a[k - 1] * PCG_MUL;
        j.c[k] = j.c[k - 1] * PCG_MUL + PCG_INC;
    }
    return j;
}

static constexpr StateJumps JUMPS = state_jumps();

// The state k on from s, kept scalar.
static inline uint64_t state_on(uint64_t s, int k)
{
    return opaque(s * JUMPS.a[k] + JUMPS.c[k]);
}

// pcg_output, in 32 bits. The shift is kept apart from the xor, or the compiler makes it
// two shifts of the state, an instruction more.
static inline uint32_t draw_of(uint64_t state)
{
    const uint32_t xs = uint32_t((opaque(state >> 18) ^ state) >> 27);
    return __builtin_rotateright32(xs, uint32_t(state >> 59)) >> 17;
}

// rotr(xs, rot) >> 17 in each lane, as pcg_output, rot the top 5 bits of high: bits
// 17 + rot .. 31 + rot of xs twice over (xs:xs), rot = 8 q + b. A byte shuffle takes bytes
// 1 + q .. 4 + q of it, which puts those bits at 9 + b .. 23 + b, and a multiply by
// 2^(7 - b) moves them to 16 .. 30.
static inline v128_t rotated_draws(v128_t xs, v128_t high)
{
    const v128_t q = wasm_i32x4_mul(wasm_u32x4_shr(high, 30), wasm_i32x4_splat(0x01010101));
    const v128_t bytes = wasm_v128_or(wasm_v128_and(wasm_i32x4_add(q, wasm_i32x4_splat(0x04030201)),
                                                    wasm_i32x4_splat(0x03030303)),
                                      wasm_i32x4_make(0, 0x04040404, 0x08080808, 0x0C0C0C0C));
    const v128_t window = wasm_i8x16_swizzle(xs, bytes);
    // Table bytes 0..7 are 2^(7 - b); a lane's other three bytes index past the table,
    // which gives 0.
    const v128_t powers = wasm_i8x16_make(-128, 64, 32, 16, 8, 4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    const v128_t b = wasm_v128_or(wasm_v128_and(wasm_u32x4_shr(high, 27), wasm_i32x4_splat(7)),
                                  wasm_i32x4_splat(int32_t(0x80808000)));
    const v128_t moved = wasm_i32x4_mul(window, wasm_i8x16_swizzle(powers, b));
    return wasm_u32x4_shr(wasm_i32x4_shl(moved, 1), 17);
}

// The draws of four states in vectors: their halves gathered, then pcg_output's xs, the
// low 32 bits of (s >> 45) ^ (s >> 27), and its rotation by s >> 59.
static inline v128_t draws_of(uint64_t s0, uint64_t s1, uint64_t s2, uint64_t s3)
{
    const v128_t a = wasm_i64x2_make(int64_t(s0), int64_t(s1));
    const v128_t b = wasm_i64x2_make(int64_t(s2), int64_t(s3));
    const v128_t low = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6);
    const v128_t high = wasm_i32x4_shuffle(a, b, 1, 3, 5, 7);
    const v128_t xs =
        wasm_v128_xor(wasm_v128_or(wasm_i32x4_shl(high, 5), wasm_u32x4_shr(low, 27)),
                      wasm_u32x4_shr(high, 13));
    return rotated_draws(xs, high);
}

// Four attempts' sites from their x and y draws, with the edge bit or without it (bare).
template <bool bare>
static inline v128_t sites_of(v128_t rx, v128_t ry, v128_t nx, v128_t ny)
{
    // index_from less its 1: the products fit 32 bits.
    const v128_t x0 = wasm_u32x4_shr(wasm_i32x4_mul(rx, nx), 15);
    const v128_t y0 = wasm_u32x4_shr(wasm_i32x4_mul(ry, ny), 15);
    if (bare) {
        const v128_t p0 = wasm_i32x4_add(wasm_i32x4_mul(x0, wasm_i32x4_splat(LAT_DIM)), y0);
        return wasm_i32x4_add(p0, wasm_i32x4_splat(LAT_DIM + 1));
    }
    const v128_t one = wasm_i32x4_splat(1);
    const v128_t x = opaque(wasm_i32x4_add(x0, one)), y = opaque(wasm_i32x4_add(y0, one));
    const v128_t edge =
        wasm_v128_or(wasm_v128_or(wasm_i32x4_eq(x, one), wasm_i32x4_eq(x, nx)),
                     wasm_v128_or(wasm_i32x4_eq(y, one), wasm_i32x4_eq(y, ny)));
    const v128_t pos = wasm_i32x4_add(wasm_i32x4_mul(x, wasm_i32x4_splat(LAT_DIM)), y);
    // The edge bit by a shift of the mask, hidden: seen as a mask, the compiler makes the
    // bit a select, three instructions in the browser.
    return wasm_v128_or(pos, wasm_i32x4_shl(opaque(edge), 31));
}

// Eight attempts a round, attempt j's x from state 2 j of the round and its y from the
// state after: eight states, each moved on by sixteen a round, so that none waits for
// another and the multipliers stay in registers.
template <bool bare>
static void sites_rounds(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    const v128_t nx = wasm_i32x4_splat(lx), ny = wasm_i32x4_splat(ly);
    int32_t i = 0;
    if (count >= 8) {
        uint64_t e[8];
        for (int j = 0; j < 8; j++)
            e[j] = state_on(state, 2 * j);
        const uint64_t a16 = opaque(JUMPS.a[16]), c16 = opaque(JUMPS.c[16]);
        const uint64_t a1 = opaque(PCG_MUL), c1 = opaque(PCG_INC);
        for (; i + 8 <= count; i += 8) {
            for (int h = 0; h < 8; h += 4) {
                const v128_t rx = draws_of(e[h], e[h + 1], e[h + 2], e[h + 3]);
                const v128_t ry = wasm_u32x4_make(
                    draw_of(e[h] * a1 + c1), draw_of(e[h + 1] * a1 + c1),
                    draw_of(e[h + 2] * a1 + c1), draw_of(e[h + 3] * a1 + c1));
                wasm_v128_store(sites + i + h, sites_of<bare>(rx, ry, nx, ny));
            }
            for (int j = 0; j < 8; j++)
                e[j] = opaque(e[j] * a16 + c16);
        }
        state = e[0];
    }
    state = make_sites_scalar(state, i, count, lx, ly, sites);
    if (bare)
        for (; i < count; i++)
            sites[i] &= ~EDGE_BIT;
}

void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    sites_rounds<false>(state, count, lx, ly, sites);
}

void make_bare_sites(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    sites_rounds<true>(state, count, lx, ly, sites);
}

// ---- gen's values ----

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
    // q = floor(s / (2^32 - 6)) exactly, from a product by the least double above
    // 1 / (2^32 - 6), INV = 1 / (2^32 - 6) (1 + d), d < 2^-52: the product is at least
    // s / (2^32 - 6), so not below q, and exceeds it by at most (q + 1) d < 2^-33.4 (s is
    // below 6 2^16 (2^32 - 6)), less than the 2^-32 from q + 1 - 1 / (2^32 - 6), the most
    // s / (2^32 - 6) can be, to q + 1, with a double (2^-34 apart there) in between. So s
    // less q (2^32 - 6) is the remainder, every step exact.
    const v128_t q = wasm_f64x2_floor(wasm_f64x2_mul(s, wasm_f64x2_splat(0x1.0000000600001p-32)));
    const v128_t t = wasm_f64x2_sub(s, wasm_f64x2_mul(q, wasm_f64x2_splat(double(GEN_MOD))));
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
