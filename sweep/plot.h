// The sweep's curves as a standalone SVG picture.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/point.h"

// One panel each for <|M|>, E, C, Chi and the Binder cumulant, one colour per lattice
// size with error bars, the exact infinite-lattice curves where they exist (periodic,
// H = 0: M for the ferromagnet, E and C for either coupling), and a legend.
std::string svg_plot(const SweepOptions& o, const std::vector<SweepPoint>& points,
                     const std::vector<PointResult>& results);

// Whether the exact curves of a panel apply to these options.
bool exact_m_applies(const SweepOptions& o);
bool exact_e_c_apply(const SweepOptions& o);
