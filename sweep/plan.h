// The points of a sweep: every lattice size at every temperature, each with its own clock.
#pragma once

#include <cstdint>
#include <vector>

#include "sweep/options.h"

struct SweepPoint {
    int index;  // place in the table: sizes in the order given, T rising within each
    int lx, ly;
    float t;        // units of Tc, as the engine holds it
    int32_t clock;  // the clock the point's random sources are seeded from
};

// Point i reads the clock `clock` + i (wrapping at 32 bits), so that a point of the table
// can be run again alone in the window or ising-headless with --clock.
std::vector<SweepPoint> sweep_points(const SweepOptions& o, int32_t clock);

// The relative cost of a point: one attempt per cell and step.
double point_cost(const SweepOptions& o, const SweepPoint& p);
