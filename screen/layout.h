// Graphics start-up and the fixed screen frame.
#pragma once

#include <cstdint>

// Opens the graphics mode; 27 after the refusal message when there is no VGA.
int16_t gr_init();
// The fixed frame, drawn once after seeding.
void draw_frame();
