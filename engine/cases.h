// The cases of an attempt: its spin and neighbour sum decide everything it does.
//
// For a run's parameters an attempt's outcome, its draw of gen and what its flip adds
// depend only on the spin s and the neighbour sum S of its cell, 18 cases, so their
// arithmetic is done once per case when the run starts (relaks_prepare) and the step
// looks it up.
#pragma once

#include <cstdint>

#include "engine/x87.h"

// Index of the case by spin s and neighbour sum S (not h_wew = ferr S, so that the loop
// needs no ferr): spin -1 in 0..8, spin +1 in 18..26, by S + 4. No case has 9..17.
enum { PRZYPADKI = 27 };
constexpr int przyp_nr(int s, int suma)
{
    return 9 * s + suma + 13;
}

// What a flip of one case adds to energ and to the spin sum, and the colour it draws.
struct Przyrost {
    ext d_energ;
    int32_t d_suma;
    int16_t kolor;
};

struct Przypadek {
    uint32_t los;  // 1 when den >= 0: gen() is drawn
    uint32_t prog; // the flip is made exactly when gen's x < prog (always if !los)
    Przyrost przyrost;
};

// The case of spin s with neighbour sum suma, for the current T, H, coupling, size and
// factors ex, ex_h, by the literal step's arithmetic in extended precision.
Przypadek przypadek(int16_t s, int16_t suma);

// The acceptance threshold of a factor p: the smallest generator value x with
// !(p > gen_u(x)), so that "p > gen()" holds exactly when gen's x is below it.
uint32_t prog_x(ext p);
