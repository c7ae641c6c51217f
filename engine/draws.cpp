// A block's site draws and gen values, made ahead: the plain forms, one draw after the
// other, and the choice of the version that runs.
#include "engine/draws.h"

#include "core/state.h"
#include "engine/random.h"
#include "core/cpu.h"

uint64_t miejsca_skal(uint64_t st, int32_t i0, int32_t ile, int16_t lx,
                                    int16_t ly, int32_t* miejsca)
{
    for (int32_t i = i0; i < ile; i++) {
        int32_t x = index_z(pcg_wyj(st), lx);
        int32_t y = index_z(pcg_wyj(pcg_nastepny(st)), ly);
        st = pcg_nastepny2(st);
        int32_t kraw = (x == 1) | (x == lx) | (y == 1) | (y == ly);
        miejsca[i] = (x * LAT_DIM + y) | (kraw << 31);
    }
    return st;
}

void gen_skal(uint32_t* gen_ciag, int32_t i0, int32_t ile)
{
    // Two values a round, so that the recursion's chain is half as long.
    uint64_t a1 = gen_ciag[i0 + 2], a2 = gen_ciag[i0 + 1], a3 = gen_ciag[i0];
    for (int32_t i = i0; i < ile; i += 2) {
        uint32_t b1 = gen_x(a1, a2, a3), b2 = gen_x2(a1, a2, a3);
        gen_ciag[3 + i] = b1;
        gen_ciag[4 + i] = b2;
        a3 = a1, a2 = b1, a1 = b2;
    }
}

void losuj_skal(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
                uint32_t* gen_ciag)
{
    stan = miejsca_skal(stan, 0, ile, lx, ly, miejsca);
    gen_skal(gen_ciag, 0, ile);
}

void losuj(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
           uint32_t* gen_ciag)
{
#if ISING_AVX2
    if (cpu_vector) {
        losuj_avx2(stan, ile, lx, ly, miejsca, gen_ciag);
        return;
    }
#endif
    losuj_skal(stan, ile, lx, ly, miejsca, gen_ciag);
}

void losuj_miejsca(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca)
{
#if ISING_AVX2
    if (cpu_vector) {
        miejsca_avx2(stan, ile, lx, ly, miejsca);
        return;
    }
#endif
    stan = miejsca_skal(stan, 0, ile, lx, ly, miejsca);
}
