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
enum { CASES = 27 };
constexpr int case_idx(int s, int sum)
{
    return 9 * s + sum + 13;
}

// What a flip of one case adds to energ and to the spin sum, and the colour it draws.
struct Increment {
    ext d_energ;
    int32_t d_sum;
    int16_t colour;
};

struct Case {
    uint32_t draws;  // 1 when den >= 0: gen() is drawn
    uint32_t threshold; // the flip is made exactly when gen's x < threshold (always if !draws)
    Increment increments;
};

// The case of spin s with neighbour sum S = sum, for the current T, H, coupling, size and
// factors ex, ex_h, by the literal step's arithmetic in extended precision.
Case case_of(int16_t s, int16_t sum);

// The acceptance threshold of a factor p: the smallest generator value x with
// !(p > gen_u(x)), so that "p > gen()" holds exactly when gen's x is below it.
uint32_t threshold_of(ext p);
