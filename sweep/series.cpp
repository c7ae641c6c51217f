// Keeping the samples: full ones appended, the store halved by pairs when it fills.
#include "sweep/series.h"

#include <cstddef>

// Must run before the first series_add: steps at 0 makes that call take its energy as e0, and side
// at 0 keeps the first excursion from counting.
void series_start(Series* s, double band)
{
    s->e0 = 0;
    s->steps = 0;
    s->per_sample = 1;
    s->in_partial = 0;
    for (int p = 0; p < P_COUNT; p++) {
        s->partial[p] = 0;
        s->x[p].clear();
    }
    s->band = band;
    s->side = 0;
    s->crossings = 0;
}

static void count_crossing(Series* s, double m)
{
    int side = m > s->band ? 1 : m < -s->band ? -1 : 0;
    // Inside the band the old side stands: with band 0.3, M going 0.5, -0.1, 0.4 counts nothing,
    // while 0.5, -0.1, -0.4 counts one.
    if (side == 0 || side == s->side)
        return;
    s->crossings += s->side != 0;
    s->side = side;
}

static void halve(Series* s)
{
    for (int p = 0; p < P_COUNT; p++) {
        std::vector<double>& v = s->x[p];
        // Averaging in place works because place i is written only after 2i and 2i + 1, never
        // below i, are read.
        for (size_t i = 0; 2 * i + 1 < v.size(); i++)
            v[i] = 0.5 * (v[2 * i] + v[2 * i + 1]);
        v.resize(v.size() / 2);
    }
    s->per_sample *= 2;
}

void series_add(Series* s, double m, double e)
{
    if (s->steps == 0)
        s->e0 = e;
    s->steps++;
    count_crossing(s, m);
    double de = e - s->e0, m2 = m * m;
    double v[P_COUNT] = {m, m < 0 ? -m : m, m2, m2 * m2, de, de * de};
    for (int p = 0; p < P_COUNT; p++)
        s->partial[p] += v[p];
    if (++s->in_partial < s->per_sample)
        return;
    for (int p = 0; p < P_COUNT; p++) {
        s->x[p].push_back(s->partial[p] / double(s->per_sample));
        s->partial[p] = 0;
    }
    s->in_partial = 0;
    // Halving only here, with the partial sample just emptied, keeps every sample at per_sample
    // steps; 2^19 samples become 2^18.
    if (int64_t(s->x[0].size()) >= SERIES_KEPT)
        halve(s);
}

int64_t series_length(const Series& s)
{
    return int64_t(s.x[0].size());
}
