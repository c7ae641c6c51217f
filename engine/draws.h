// The draws of a block of attempts, made ahead of the attempts themselves.
//
// Sites and gen values depend on nothing but the two sources, so a block's are made
// ahead. The plain forms, miejsca_skal and gen_skal, draw one after the other as rand_is
// and gen do; the AVX2 versions (engine/draws_avx2.cpp) must give the same values and
// leave the same states, which tests/draws_test.cpp checks for every length of a block.
#pragma once

#include <cstdint>

#include "core/cpu.h"

// A site whose cell lies on the lattice's edge carries this bit.
constexpr int32_t KRAWEDZ = int32_t(0x80000000u);

// The attempts of a step are made in blocks of this many.
enum { BLOK = 2048 };

// The values of gen the vector version makes at a time.
enum { GEN_RUNDA = 32 };

// miejsca[i] = x * LAT_DIM + y (with KRAWEDZ for an edge cell) of attempt i < ile, from
// the integer source's state stan, which is left after the block's 2 * ile draws; and
// gen_ciag[3 + i] for i < ile (one more may be made), the values that follow
// gen_ciag[0], [1], [2] = x3, x2, x1. The version cpu_vector chooses.
void losuj(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
           uint32_t* gen_ciag);

// The sites alone, as losuj makes them.
void losuj_miejsca(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca);

// ---- the plain forms ----

// The sites of attempts i0..ile-1 from the state st of attempt i0's first draw; returns
// the state after them.
uint64_t miejsca_skal(uint64_t st, int32_t i0, int32_t ile, int16_t lx, int16_t ly,
                      int32_t* miejsca);

// gen_ciag[3 + i] for i0 <= i < ile (and one more when the count is odd), from the three
// values before them.
void gen_skal(uint32_t* gen_ciag, int32_t i0, int32_t ile);

// Both, for a whole block.
void losuj_skal(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
                uint32_t* gen_ciag);

#if ISING_AVX2
// ---- the vector versions, only where cpu_vector ----

void losuj_avx2(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
                uint32_t* gen_ciag);
void miejsca_avx2(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca);

// The next values of gen, gen_ciag[3 + od] on, from the three before them: ile, rounded up
// to a multiple of GEN_RUNDA, the count returned. For making only as many as are drawn,
// some ahead at a time.
int32_t gen_dalej(uint32_t* gen_ciag, int32_t od, int32_t ile);
#endif
