// A block's flips applied, in their order, to energ, the spin sum and the screen.
#pragma once

#include <cstdint>

#include "engine/cases.h"

// The increments of the cases, at the start of every run (relaks_prepare).
void zmiany_przyrosty(const Przyrost* przyrost);

// Forgets every run's increments and what was built from them (engine_reset).
void zmiany_reset();

// For the bench alone: energ stepped by the plain arithmetic, flip by flip, in place of
// its binades, to measure what they pay. The same results either way.
extern bool energ_wprost;

// Applies k flips: flip j is of cell poz[j] (x * LAT_DIM + y) in case nr[j]. e is energ,
// rounded after every flip exactly as the literal step rounds it; suma the spin sum.
// With rysuj each flip's cell is drawn in its case's colour; else the step has marked
// the cells in the lattice, to be drawn by zmiany_rysuj.
void zmiany_aktual(const int32_t* poz, const int32_t* nr, int32_t k, double& e,
                   int32_t& suma, bool rysuj);

// Draws the lattice's marked cells (engine/lattice.h), each once in the colour of its
// spin, after at least one flip: the same pixels as drawing every flip in turn, when the
// lattice is on the screen, and the fill colour of the last.
void zmiany_rysuj();
