// A block's site draws and gen values made with AVX2 vectors (engine/draws.h says what
// they equal).
#include "engine/draws.h"

#if ISING_AVX2

#include <immintrin.h>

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

// Each vector round moves all 16 states of 8 attempts on by 16.
constexpr Jump JUMP16 = pcg_jump(16);

// gen's value k on from x1, x2, x3 is w1 x1 + w2 x2 + w3 x3 + w0 (mod 2^32 - 6). A vector
// of values multiplies each x's 16-bit halves: factors[v][0..5] are the factors of lo(x1),
// hi(x1), lo(x2), ... (those of a high half times 2^16), factors[v][6] the constant w0, for
// the four values of vector v in its 64-bit lanes. A round makes 32 values, so that the
// chain from one round's last values to the next round is short beside the round's work.
struct GenFactors {
    uint64_t factors[GEN_ROUND / 4][7][4];
};

constexpr GenFactors gen_factors()
{
    GenFactors g{};
    const GenJump jump = gen_jump();
    for (int k = 0; k < GEN_ROUND; k++) {
        // Lane l of vector v holds value 8 (v / 2) + 2 l + v % 2, so that two vectors'
        // low halves interleave into eight values in order.
        int v = 2 * (k / 8) + k % 2, l = (k % 8) / 2;
        const uint64_t* wk = jump.w[k];
        for (int j = 0; j < 3; j++) {
            g.factors[v][2 * j][l] = wk[j];
            g.factors[v][2 * j + 1][l] = (wk[j] << 16) % GEN_MOD;
        }
        g.factors[v][6][l] = wk[3];
    }
    return g;
}

alignas(32) constexpr GenFactors GEN_FACTORS = gen_factors();

// ---- vector helpers ----

#define AVX2 __attribute__((target("avx2")))

static inline AVX2 __m256i v64(uint64_t a)
{
    return _mm256_set1_epi64x(int64_t(a));
}

// a m (mod 2^64) in each 64-bit lane: the low halves' full product plus the two cross
// products in its high half, where only their low 32 bits count (the high x high one
// falls off the top). m_swapped holds m's halves swapped, so one 32-bit multiply makes both
// cross products side by side; the shift and the blend lift each into the high half.
static inline AVX2 __m256i mul64(__m256i a, __m256i m, __m256i m_swapped)
{
    __m256i low = _mm256_mul_epu32(a, m);
    __m256i cross = _mm256_mullo_epi32(a, m_swapped);
    return _mm256_add_epi64(
        low, _mm256_add_epi64(_mm256_slli_epi64(cross, 32),
                              _mm256_blend_epi32(cross, _mm256_setzero_si256(), 0x55)));
}

// Each lane's low 32 bits copied to its high 32.
static inline AVX2 __m256i to_high(__m256i a)
{
    return _mm256_shuffle_epi32(a, _MM_SHUFFLE(2, 2, 0, 0));
}

// PCG32's 32-bit output of each state, its pair shifted right by another `shift` bits.
// The output's top 15 bits, the draw, are then bits 17 - shift .. 31 - shift.
static inline AVX2 __m256i pcg_output_v(__m256i s, __m256i shift)
{
    __m256i xs = _mm256_srli_epi64(_mm256_xor_si256(s, _mm256_srli_epi64(s, 18)), 27);
    // xs in both halves of the lane: shifting the pair right by rot is the 32-bit rotation.
    __m256i pair = to_high(xs);
    return _mm256_srlv_epi64(pair, _mm256_add_epi64(_mm256_srli_epi64(s, 59), shift));
}

// The sites of 8 attempts, in order, from their 16 states: lane k of s0, s1 holds the x
// and y states of attempt 2k, of s2, s3 those of attempt 2k + 1. n holds (lx, ly) in
// the halves of each 32-bit lane, y low.
static inline AVX2 __m256i sites8(__m256i s0, __m256i s1, __m256i s2, __m256i s3, __m256i n)
{
    const __m256i zero = _mm256_setzero_si256(), sixteen = v64(16);
    // Twice each draw, x in the high 16 bits of the low 32 of a lane (words 1 and 5 of a
    // half, by the blend) and y in the low 16.
    __m256i pair_a = _mm256_blend_epi16(pcg_output_v(s1, sixteen), pcg_output_v(s0, zero), 0x22);
    __m256i pair_b = _mm256_blend_epi16(pcg_output_v(s3, sixteen), pcg_output_v(s2, zero), 0x22);
    __m256i pairs = _mm256_blend_epi32(pair_a, to_high(pair_b), 0xAA);
    pairs = _mm256_and_si256(pairs, _mm256_set1_epi32(int32_t(0xFFFEFFFE)));
    // 2 r fits 16 bits, so the high half of its 16 x 16-bit product with n is (r n) >> 15.
    __m256i one = _mm256_set1_epi16(1);
    __m256i xy = _mm256_add_epi16(_mm256_mulhi_epu16(pairs, n), one);
    // x LAT_DIM + y in 32 bits: both are small, so the signed pair product is exact.
    __m256i pos = _mm256_madd_epi16(xy, _mm256_set1_epi32((LAT_DIM << 16) | 1));
    __m256i edge = _mm256_or_si256(_mm256_cmpeq_epi16(xy, one), _mm256_cmpeq_epi16(xy, n));
    __m256i inside = _mm256_cmpeq_epi32(edge, zero);
    return _mm256_or_si256(pos, _mm256_andnot_si256(inside, _mm256_set1_epi32(EDGE_BIT)));
}

