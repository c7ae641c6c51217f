// The border of the spin lattice: the two full fills.
#include "engine/lattice.h"

using namespace sim;

void clear_marks()
{
    // Row by row, over the lattice and its border only. The sizes read once: the cells'
    // stores might otherwise change them, for all the compiler knows.
    const int rows = dl_x + 2, cols = dl_y + 2;
    for (int x = 0; x < rows; x++) {
        uint8_t* r = reinterpret_cast<uint8_t*>(is[x]);
        for (int y = 0; y < cols; y++)
            r[y] = unmarked(r[y]);
    }
}

void fill_border_rigid()
{
    for (int16_t x = 1; x <= dl_x; x++) {
        is[x][dl_y + 1] = 0;
        is[x][0] = 0;
    }
    for (int16_t y = 1; y <= dl_y; y++) {
        is[dl_x + 1][y] = 0;
        is[0][y] = 0;
    }
}

void fill_border_periodic()
{
    for (int16_t x = 1; x <= dl_x; x++) {
        is[x][0] = is[x][dl_y];
        is[x][dl_y + 1] = is[x][1];
    }
    for (int16_t y = 1; y <= dl_y; y++) {
        is[0][y] = is[dl_x][y];
        is[dl_x + 1][y] = is[1][y];
    }
}

void fill_border()
{
    if (w_brz == 0)
        fill_border_periodic();
    else
        fill_border_rigid();
    ising_assert(border_obeys());
}


bool border_obeys()
{
    for (int16_t x = 1; x <= dl_x; x++)
        if (is[x][0] != (w_brz ? 0 : is[x][dl_y]) || is[x][dl_y + 1] != (w_brz ? 0 : is[x][1]))
            return false;
    for (int16_t y = 1; y <= dl_y; y++)
        if (is[0][y] != (w_brz ? 0 : is[dl_x][y]) || is[dl_x + 1][y] != (w_brz ? 0 : is[1][y]))
            return false;
    return true;
}
