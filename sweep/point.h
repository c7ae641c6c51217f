// One sweep point: the window's run (or the cluster update) at the point's parameters,
// measured, and its replicas combined.
#pragma once

#include <cstdint>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/quantities.h"

// What a point's row says about how far its errors can be trusted.
enum PointFlag {
    FLAG_SHORT_RUN = 1,            // fewer than RUN_TAUS autocorrelation times measured
    FLAG_SHORT_EQUILIBRATION = 2,  // fewer than EQUILIBRATION_TAUS discarded
    FLAG_FEW_CROSSINGS = 4,        // M's sign symmetric, fewer than CROSSINGS_NEEDED
                                   // crossings between its signs: <M> has no error
};
constexpr double RUN_TAUS = 100;
constexpr double EQUILIBRATION_TAUS = 20;
// A sign that flips at a rate r per step has tau = 1 / (2 r) for M: RUN_TAUS of them are
// RUN_TAUS / 2 crossings.
constexpr int64_t CROSSINGS_NEEDED = 50;

// Fixed size and plain, so that a worker can hand it over in one write.
struct PointResult {
    int32_t index;
    int32_t replica;  // of a run; the combined result has the number of replicas
    int32_t flags;
    Estimate q[Q_COUNT];
    double mean[P_COUNT], e0;  // the primaries, for combining replicas
    double tau_max;            // the longest of the quantities' tau, in steps
    double n_eff;              // steps measured / (2 tau_max), over all replicas
    // LX x LY spin flips a measured step: 1 for Metropolis, whose step is LX x LY attempts;
    // for Wolff the spins its clusters flipped, over all replicas.
    double sweeps_per_step;
    int64_t crossings;  // between the two signs of M, over all replicas
    uint64_t state_hash;  // of the lattice, energy, magnetisation and gen's state at the end
};

// The temperature in units of J / k of T in units of Tc, as the engine's factors take it.
double absolute_temperature(float t);

// Runs replica `replica` of the point in this process. Metropolis goes through the global
// state, as the window would: start-up with the clock, the start-up configuration, the
// parameters as the editor leaves them, a new configuration, then equilibrate + steps
// relaxation steps in runs of K = min(steps, 5000); meant for a fresh process, since the
// engine keeps state of its own between runs. The cluster update runs on its own lattice.
// With --series the steps' E and M go to the point's file; false and *error when that
// cannot be written.
bool run_point(const SweepOptions& o, const SweepPoint& p, int replica, PointResult* r,
               std::string* error);

// The replicas of one point as one result: the primaries' means pooled, every error the
// error of the mean of independent runs, and the flags set.
PointResult combine_replicas(const SweepOptions& o, const SweepPoint& p,
                             const std::vector<PointResult>& runs);

// The file of a replica's per-step series inside --series DIR.
std::string series_file(const SweepOptions& o, const SweepPoint& p, int replica);

// FNV-1a over what run_point hashes, for comparing with a window run's state.
uint64_t engine_state_hash();
