// One block of a step's attempts: what the one-at-a-time and the eight-at-a-time versions
// share (engine/relax.cpp and engine/relax_avx2.cpp), and the attempt itself.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "engine/cases.h"
#include "engine/draws.h"
#include "engine/lattice.h"
#include "core/assert.h"

// What the loop over the attempts reads of a case, packed small.
struct Proba {
    uint32_t prog; // as in Przypadek
    uint32_t los;
};

// The run's cases, set by relaks_prepare: by index, prog alone by index, and prog by spin
// (-1, +1) and (sum + 4) / 2, for the eight-at-a-time look-ups.
extern Proba proba[PRZYPADKI];
extern uint32_t prog_nr[PRZYPADKI];
extern uint32_t prog_s[2][8];

// gen's values come in one fixed sequence, whichever attempts draw them, and each draw
// takes the next; the first three are the state at the block's start, x3 first. One at a
// time, a block makes them ahead, one per attempt (never fewer than it draws). Eight at a
// time, about as many as are drawn (at T = 3 about one attempt in four draws none): as
// many as the last block drew for its size and a few more, then more whenever eight
// attempts might run past them.
enum { DOROB = 64, GEN_CIAG = 3 + BLOK + DOROB + 2 * GEN_RUNDA };

// The block's working arrays: its sites (drawn ahead), gen's values, and its flips in
// order, each a cell and its case.
struct Blok {
    int32_t miejsca[BLOK];
    uint32_t gen_ciag[GEN_CIAG];
    int32_t zm_poz[BLOK];
    int32_t zm_nr[BLOK];
    int32_t udzial_los; // the last block's draws per 1024 attempts
};
extern Blok blok;

// After an edge cell at poz changed under the periodic condition: its border copies.
inline void brzeg_kopiuj(int32_t poz)
{
    copy_cell_to_border(int16_t(poz / LAT_DIM), int16_t(poz % LAT_DIM));
}

// One attempt on the lattice, at cell poz (on the edge when kraw), no branch on its
// outcome: g counts the draws of gen so far, k the flips listed in blok. With Z (a step
// that draws at its end) a flipped cell is marked, and cells are read marked or not.
template <int okres, bool Z>
inline void proba_jedna(int32_t poz, int kraw, int32_t& g, int32_t& k)
{
    int8_t* c = &sim::is[0][0] + poz;
    const int b = *c;
    const int s = Z ? spin_of(b) : b;
    const int suma = c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1];
    const int nr = przyp_nr(s, Z ? spin_sum_of(suma) : suma);
    ising_assert(s == 1 || s == -1);
    ising_assert(nr >= 0 && nr < PRZYPADKI && (nr < 9 || nr >= 18));
    ising_assert(3 + g < GEN_CIAG && k < BLOK);
    const Proba p = proba[nr];
    uint32_t gx = blok.gen_ciag[3 + g]; // the next draw; used only when this attempt draws
    g += p.los;
    int tak = gx < p.prog;
    // Written whether or not the flip is made: a rejected attempt stores the cell again.
    *c = int8_t(tak ? (Z ? -MARK * s : -s) : b);
    // The border copies of an edge cell: rarely taken, so well predicted.
    if (okres && kraw)
        brzeg_kopiuj(poz);
    blok.zm_poz[k] = poz;
    blok.zm_nr[k] = nr;
    k += tak; // a rejected attempt's entry is overwritten by the next one
}

// The state after the block's last draw, where the next block starts.
inline void gen_na_koniec(int32_t g)
{
    uint32_t* const gc = blok.gen_ciag;
    gc[0] = gc[g], gc[1] = gc[g + 1], gc[2] = gc[g + 2];
}

#if ISING_AVX2
// The block's ile attempts eight at a time where no two of them touch, from sites made
// by losuj_miejsca, under the periodic condition or not, marking or not, as proba_jedna
// makes them; returns the number of flips. Only where cpu_vector.
int32_t proby8(int32_t ile, bool okres, bool znacz);
#endif
