// The draws of a block of attempts, made ahead of the attempts themselves.
#pragma once

#include <cstdint>

// A site whose cell lies on the lattice's edge carries this bit.
constexpr int32_t KRAWEDZ = int32_t(0x80000000u);

// Sites and gen values depend on nothing but the two sources, so a block's are made
// ahead: miejsca[i] = x * LAT_DIM + y (with KRAWEDZ for an edge cell) of attempt i < ile,
// from the integer source's state stan, which is left after the block's 2 * ile draws;
// and gen_ciag[3 + i] for i < ile (one more may be made), the values that follow
// gen_ciag[0], [1], [2] = x3, x2, x1. Uses the fastest version the CPU runs.
void losuj(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
           uint32_t* gen_ciag);

// The sites alone, as losuj makes them.
void losuj_miejsca(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca);

// The plain version, one draw after the other: the one the others must match.
void losuj_skal(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
                uint32_t* gen_ciag);

// The values of gen the vector version makes at a time.
enum { GEN_RUNDA = 32 };

#if defined(__x86_64__)
#define LOSUJ_AVX2 1
// The same with AVX2 vectors: call it only where __builtin_cpu_supports("avx2").
void losuj_avx2(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
                uint32_t* gen_ciag);

// The next values of gen, gen_ciag[3 + od] on, from the three before them: ile, rounded up
// to a multiple of GEN_RUNDA, the count returned. For making only as many as are drawn,
// some ahead at a time (the same AVX2 condition).
int32_t gen_dalej(uint32_t* gen_ciag, int32_t od, int32_t ile);
#endif
