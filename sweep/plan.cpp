// The points of a sweep, their clocks and seeds, and what each costs to run.
#include "sweep/plan.h"

// Metropolis keeps only the low 32 bits, read as signed: 2147483647 + 1 becomes -2147483648.
// Callers add in uint64_t, where overflow is defined.
static int64_t wrap(const SweepOptions& o, uint64_t clock)
{
    return o.wolff ? int64_t(clock) : int64_t(int32_t(uint32_t(clock)));
}

int sweep_point_count(const SweepOptions& o)
{
    return int(sweep_temperatures(o).size() * o.sizes.size());
}

std::vector<SweepPoint> sweep_points(const SweepOptions& o, int64_t clock)
{
    std::vector<SweepPoint> points;
    std::vector<float> ts = sweep_temperatures(o);
    int i = 0;
    for (const LatticeSize& s : o.sizes)
        for (float t : ts) {
            // The shard counts from 1: 2/3 keeps the indices 1, 4, 7. Skipped points still advance
            // i, so a point's clock is the same in a shard as in the whole sweep.
            if (o.shards == 0 || i % o.shards == o.shard - 1)
                points.push_back({i, s.lx, s.ly, t, wrap(o, uint64_t(clock) + uint64_t(i))});
            i++;
        }
    return points;
}

int64_t replica_clock(const SweepOptions& o, const SweepPoint& p, int replica)
{
    // The stride is the whole sweep's count, even in a shard: with 123 points, replica 2 of point
    // 5 reads clock + 251.
    return wrap(o, uint64_t(p.clock) + uint64_t(replica) * uint64_t(sweep_point_count(o)));
}

uint64_t point_seed(const SweepOptions& o, int64_t clock)
{
    return o.wolff ? uint64_t(clock) : uint64_t(clock) & 0xFFFF;
}

double point_cost(const SweepOptions& o, const SweepPoint& p)
{
    return double(p.lx) * p.ly * double(o.equilibrate + o.steps) * o.replicas;
}
