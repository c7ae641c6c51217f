// Boltzmann factors of the run, and the energy per spin from scratch.
#include "engine/energy.h"

#include <cmath>

#include "app/state.h"
#include "engine/lattice.h"
#include "screen/panels.h" // the factors are made as the run starts, with its notice

// T' = 2.269 T: the product of the float temp and the double constant, in extended
// precision; each quotient is rounded to double before exp.
void ex_aktual()
{
    long double t_abs = (long double)temp * (long double)2.269;
    for (int16_t i = -4; i <= 4; i++)
        ex[i + 4] = std::exp(double((long double)(-2 * i) / t_abs));
    ex_h = std::exp(double(((long double)std::fabs(double(h_zew)) * -2.0L) / t_abs));
    ekr_relaksacja();
}

// Each pair of neighbours counts twice, the field once per spin; energ is rounded to
// double after every cell.
void energ_aktual()
{
    energ = 0.0;
    for (int16_t x = 1; x <= dl_x; x++) {
        for (int16_t y = 1; y <= dl_y; y++) {
            int16_t n = int16_t(ferr * neighbour_sum(x, y));
            energ = double((long double)energ - ((long double)n + h_zew) * is[x][y]);
        }
    }
    energ = double((long double)energ / ((long double)dl_x * dl_y));
}
