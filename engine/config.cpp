// Creation of a random spin configuration with a requested mean magnetisation.
#include "engine/config.h"

#include "core/state.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "engine/x87.h"
#include "platform/graphics.h"
#include "platform/geometry.h" // the cells are drawn as they are made, and the frame

using namespace sim;

// Cell side by lattice size: each test sets dl only when both sides are within its
// limit, so a later one overrides an earlier; above 180 dl keeps its value.
static void cell_side_choose()
{
    if (dl_x <= 180 && dl_y <= 180)
        dl = 2;
    if (dl_x <= 120 && dl_y <= 120)
        dl = 3;
    if (dl_x <= 90 && dl_y <= 90)
        dl = 4;
    if (dl_x <= 60 && dl_y <= 60)
        dl = 6;
}

void draw_rigid_frame()
{
    rectangle(rigid_frame_outer(dl_x, dl_y, dl));
    rectangle(rigid_frame_inner(dl_x, dl_y, dl));
}

// The rigid border's frame in its colour.
static void rigid_frame_in_colour()
{
    setcolor(brz);
    setlinestyle(SOLID_LINE, 0, 1);
    draw_rigid_frame();
}

// Line by line from the top: a cell is +1 when its index 1..100 is at most
// 50 (m_akt + 1), so the mean spin comes close to the target m_akt.
static void draw_spins()
{
    ext threshold = ext(50) * (ext(m_akt) + ext(1));
    for (int16_t y = 1; y <= dl_y; y++) {
        for (int16_t x = 1; x <= dl_x; x++) {
            int16_t k = random_index(100);
            is[x][y] = int8_t(ext(k) <= threshold ? 1 : -1);
            fill_cell(cell_left(x, dl), cell_top(y, dl), dl, is[x][y] == 1 ? s1 : s_1);
        }
    }
}

static void m_from_lattice()
{
    int32_t sum = 0;
    for (int16_t x = 1; x <= dl_x; x++)
        for (int16_t y = 1; y <= dl_y; y++)
            sum += is[x][y];
    m_akt = m_of_sum(sum);
}

void is_rozkl()
{
    setfillstyle(SOLID_FILL, tlo);
    bar(LATTICE_PANEL);
    cell_side_choose();
    if (w_brz != 0)
        rigid_frame_in_colour();
    draw_spins();
    fill_border();
    m_from_lattice();
}
