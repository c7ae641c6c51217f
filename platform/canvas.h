// The 640 x 480 indexed pictures that the drawing operations write into: the screen's
// canvas, and any picture a back end lays something over (the help, the quit line).
//
// Every back end shares the screen: the showing ones (the Linux window, the Windows
// program, the page) show it through the palette, the headless one writes it to a PNG.
// The program draws into it by the operations of platform/graphics.h; everything else
// draws into a picture of its own by the draw_ functions below, on a Canvas over it.
#pragma once

#include <cstdint>

#include "platform/graphics.h"
#include "platform/shown_texts.h"

// A picture to draw into and the colours the next drawing takes.
struct Canvas {
    uint8_t* pixels;  // SCR_W x SCR_H colour numbers, row y at pixels + y * SCR_W
    uint8_t color;    // lines, outlines and texts
    uint8_t fill;     // solid fills
    uint32_t clipped; // drawing requests that reached beyond the picture and were clipped
};

// A canvas over the picture, in the drawing defaults (colour 15, solid fill in 15).
Canvas canvas_over(uint8_t* pixels);

// The drawing itself, clipped to the picture; colours in their low four bits.
void draw_clear(Canvas& c);
void draw_bar(Canvas& c, int left, int top, int right, int bottom);
void draw_line(Canvas& c, int x1, int y1, int x2, int y2);
void draw_rectangle(Canvas& c, int left, int top, int right, int bottom);
// Our 8 x 8 font in the colour; the blank pixels of a character cell are left as they are.
void draw_text(Canvas& c, int x, int y, const char* text);

// The screen: its pixels, the program's canvas over them, whether drawing is allowed,
// and the texts of the table it shows (platform/shown_texts.h). One, for the program, all
// zero until initgraph opens it (so that it takes no room in the program's file).
struct ScreenCanvas {
    uint8_t pixels[SCR_H][SCR_W];
    Canvas draw;
    int open;             // nonzero between a successful initgraph and closegraph
    uint32_t generation;  // bumped by every drawing call, so a back end can tell whether to present
    ShownTexts texts;
};
extern ScreenCanvas screen_canvas;

// The screen's pixels, canvas[y][x], one byte per pixel, the colour index 0..15.
inline uint8_t (&canvas)[SCR_H][SCR_W] = screen_canvas.pixels;
// Bumped by every drawing call on the screen.
inline uint32_t& canvas_generation = screen_canvas.generation;
// Drawing requests on the screen that reached beyond it and were clipped; the program
// never relies on clipping, so tests expect it to stay 0.
inline uint32_t& canvas_clipped = screen_canvas.draw.clipped;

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
