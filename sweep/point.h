// One point of a sweep: the window's run at the point's parameters, measured.
#pragma once

#include <cstdint>

#include "sweep/blocking.h"
#include "sweep/options.h"
#include "sweep/plan.h"

// Fixed size and plain, so that a worker can hand it over in one write.
struct PointResult {
    int32_t index;
    int32_t blocks;
    Estimate q[Q_COUNT];
    uint64_t state_hash;  // of the lattice, energy, magnetisation and gen's state at the end
};

// The temperature in units of J / k of T in units of Tc, as the engine's factors take it.
double absolute_temperature(float t);

// Runs the point in this process, through the global state, as the window would: start-up
// with the point's clock, the start-up configuration, the parameters as the editor leaves
// them, a new configuration, then equilibrate + steps relaxation steps in runs of
// K = min(steps, 5000). Meant for a fresh process: the engine keeps state of its own
// between runs.
PointResult run_point(const SweepOptions& o, const SweepPoint& p);

// FNV-1a over what run_point hashes, for comparing with a window run's state.
uint64_t engine_state_hash();
