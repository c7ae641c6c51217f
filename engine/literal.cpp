// The relaxation step and the flip exactly as described: the reference of the fast step.
#include "engine/literal.h"

#include "core/state.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "platform/graphics.h"
#include "platform/geometry.h" // a flip redraws its cell

using namespace sim;

ext energy_increment(int8_t s, ext d)
{
    // d counts the field once, but energ counts each bond twice, so one s H comes off before
    // doubling: s = 1, h_wew = 2, H = 0.5 gives d = 5 and 2 (5 - 0.5) = 9 = 4 * 2 + 2 * 0.5.
    return ext(2) * (d + ext(-s) * ext(h_zew)) / (ext(dl_x) * ext(dl_y));
}

void flip_literal(int16_t x, int16_t y, int8_t s, ext d, int32_t& sum)
{
    // Turned first: the border copies and the colour below read the new spin.
    is[x][y] = int8_t(-s);
    if (w_brz == 0)
        copy_cell_to_border(x, y);
    energ = energ_after(energ, energy_increment(s, d));
    sum += 2 * (-s);
    m_akt = m_of_sum(sum);
    setfillstyle(SOLID_FILL, is[x][y] == -1 ? s_1 : s1);
    bar(cell_left(x, dl), cell_top(y, dl), int16_t(cell_left(x, dl) + dl - 1),
        int16_t(cell_top(y, dl) + dl - 1));
}

void relaks_literal()
{
    const int32_t n = int32_t(dl_x) * dl_y;
    int32_t sum = sum_of_m();
    for (int32_t i = 0; i < n; i++) {
        // x before y: swapping the draws would change the sites visited.
        int16_t x = random_index(dl_x);
        int16_t y = random_index(dl_y);
        int8_t s = is[x][y];
        int16_t h_wew = int16_t(ferr * neighbour_sum(x, y));
        ext d = ext(2 * s) * (ext(h_wew) + ext(h_zew));
        // Truncates towards zero: d = -0.5 gives 0, so gen() still advances, though the factor
        // above 1 then accepts.
        int16_t den = int16_t(d);
        double ex_h_z = s * h_zew >= 0 ? ex_h : double(ext(1) / ext(ex_h));
        if (den >= 0) {
            double g = gen();
            if (!(ext(ex[s * h_wew + 4]) * ext(ex_h_z) > ext(g)))
                continue;
        }
        flip_literal(x, y, s, d, sum);
    }
}
