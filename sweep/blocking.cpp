// Block sums of the measured steps and the jackknife over the blocks.
#include "sweep/blocking.h"

#include <cmath>
#include <cstring>

// The step count must be known beforehand and be at least 1, since it fixes the block boundaries:
// 1000 steps give 32 blocks, 10 steps give 10.
void blocking_start(Blocking* b, int64_t steps)
{
    std::memset(b, 0, sizeof *b);
    b->steps = steps;
    b->blocks = steps < BLOCKS ? int(steps) : BLOCKS;
}

// Expects at most `steps` calls, as the running count picks the block: with 100 steps in 32
// blocks, count 3 gives 96 / 100 = 0, count 4 gives 128 / 100 = 1, count 99 gives 31.
void blocking_add(Blocking* b, double m, double e)
{
    if (b->seen == 0)
        b->e0 = e;
    // Blocks differ in length by one step at most.
    BlockSums& s = b->sum[b->seen * b->blocks / b->steps];
    double de = e - b->e0, m2 = m * m;
    s.n += 1;
    s.m += m;
    s.abs_m += std::fabs(m);
    s.m2 += m2;
    s.m4 += m2 * m2;
    s.e += de;
    s.e2 += de * de;
    b->seen++;
}

static void quantities(const BlockSums& s, double e0, double cells, double t_abs,
                       double q[Q_COUNT])
{
    double m = s.m / s.n, am = s.abs_m / s.n, m2 = s.m2 / s.n, m4 = s.m4 / s.n;
    double e = s.e / s.n, e2 = s.e2 / s.n;
    q[Q_M] = m;
    q[Q_ABS_M] = am;
    q[Q_E] = e0 + e;
    q[Q_CHI_WINDOW] = m2 - am * am;
    q[Q_CHI] = cells * (m2 - am * am) / t_abs;
    // Measuring energies from e0 leaves their variance unchanged, so only the mean gets e0 added
    // back.
    q[Q_C] = cells * (e2 - e * e) / (t_abs * t_abs);
    q[Q_U] = m2 > 0 ? 1.0 - m4 / (3.0 * m2 * m2) : NAN;
}

static BlockSums minus(BlockSums a, const BlockSums& b)
{
    a.n -= b.n, a.m -= b.m, a.abs_m -= b.abs_m, a.m2 -= b.m2, a.m4 -= b.m4;
    a.e -= b.e, a.e2 -= b.e2;
    return a;
}

void blocking_estimates(const Blocking& b, double cells, double t_abs, Estimate out[Q_COUNT])
{
    BlockSums all = {};
    for (int j = 0; j < b.blocks; j++) {
        const BlockSums& s = b.sum[j];
        all.n += s.n, all.m += s.m, all.abs_m += s.abs_m, all.m2 += s.m2, all.m4 += s.m4;
        all.e += s.e, all.e2 += s.e2;
    }
    double full[Q_COUNT];
    quantities(all, b.e0, cells, t_abs, full);
    double left_out[BLOCKS][Q_COUNT];
    // With a single block nothing is left after the subtraction and these quantities are 0 / 0;
    // the error is then set to NaN below.
    for (int j = 0; j < b.blocks; j++)
        quantities(minus(all, b.sum[j]), b.e0, cells, t_abs, left_out[j]);
    for (int q = 0; q < Q_COUNT; q++) {
        double mean = 0, var = 0;
        for (int j = 0; j < b.blocks; j++)
            mean += left_out[j][q];
        mean /= b.blocks;
        for (int j = 0; j < b.blocks; j++)
            var += (left_out[j][q] - mean) * (left_out[j][q] - mean);
        double k = b.blocks;
        // Two equal blocks with means 1 and 3 leave 3 and 1 when each is dropped: mean 2, var 2,
        // error sqrt(1/2 * 2) = 1.
        out[q] = {full[q], b.blocks > 1 ? std::sqrt((k - 1) / k * var) : NAN};
    }
}
