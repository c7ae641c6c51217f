// The points run in parallel, each in a fresh process of its own, since the program's
// state is one global instance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/point.h"

struct SweepOutcome {
    std::vector<PointResult> results;  // the points finished, in table order
    int stop_signal = 0;               // SIGINT or SIGTERM when one stopped the sweep
    std::string error;                 // a point that failed, which stopped the sweep
};

// Processors this process may run on.
int default_jobs();

// Runs the points on up to `jobs` processes at once, the costliest first. `done` is told
// of every point finished. SIGINT and SIGTERM stop the sweep: the workers are ended and
// what was finished is returned.
SweepOutcome run_sweep(const SweepOptions& o, const std::vector<SweepPoint>& points, int jobs,
                       const std::function<void(const PointResult&)>& done);
