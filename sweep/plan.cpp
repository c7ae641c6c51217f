// The points of a sweep and what each costs to run.
#include "sweep/plan.h"

std::vector<SweepPoint> sweep_points(const SweepOptions& o, int32_t clock)
{
    std::vector<SweepPoint> points;
    std::vector<float> ts = sweep_temperatures(o);
    for (const LatticeSize& s : o.sizes)
        for (float t : ts) {
            int i = int(points.size());
            int32_t c = int32_t(uint32_t(clock) + uint32_t(i));
            points.push_back({i, s.lx, s.ly, t, c});
        }
    return points;
}

double point_cost(const SweepOptions& o, const SweepPoint& p)
{
    return double(p.lx) * p.ly * double(o.equilibrate + o.steps);
}
