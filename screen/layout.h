// Graphics start-up, the fixed screen frame and the cell geometry.
#pragma once

#include <cstdint>

// Opens the graphics mode; 27 after the refusal message when there is no VGA.
int16_t gr_init();
// The fixed frame, drawn once after seeding.
void draw_frame();
// Fills the cell rectangle of lattice site (x, y) in the colour of its spin.
void draw_cell(int16_t x, int16_t y);
