// The sweep's curves as a standalone SVG picture.
#pragma once

#include <string>
#include <vector>

#include "sweep/csv.h"

// One panel each for <|M|>, E, C, Chi and the Binder cumulant, one colour per lattice
// size with error bars, the exact infinite-lattice curves where they exist (periodic,
// H = 0: M for the ferromagnet, E and C for either coupling) and each finite lattice's
// E and C, the Binder crossings, and a legend with the finite-size summary.
std::string svg_plot(const Table& table);

// Whether the exact curves of a panel apply to these options.
bool exact_m_applies(const SweepOptions& o);
bool exact_e_c_apply(const SweepOptions& o);
// Whether the finite lattice's exact E and C hold for this size: the antiferromagnet's
// are the ferromagnet's only when both sides are even.
bool finite_exact_applies(const SweepOptions& o, int lx, int ly);
