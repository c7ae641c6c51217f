// A block's flips applied, in their order, to energ, the spin sum and the screen.
#pragma once

#include <cstdint>

#include "engine/cases.h"
#include "engine/draws.h"

// energ's binades (engine/flips.cpp): direct mapped by the exponent's low bits and the
// sign, as a run's e wanders over a few neighbouring binades and crossing back must not
// rebuild.
enum { BINADE_SLOTS = 128 };

// An entry serves the values of one sign and exponent field.
struct Binade {
    uint64_t key;        // sign and exponent field of the values served, or none
    uint64_t low, span;  // a fast result p has p - low <= span (unsigned)
    uint64_t d[CASES];   // the pattern's change per case, or slow
};

// What flips_apply keeps: the cases' increments, the binades built from them, the cells of
// a block drawn in one call (each one's corner and colour), and the colour of the last
// flip so far, which fill_cell would have left as the fill colour.
struct FlipTables {
    // The binades are proved for rounding to 64 bits, then to double, which ext does on
    // every processor (engine/x87.h); energ_after stays the reference and the slow path.
    ext case_d_energ[CASES];
    int32_t case_d_sum[CASES]; // what each case's flip adds to the sum of the spins
    uint8_t case_colour[CASES];
    Binade binades[BINADE_SLOTS];
    uint32_t corners[BLOCK];
    uint8_t colours[BLOCK];
    uint8_t last_colour;
};

// The increments of the cases, at the start of every run (relaks_prepare).
void flips_increments(FlipTables& t, const Increment* increments);

// Forgets every run's increments and what was built from them (engine_reset).
void flips_reset(FlipTables& t);

// Applies k flips: flip j is of cell pos[j] (x * LAT_DIM + y) in case idx[j]. e is energ,
// rounded after every flip exactly as the literal step rounds it; sum the spin sum.
// With draw set, each flip's cell is drawn in its case's colour; else the step has marked
// the cells in the lattice, to be drawn by flips_draw_marked.
void flips_apply(FlipTables& t, const int32_t* pos, const int32_t* idx, int32_t k, double& e,
                 int32_t& sum, bool draw);

// Draws the lattice's marked cells (engine/lattice.h), each once in the colour of its
// spin, after at least one flip: the same pixels as drawing every flip in turn, when the
// lattice is on the screen, and the fill colour of the last.
void flips_draw_marked(const FlipTables& t);
