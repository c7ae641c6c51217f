// Boltzmann factors of the run, and the energy per spin from scratch.
#include "engine/energy.h"

#include <cmath>

#include "core/state.h"
#include "engine/exp.h"
#include "engine/lattice.h"
#include "engine/x87.h"

using namespace sim;

// T' = TC_UNIT T: the product of the float temp and the double constant, in extended
// precision; each quotient is rounded to double before exp, which is exact_exp so that
// the factors are the same on every processor.
void ex_aktual()
{
    ext t_abs = ext(temp) * ext(TC_UNIT);
    for (int16_t i = -4; i <= 4; i++)
        ex[i + 4] = exact_exp(double(ext(-2 * i) / t_abs));
    ex_h = exact_exp(double((ext(std::fabs(double(h_zew))) * ext(-2)) / t_abs));
}

// Each pair of neighbours counts twice, the field once per spin; energ is rounded to
// double after every cell.
void energ_aktual()
{
    energ = 0.0;
    for (int16_t x = 1; x <= dl_x; x++) {
        for (int16_t y = 1; y <= dl_y; y++) {
            int16_t n = int16_t(ferr * neighbour_sum(x, y));
            energ = double(ext(energ) - (ext(n) + ext(h_zew)) * ext(is[x][y]));
        }
    }
    energ = double(ext(energ) / (ext(dl_x) * ext(dl_y)));
}
