// Graphics start-up and the fixed screen frame.
#pragma once

#include <cstdint>

// Opens the graphics mode; 27 after the refusal message when there is no VGA.
int16_t gr_init();
// The fixed frame, drawn once after seeding.
void draw_frame();
// The two outlines around the lattice that stand for the rigid border, in the current
// colour: is_rozkl draws them, the editor draws or erases them.
void ramka_sztywna();
