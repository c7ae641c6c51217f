// The two random sources: the integer source for sites and spins, gen() for acceptance.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "engine/x87.h"

// ---- integer source ----
//
// PCG32 (XSH-RR) stands in for the library's rand(): one 64-bit multiply-add per draw,
// a period of 2^64 (a long run makes about 1.3e9 draws per hundred steps of 360 x 360),
// and output that passes the usual statistical batteries, unlike a bare LCG's low bits.
// Its state is a plain global so that the relaxation step can keep it in a register.

constexpr uint64_t PCG_MUL = 6364136223846793005ULL;
constexpr uint64_t PCG_INC = 1442695040888963407ULL;

// The state after the one given.
inline uint64_t pcg_next(uint64_t state)
{
    return state * PCG_MUL + PCG_INC;
}

// Two states on at once: the same as two pcg_next, but without the second waiting for
// the first (a^2 and c (a + 1) are the two-step multiplier and increment mod 2^64).
inline uint64_t pcg_next2(uint64_t state)
{
    return state * (PCG_MUL * PCG_MUL) + PCG_INC * (PCG_MUL + 1);
}

// The draw that belongs to a state: the top 15 bits of PCG32's 32-bit output, 0..32767.
inline int16_t pcg_output(uint64_t state)
{
    uint32_t xs = uint32_t(((state >> 18) ^ state) >> 27);
    uint32_t rot = uint32_t(state >> 59);
    uint32_t out = (xs >> rot) | (xs << ((32 - rot) & 31));
    return int16_t(out >> 17);
}

// One draw of the integer source, 0..32767.
inline int16_t rand15()
{
    uint64_t state = sim::rand_state;
    sim::rand_state = pcg_next(state);
    return pcg_output(state);
}

// floor(r * n / 32768) + 1 for a draw r, in 32 bits: an index in 1..n. Both factors
// are non-negative, so the signed quotient is this unsigned shift.
inline int16_t index_from(int16_t r, int16_t n)
{
    return int16_t(((uint32_t(r) * uint32_t(n)) >> 15) + 1);
}

// floor(r * n / 32768) + 1 from one fresh draw r: a uniform index in 1..n.
inline int16_t random_index(int16_t n)
{
    return index_from(rand15(), n);
}

// Seeds the integer source with a 16-bit value.
void srand15(uint16_t seed);

// ---- uniform generator ----

constexpr uint64_t GEN_MOD = 4294967290ULL;  // 2^32 - 6

// s mod (2^32 - 6) for s below 2^58: since 2^32 = 6 (mod 2^32 - 6), the high part folds
// down, leaving less than 2 * GEN_MOD.
inline uint32_t gen_mod(uint64_t s)
{
    uint64_t t = (s >> 32) * 6 + (s & 0xFFFFFFFFULL);
    if (t >= GEN_MOD)
        t -= GEN_MOD;
    return uint32_t(t);
}

// The next value of the recursion x = (1176 x1 + 1476 x2 + 1776 x3 + 1) mod (2^32 - 6)
// on whole numbers; every term is below 2^44, so the sum is exact in 64 bits.
inline uint32_t gen_x(uint64_t a1, uint64_t a2, uint64_t a3)
{
    return gen_mod(1176 * a1 + 1476 * a2 + 1776 * a3 + 1);
}

// The value after gen_x(a1, a2, a3), from the same three: the recursion substituted into
// itself. Its terms are below 2^53, so this sum is exact too, and the two values need
// not wait for each other.
inline uint32_t gen_x2(uint64_t a1, uint64_t a2, uint64_t a3)
{
    return gen_mod((1176 * 1176 + 1476) * a1 + (1176 * 1476 + 1776) * a2 + 1176 * 1776 * a3 +
                   1176 + 1);
}

// The uniform number of a generator value, in [0, 1): the quotient is formed in extended
// precision and rounded to double when returned, as every expression of the program is.
inline double gen_u(uint32_t x)
{
    return double(ext(x) / ext(GEN_MOD));
}

// The uniform generator: a number in [0, 1); advances x1, x2, x3.
double gen();

// Seeds both sources from the clock, once at start-up.
void seed_random();
