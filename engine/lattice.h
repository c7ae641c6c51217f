// The spin lattice's border, which carries the boundary condition.
#pragma once

#include "app/state.h"

// Sum of the four nearest neighbours of a lattice cell, -4..4; the border makes it
// one expression everywhere.
inline int16_t neighbour_sum(int16_t x, int16_t y)
{
    return int16_t(is[x - 1][y] + is[x + 1][y] + is[x][y - 1] + is[x][y + 1]);
}

void fill_border_rigid();
void fill_border_periodic();
// The fill of the current condition: periodic when w_brz is 0, rigid otherwise.
void fill_border();
// After cell (x, y) changed under the periodic condition: refresh the border copies.
// Four independent tests, since a corner cell of the lattice feeds two border cells.
// Inline: relaks calls it after every accepted flip.
inline void copy_cell_to_border(int16_t x, int16_t y)
{
    if (x == 1)
        is[dl_x + 1][y] = is[1][y];
    if (x == dl_x)
        is[0][y] = is[dl_x][y];
    if (y == 1)
        is[x][dl_y + 1] = is[x][1];
    if (y == dl_y)
        is[x][0] = is[x][dl_y];
}
