// A block's flips applied, in their order, to energ, the spin sum and the screen.
#pragma once

#include <cstdint>

#include "engine/cases.h"

// The increments of the cases, at the start of every run (relaks_prepare).
void flips_increments(const Increment* increments);

// Forgets every run's increments and what was built from them (engine_reset).
void flips_reset();

// Applies k flips: flip j is of cell pos[j] (x * LAT_DIM + y) in case idx[j]. e is energ,
// rounded after every flip exactly as the literal step rounds it; sum the spin sum.
// With draw set, each flip's cell is drawn in its case's colour; else the step has marked
// the cells in the lattice, to be drawn by flips_draw_marked.
void flips_apply(const int32_t* pos, const int32_t* idx, int32_t k, double& e, int32_t& sum,
                 bool draw);

// Draws the lattice's marked cells (engine/lattice.h), each once in the colour of its
// spin, after at least one flip: the same pixels as drawing every flip in turn, when the
// lattice is on the screen, and the fill colour of the last.
void flips_draw_marked();
