// The plain forms that the fast engine must equal bit for bit: the relaxation step and
// the flip exactly as described, one operation after the other. Read these first; the
// tests hold relaks (engine/relax.cpp) and flips_apply (engine/flips.cpp) to them.
#pragma once

#include <cstdint>

#include "engine/x87.h"

// What the flip of a spin s with energy change d = 2 s (h_wew + H) adds to energ, in
// extended precision: (4 s h_wew + 2 s H) / (dl_x dl_y), each pair of neighbours twice.
ext energy_increment(int8_t s, ext d);

// energ after a flip that adds d_energ: the sum in extended precision, rounded to double.
inline double energ_after(double e, ext d_energ)
{
    return double(ext(e) + d_energ);
}

// The accepted flip of cell (x, y), of spin s before it and energy change d = D: the
// spin turned, the border copies (periodic), energ by its increment rounded to double,
// the spin sum by -2 s and m_akt from it, the cell redrawn by the general bar.
void flip_literal(int16_t x, int16_t y, int8_t s, ext d, int32_t& sum);

// One Metropolis relaxation step as described: dl_x * dl_y attempts at sites drawn
// with the integer source, each accepted by the Metropolis rule with ex and ex_h, every
// flip applied at once by flip_literal.
void relaks_literal();
