// The points of a sweep: every lattice size at every temperature, each with its own clock.
#pragma once

#include <cstdint>
#include <vector>

#include "sweep/options.h"

struct SweepPoint {
    int index;  // place in the table: sizes in the order given, T rising within each
    int lx, ly;
    float t;        // units of Tc, as the engine holds it
    int64_t clock;  // the clock the point's random sources are seeded from
};

// Point i reads the clock `clock` + i (for Metropolis wrapping at the window's 32 bits),
// so that a point of the table can be run again alone in the window or ising-headless
// with --clock. With --shard only the shard's points are returned, their indices kept.
std::vector<SweepPoint> sweep_points(const SweepOptions& o, int64_t clock);
// All the sweep's points, whatever the shard.
int sweep_point_count(const SweepOptions& o);

// The clock of replica r of a point: replica 0 has the point's own, replica r the one
// r times the number of points further on, so that no two runs of a sweep share one.
int64_t replica_clock(const SweepOptions& o, const SweepPoint& p, int replica);
// What the point's random sources are seeded with: the window's 16 bits for Metropolis,
// all 64 bits for the cluster update.
uint64_t point_seed(const SweepOptions& o, int64_t clock);

// The relative cost of a point: one attempt per cell and step, for every replica.
double point_cost(const SweepOptions& o, const SweepPoint& p);
