// The sweep's cluster engine: the Wolff single-cluster update of the Ising model at H = 0,
// on a lattice of its own (the window's engine and state are not touched).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sweep/rng.h"

// The spins are those of a ferromagnet: the antiferromagnet on a lattice with two
// sublattices is run as the ferromagnet of s_i times (-1)^(x + y), which has the same
// energy, and its measured spins are turned back.
struct ClusterLattice {
    int lx, ly, n;
    bool rigid;
    double p_add;                // 1 - exp(-2 / T): a like neighbour joins the cluster
    std::vector<int8_t> spin;    // n cells and one more, always 0, outside a rigid edge
    std::vector<int8_t> sign;    // +1, or the sublattice sign of the antiferromagnet
    std::vector<int32_t> next;   // 4 neighbours a cell: right, left, down, up
    std::vector<int32_t> stack;  // the cluster's frontier
    int64_t sum_real;            // the sum of the spins as the model has them
    int64_t sum_spin;            // of the ferromagnet's: the staggered sum of the antiferro
    int64_t clusters_grown, spins_flipped;  // since the start, or since cluster_fix_step
    int clusters_per_step;                  // 0 until cluster_fix_step
    Rng rng;
};

// Why the cluster update cannot run these parameters, or "" when it can.
std::string cluster_refusal(int lx, int ly, bool antiferro, bool rigid, double h);

// t_abs in units of J / k; every spin +1 with probability (1 + start_m) / 2.
void cluster_start(ClusterLattice* c, int lx, int ly, bool antiferro, bool rigid,
                   double t_abs, double start_m, uint64_t seed);
// One step. Until cluster_fix_step: clusters grown and flipped until they have flipped at
// least n spins in all. After it: a fixed number of clusters, as many as flip n spins on
// average. A measured step may not end on a count of flipped spins: that stopping rule
// favours the states just after a large cluster, and E came out several errors low.
void cluster_step(ClusterLattice* c);
// Fixes the clusters a step grows from the mean cluster size so far, and counts the
// flips afresh from here.
void cluster_fix_step(ClusterLattice* c);
// The mean spin and the energy per spin (each pair of neighbours once).
double cluster_m(const ClusterLattice& c);
// The order parameter: the mean spin of the ferromagnet, the mean of s_i (-1)^(x + y), the
// staggered magnetisation, of the antiferromagnet.
double cluster_order_m(const ClusterLattice& c);
double cluster_e(const ClusterLattice& c);
