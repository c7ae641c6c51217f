// Spin correlation sums: one line along X and one along Y per sample, moving on by one.
#include "measure/corr.h"

#include "core/state.h"

using namespace sim;

void corr_update()
{
    int16_t yc = int16_t(m_licz % dl_y + 1);
    int16_t xm = int16_t(dl_x / 2 + 1);
    for (int16_t x = 1; x <= dl_x; x++)
        r_x[x - 1] += is[x][yc] * is[xm][yc];

    int16_t xc = int16_t(m_licz % dl_x + 1);
    int16_t ym = int16_t(dl_y / 2 + 1);
    for (int16_t y = 1; y <= dl_y; y++)
        r_y[y - 1] += is[xc][y] * is[xc][ym];
}
