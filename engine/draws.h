// The draws of a block of attempts, made ahead of the attempts themselves.
//
// Sites and gen values depend on nothing but the two sources, so a block's are made
// ahead. The plain forms, make_sites_scalar and make_gen_scalar, draw one after the other
// as rand15 and gen do; the AVX2 versions (engine/draws_avx2.cpp) must give the same values
// and leave the same states, which tests/engine/draws_test.cpp checks for every length of a
// block.
#pragma once

#include <cstdint>

#include "core/cpu.h"
#include "engine/random.h"

// A site whose cell lies on the lattice's edge carries this bit.
constexpr int32_t EDGE_BIT = int32_t(0x80000000u);

// The attempts of a step are made in blocks of this many.
enum { BLOCK = 2048 };

// The values of gen the vector version makes at a time: the page's twice AVX2's, which in
// the browser makes the step about 3 % faster (the round's start, its halves made into
// doubles and the wait on the round before, shared by twice as many values).
enum { GEN_ROUND = ISING_WASM_SIMD ? 64 : 32 };

// gen's value k on (0 <= k < GEN_ROUND) from x1, x2, x3 is w[k][0] x1 + w[k][1] x2 +
// w[k][2] x3 + w[k][3] (mod 2^32 - 6): the factors of the vector versions' rounds.
struct GenJump {
    uint64_t w[GEN_ROUND][4];
};

constexpr GenJump gen_jump()
{
    // w[k] holds the factors of value k - 3: values -1, -2, -3 are x1, x2, x3.
    uint64_t w[GEN_ROUND + 3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (int k = 3; k < GEN_ROUND + 3; k++)
        for (int j = 0; j < 4; j++)
            w[k][j] = (1176 * w[k - 1][j] + 1476 * w[k - 2][j] + 1776 * w[k - 3][j] +
                       (j == 3)) % GEN_MOD;
    GenJump g{};
    for (int k = 0; k < GEN_ROUND; k++)
        for (int j = 0; j < 4; j++)
            g.w[k][j] = w[k + 3][j];
    return g;
}

// sites[i] = x * LAT_DIM + y (with EDGE_BIT for an edge cell) of attempt i < count, from
// the integer source's state in state, which is left after the block's 2 * count draws; and
// gen_values[3 + i] for i < count (one more may be made), the values that follow
// gen_values[0], [1], [2] = x3, x2, x1. The version cpu_vector chooses.
void make_draws(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                uint32_t* gen_values);

// The sites alone, as make_draws makes them.
void make_sites(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites);

// ---- the plain forms ----

// The sites of attempts i0..count-1 from the state st of attempt i0's first draw; returns
// the state after them.
uint64_t make_sites_scalar(uint64_t st, int32_t i0, int32_t count, int16_t lx, int16_t ly,
                           int32_t* sites);

// gen_values[3 + i] for i0 <= i < count (and one more when the count is odd), from the three
// values before them.
void make_gen_scalar(uint32_t* gen_values, int32_t i0, int32_t count);

// Both, for a whole block.
void make_draws_scalar(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values);

#if ISING_VECTORS
// ---- the vector versions, only where cpu_vector: AVX2's (engine/draws_avx2.cpp) or
// WebAssembly's (engine/draws_wasm.cpp) ----

void make_draws_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites,
                       uint32_t* gen_values);
void make_sites_vector(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites);

#if ISING_WASM_SIMD
// The sites as make_sites_vector makes them, without the edge bit: for the page's attempts
// that take a cell's edge from its case (engine/relax_wasm.cpp).
void make_bare_sites(uint64_t& state, int32_t count, int16_t lx, int16_t ly, int32_t* sites);
#endif

// The next values of gen, gen_values[3 + from] on, from the three before them: count,
// rounded up to a multiple of GEN_ROUND, the count returned. For making only as many as
// are drawn, some ahead at a time.
int32_t gen_more(uint32_t* gen_values, int32_t from, int32_t count);
#endif
