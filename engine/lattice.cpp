// Placeholder until its subsystem lands.
#include "engine/lattice.h"

void fill_border_rigid() {}
void fill_border_periodic() {}
void fill_border() {}
void copy_cell_to_border(int16_t, int16_t) {}
