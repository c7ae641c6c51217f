// The sweep's command line: what to run and where its results go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LatticeSize {
    int lx, ly;
};

struct SweepOptions {
    std::vector<LatticeSize> sizes{{16, 16}, {32, 32}, {64, 64}};
    double t_from = 0.5, t_to = 1.5, t_step = 0.025;  // in units of Tc
    float h = 0.0f;
    bool antiferro = false;
    bool rigid = false;
    float start_m = 1.0f;  // ordered: below Tc a random start can freeze into stripes
    int64_t equilibrate = 2000;
    int64_t steps = 20000;
    bool clock_given = false;
    int64_t clock = 0;  // Metropolis takes the window's 32 bits, the cluster update all 64
    bool wolff = false;  // --algorithm wolff; Metropolis, the window's run, by default
    int replicas = 1;    // independent runs of each point, combined
    std::string series_dir;  // empty: no per-step series written
    int shard = 0, shards = 0;  // --shard I/N: the points whose index is I - 1 modulo N
    std::vector<std::string> merge;  // --merge PART.csv...: the parts' tables joined
    int jobs = 0;  // 0: one for each processor this process may use
    std::string csv_path;   // empty: standard output
    std::string plot_path;  // empty: no plot
    bool help = false;
    bool version = false;
};

// Upper limits that keep a mistyped number from starting a sweep of days.
constexpr int64_t SWEEP_MAX_STEPS = 1000000000000;
constexpr int SWEEP_MAX_REPLICAS = 4096;
constexpr int SWEEP_MAX_POINTS = 100000;
constexpr int SWEEP_MAX_JOBS = 1024;
// The cluster update's own lattice: 22 bytes a cell, 370 MB at 4096 x 4096. Metropolis
// runs the window's lattice, LAT_MAX.
constexpr int SWEEP_MAX_SIDE = 4096;

// What --help prints.
extern const char sweep_help[];

// Reads argv into *o (defaults for what is not given). On a bad argument returns false
// with one line in *error that names it; nothing else is done then.
bool parse_sweep_options(int argc, const char* const* argv, SweepOptions* o, std::string* error);

// The temperatures of the range, in units of Tc, as the engine holds them.
std::vector<float> sweep_temperatures(const SweepOptions& o);
