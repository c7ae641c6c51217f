// The 640 x 480 indexed framebuffer that every drawing operation writes into.
//
// Shared by every back end: the showing ones (the Linux window, the Windows program, the
// page) show it through the palette, the headless one writes it to a PNG. Drawing state (colour, fill, open or not) lives in
// canvas.cpp; back ends reach it only through the functions below.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

// One byte per pixel, the colour index 0..15; canvas[y][x].
extern uint8_t canvas[SCR_H][SCR_W];

struct Rgb {
    uint8_t r, g, b;
};
// The standard 16-colour palette.
extern const Rgb palette[16];

// Back ends' initgraph: clears the screen to 0 and sets the drawing defaults
// (colour 15, solid fill in 15, solid thin lines, 8 x 8 font); drawing is allowed.
void canvas_open();
// Back ends' initgraph on failure, and closegraph: drawing is refused from now on,
// and the first drawing request ends the program with the platform's message.
void canvas_close();
// Nonzero while the graphics mode is open.
int canvas_is_open();
// The current drawing colour index, for tests that tell the program's places apart.
int canvas_draw_color();
// Bumped by every drawing call, so a back end can tell whether to present.
extern uint32_t canvas_generation;
// Counts drawing requests that reached beyond the screen and were clipped; the program
// never relies on clipping, so tests expect it to stay 0.
extern uint32_t canvas_clipped;
