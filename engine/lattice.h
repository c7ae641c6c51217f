// The spin lattice's border, which carries the boundary condition.
#pragma once

#include <cmath>

#include "core/state.h"
#include "core/assert.h"
#include "platform/marks.h"
#include "engine/x87.h"

// Sum of the four nearest neighbours of a lattice cell, -4..4; the border makes it
// one expression everywhere.
inline int16_t neighbour_sum(int16_t x, int16_t y)
{
    return int16_t(sim::is[x - 1][y] + sim::is[x + 1][y] + sim::is[x][y - 1] +
                   sim::is[x][y + 1]);
}

// ---- magnetisation ----
//
// m_akt is the exact mean spin, the integer sum of the spins over the number of cells,
// rounded once to single precision.
inline float m_of_sum(int32_t sum)
{
    return float(ext(sum) / (ext(sim::dl_x) * ext(sim::dl_y)));
}

// The spin sum back from m_akt. The one rounding moves m_akt by at most 2^-24 of itself,
// under 0.01 of a spin on 360 x 360 cells, so the nearest integer is the sum.
inline int32_t sum_of_m()
{
    return int32_t(std::lround(double(sim::m_akt) * (double(sim::dl_x) * sim::dl_y)));
}

// ---- marks (platform/marks.h) ----

// Unmarks every cell of the lattice and its border.
void clear_marks();

// Whether every border cell obeys the current condition (for assertions).
bool border_obeys();

void fill_border_rigid();
void fill_border_periodic();
// The fill of the current condition: periodic when w_brz is 0, rigid otherwise.
void fill_border();
// yes where c holds, else no, by a mask: written as a choice, the compiler may make it a
// branch, which the random cells of a step mispredict.
inline int8_t cell_choice(bool c, int8_t yes, int8_t no)
{
    return int8_t(no ^ ((yes ^ no) & -int(c)));
}

// After cell (x, y) changed under the periodic condition: refresh the border copies.
// Four independent tests, since a corner cell of the lattice feeds two border cells.
// Inline: relaks calls it after every accepted flip of an edge cell. Each copy is stored
// either way, its own value when it is not the cell's, so that the tests are choices and
// not branches.
inline void copy_cell_to_border(int16_t x, int16_t y)
{
    ising_assert(x >= 1 && x <= sim::dl_x && y >= 1 && y <= sim::dl_y);
    const int8_t v = sim::is[x][y];
    int8_t& right = sim::is[sim::dl_x + 1][y];
    int8_t& left = sim::is[0][y];
    int8_t& below = sim::is[x][sim::dl_y + 1];
    int8_t& above = sim::is[x][0];
    right = cell_choice(x == 1, v, right);
    left = cell_choice(x == sim::dl_x, v, left);
    below = cell_choice(y == 1, v, below);
    above = cell_choice(y == sim::dl_y, v, above);
}