// Four values of gen from the 16-bit halves of x1, x2, x3 (h[0] = lo(x1), h[1] = hi(x1),
// ...) and vector v's factors, reduced mod 2^32 - 6, each in the low half of its lane.
static inline AVX2 __m256i gen4(const __m256i* h, int v)
{
    const __m256i* w = (const __m256i*)GEN_FACTORS.factors[v];
    // Six products below 2^48 and a constant: the sum is below 2^51.
    __m256i s1 = _mm256_add_epi64(_mm256_mul_epu32(h[0], w[0]), _mm256_mul_epu32(h[1], w[1]));
    __m256i s2 = _mm256_add_epi64(_mm256_mul_epu32(h[2], w[2]), _mm256_mul_epu32(h[3], w[3]));
    __m256i s3 = _mm256_add_epi64(_mm256_mul_epu32(h[4], w[4]), _mm256_mul_epu32(h[5], w[5]));
    __m256i s = _mm256_add_epi64(_mm256_add_epi64(s1, s2), _mm256_add_epi64(s3, w[6]));
    // 2^32 = 6: the high part, below 2^19, folds down to less than 2^32 + 2^22.
    __m256i t = _mm256_add_epi64(_mm256_blend_epi32(s, _mm256_setzero_si256(), 0xAA),
                                 _mm256_mul_epu32(_mm256_srli_epi64(s, 32), v64(6)));
    // One subtraction of the modulus at most; the values are far from the sign bit.
    __m256i u = _mm256_sub_epi64(t, v64(GEN_MOD));
    return _mm256_castpd_si256(_mm256_blendv_pd(_mm256_castsi256_pd(u),
                                                 _mm256_castsi256_pd(t),
                                                 _mm256_castsi256_pd(u)));
}

// Eight values in order from two vectors of gen4 (vectors 2 o and 2 o + 1, whose lanes
// interleave).
static inline AVX2 __m256i gen8(__m256i even, __m256i odd)
{
    return _mm256_blend_epi32(even, to_high(odd), 0xAA);
}

// The 16-bit halves of a value in the low half of each lane.
static inline AVX2 void halves(__m256i x, __m256i* h)
{
    h[0] = _mm256_and_si256(x, v64(0xFFFF));
    h[1] = _mm256_srli_epi64(x, 16);
}

AVX2 void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites)
{
    uint64_t st = state;
    int32_t i = 0;
    if (count >= 8) {
        // State t on (of the 16 of a round) goes in lane t / 4 of vector t % 4.
        alignas(32) uint64_t s[4][4];
        for (int t = 0; t < 16; t++, st = pcg_next(st))
            s[t % 4][t / 4] = st;
        __m256i s0 = _mm256_load_si256((const __m256i*)s[0]);
        __m256i s1 = _mm256_load_si256((const __m256i*)s[1]);
        __m256i s2 = _mm256_load_si256((const __m256i*)s[2]);
        __m256i s3 = _mm256_load_si256((const __m256i*)s[3]);
        const __m256i a = v64(JUMP16.a), a_swapped = v64((JUMP16.a >> 32) | (JUMP16.a << 32));
        const __m256i c = v64(JUMP16.c);
        const __m256i n = _mm256_set1_epi32((int32_t(lx) << 16) | ly);
        for (; i + 8 <= count; i += 8) {
            _mm256_storeu_si256((__m256i*)(sites + i), sites8(s0, s1, s2, s3, n));
            s0 = _mm256_add_epi64(mul64(s0, a, a_swapped), c);
            s1 = _mm256_add_epi64(mul64(s1, a, a_swapped), c);
            s2 = _mm256_add_epi64(mul64(s2, a, a_swapped), c);
            s3 = _mm256_add_epi64(mul64(s3, a, a_swapped), c);
        }
        st = uint64_t(_mm_cvtsi128_si64(_mm256_castsi256_si128(s0)));
    }
    state = make_sites_scalar(st, i, count, lx, ly, sites);
}

// gen_values[3 + i] for from <= i < from + count (a multiple of GEN_ROUND), from the three
// before.
static AVX2 void gen_rounds(uint32_t* gen_values, int32_t from, int32_t count)
{
    __m256i x1 = v64(gen_values[from + 2]), x2 = v64(gen_values[from + 1]);
    __m256i x3 = v64(gen_values[from]);
    for (int32_t g = from; g < from + count; g += GEN_ROUND) {
        __m256i h[6];
        halves(x1, h), halves(x2, h + 2), halves(x3, h + 4);
        uint32_t* dest = gen_values + 3 + g;
        // The round's last values first: the next round waits on them alone.
        __m256i r6 = gen4(h, 6), r7 = gen4(h, 7);
        // Values 31, 30, 29 of the round: the last lanes of r7, r6 and the one before.
        x1 = _mm256_permute4x64_epi64(r7, 0xFF);
        x2 = _mm256_permute4x64_epi64(r6, 0xFF);
        x3 = _mm256_permute4x64_epi64(r7, 0xAA);
        _mm256_storeu_si256((__m256i*)(dest + 24), gen8(r6, r7));
        _mm256_storeu_si256((__m256i*)dest, gen8(gen4(h, 0), gen4(h, 1)));
        _mm256_storeu_si256((__m256i*)(dest + 8), gen8(gen4(h, 2), gen4(h, 3)));
        _mm256_storeu_si256((__m256i*)(dest + 16), gen8(gen4(h, 4), gen4(h, 5)));
    }
}

AVX2 void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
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

#undef AVX2

#endif
