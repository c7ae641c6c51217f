// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
//
// It must equal relaks_literal (engine/literal.cpp), the step as its description states
// it, bit for bit: the lattice and its border, both random sources, energ, m_akt and every
// pixel, after every step. tests/relax_test.cpp compares the two step by step over many
// sizes, temperatures, fields, couplings and boundaries, with the vector versions on and
// off; tests/determinism_test.cpp hashes whole scripted runs.
//
// What it does differently, each safe for the reason given:
//   - an attempt's outcome depends only on its case (engine/cases.h), so the arithmetic
//     of the rule is done once per case when the run starts, and the attempt compares
//     gen's integer value with the case's threshold: no exp, no floating point;
//   - sites and gen's values depend on nothing else, so a block's are made ahead
//     (engine/draws.h); the attempts then run without a branch on their outcome, one at a
//     time here or eight at a time (engine/relax_avx2.cpp);
//   - energ, m_akt and the screen are not read within a step, so a block's flips are
//     applied after it, in their order (engine/flips.h);
//   - at high temperature the flipped cells are marked and drawn once at the step's end.
#include "engine/relax.h"

#include "core/state.h"
#include "engine/attempts.h"
#include "engine/cases.h"
#include "engine/draws.h"
#include "engine/flips.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "core/assert.h"
#include "core/cpu.h"
#include "platform/geometry.h" // whether the lattice lies wholly on the screen

using namespace sim;

Proba proba[PRZYPADKI];
uint32_t prog_nr[PRZYPADKI];
uint32_t prog_s[2][8];
Blok blok;

// Whether a step's flips are marked and drawn at its end, whole blocks of the grid at a
// time, instead of one by one: when the step before flipped a quarter of its cells or
// more, as then one pass over the grid costs less.
static bool znaczyc;

void engine_reset()
{
    rand_stan = 0;
    for (int i = 0; i < PRZYPADKI; i++) {
        proba[i] = {0, 0};
        prog_nr[i] = 0;
    }
    for (auto& rzad : prog_s)
        for (uint32_t& p : rzad)
            p = 0;
    blok = {};
    blok.udzial_los = 1024;
    znaczyc = false;
    zmiany_reset();
}

void relaks_prepare()
{
    Przyrost przyrost[PRZYPADKI] = {};
    for (int16_t suma = -4; suma <= 4; suma++)
        for (int16_t s = -1; s <= 1; s += 2) {
            const Przypadek p = przypadek(s, suma);
            const int nr = przyp_nr(s, suma);
            proba[nr] = {p.prog, p.los};
            prog_nr[nr] = p.prog;
            przyrost[nr] = p.przyrost;
        }
    // The indices no case has (9..17) take case 0's: never used, they then add no
    // increments of their own.
    for (int i = 9; i < 18; i++) {
        proba[i] = proba[0];
        prog_nr[i] = prog_nr[0];
        przyrost[i] = przyrost[0];
    }
    for (int j = 0; j < 5; j++) {
        prog_s[0][j] = proba[przyp_nr(-1, 2 * j - 4)].prog;
        prog_s[1][j] = proba[przyp_nr(1, 2 * j - 4)].prog;
    }
    zmiany_przyrosty(przyrost);
    blok.udzial_los = 1024;
    znaczyc = false;
}

// Attempts of one block, one after the other. Returns the number of flips.
template <int okres, bool Z>
static int32_t proby(int32_t ile)
{
    int32_t k = 0, g = 0;
    for (int32_t i = 0; i < ile; i++)
        proba_jedna<okres, Z>(blok.miejsca[i] & ~KRAWEDZ, blok.miejsca[i] < 0, g, k);
    gen_na_koniec(g);
    return k;
}

// A block's draws and attempts, eight at a time where the processor can.
template <int okres, bool Z>
static int32_t proby_bloku(uint64_t& st, int32_t ile)
{
#if ISING_AVX2
    if (cpu_vector) {
        losuj_miejsca(st, ile, dl_x, dl_y, blok.miejsca);
        return proby8(ile, okres, Z);
    }
#endif
    losuj(st, ile, dl_x, dl_y, blok.miejsca, blok.gen_ciag);
    return proby<okres, Z>(ile);
}

void relaks()
{
    uint64_t st = rand_stan;
    double e = energ;
    int32_t suma = sum_of_m();
    blok.gen_ciag[0] = uint32_t(x3), blok.gen_ciag[1] = uint32_t(x2);
    blok.gen_ciag[2] = uint32_t(x1);
    const int32_t n = int32_t(dl_x) * dl_y;
    // Only with the lattice wholly on the screen, so that no cell is clipped, which is
    // counted per drawing.
    const bool znacz = znaczyc && lattice_on_screen(dl_x, dl_y, dl);
    int32_t flipy = 0;
    for (int32_t i0 = 0; i0 < n; i0 += BLOK) {
        int32_t ile = n - i0 < BLOK ? n - i0 : BLOK;
        int32_t k = w_brz == 0
                        ? (znacz ? proby_bloku<1, true>(st, ile) : proby_bloku<1, false>(st, ile))
                        : (znacz ? proby_bloku<0, true>(st, ile) : proby_bloku<0, false>(st, ile));
        ising_assert(k >= 0 && k <= ile);
        zmiany_aktual(blok.zm_poz, blok.zm_nr, k, e, suma, !znacz);
        flipy += k;
    }
    if (znacz && flipy > 0) {
        zmiany_rysuj();
        clear_marks();
    }
    znaczyc = 4 * int64_t(flipy) >= n;
    rand_stan = st;
    x1 = blok.gen_ciag[2];
    x2 = blok.gen_ciag[1];
    x3 = blok.gen_ciag[0];
    energ = e;
    ising_assert(border_obeys());
    ising_assert(suma >= -n && suma <= n && (suma - n) % 2 == 0);
    m_akt = m_of_sum(suma);
}
