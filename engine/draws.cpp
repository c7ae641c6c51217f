// A block's site draws and gen values, made ahead.
#include "engine/draws.h"

#include "app/state.h"
#include "engine/random.h"

void losuj(uint64_t& stan, int32_t ile, int16_t lx, int16_t ly, int32_t* miejsca,
           uint32_t* gen_ciag)
{
    uint64_t st = stan;
    for (int32_t i = 0; i < ile; i++) {
        int32_t x = index_z(pcg_wyj(st), lx);
        int32_t y = index_z(pcg_wyj(pcg_krok(st)), ly);
        st = pcg_krok2(st);
        int32_t brzeg = (x == 1) | (x == lx) | (y == 1) | (y == ly);
        miejsca[i] = (x * LAT_DIM + y) | (brzeg << 31);
    }
    stan = st;
    // Two values a round, so that the recursion's chain is half as long.
    uint64_t a1 = gen_ciag[2], a2 = gen_ciag[1], a3 = gen_ciag[0];
    for (int32_t i = 0; i < ile; i += 2) {
        uint32_t b1 = gen_x(a1, a2, a3), b2 = gen_x2(a1, a2, a3);
        gen_ciag[3 + i] = b1;
        gen_ciag[4 + i] = b2;
        a3 = a1, a2 = b1, a1 = b2;
    }
}
