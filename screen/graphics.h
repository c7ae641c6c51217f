// The one door to the platform: drawing, keyboard, clock, console and exit.
//
// app/, engine/, measure/ and screen/ include this header and nothing of platform/.
// The drawing operations are implemented once, into the shared canvas
// (platform/canvas.cpp); the rest by whichever back end the program is linked with
// (platform/sdl/ for the window, platform/headless/ for scripts and tests).
#pragma once

#include <cstdint>

// ---- graphics mode ----

enum {
    VGA = 9,        // adapter code of VGA
    VGAHI = 2,      // 640 x 480, 16 colours
    GR_NOT_FOUND = -3, // initgraph could not find its driver
    SOLID_FILL = 1,
    SOLID_LINE = 0,
};

// gr_init: reports the adapter, VGA when a 640 x 480 16-colour screen can be shown.
void detectgraph(int16_t* driver, int16_t* mode);
// gr_init: opens the graphics mode and sets the drawing defaults. On failure *driver
// becomes a negative code and every later drawing request ends the program (255).
void initgraph(int16_t* driver, int16_t* mode, const char* path);
// Esc in the main menu: leaves the graphics mode.
void closegraph();

// ---- drawing (all clipped to the screen; colours use their low four bits) ----

void cleardevice();
void setcolor(int16_t color);
void setfillstyle(int16_t pattern, int16_t color);
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness);
void settextstyle(int16_t font, int16_t direction, int16_t size);
void bar(int16_t left, int16_t top, int16_t right, int16_t bottom);
void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void outtextxy(int16_t x, int16_t y, const char* text);
// is_rozkl and relaks, once per cell drawn: the same as setfillstyle(SOLID_FILL, color)
// then bar(left, top, left + size - 1, top + size - 1), without the general bar's cost.
void fill_cell(int16_t left, int16_t top, int16_t size, int16_t color);
// A square of a block's many, at its own place and in its own colour.
struct Cell {
    int16_t left, top, color;
};
// relaks, once per block: fill_cell(c.left, c.top, size, c.color) for each of the n
// cells in their order (a later one wins where they overlap), in one call.
void fill_cells(const Cell* cells, int32_t n, int16_t size);

// ---- console keyboard ----

// Blocks until a key code is available and returns it: a character code, or 0
// followed on the next call by the scan code of an extended key.
int16_t getch();
// Nonzero when a key code is waiting; never consumes one.
int16_t kbhit();

// ---- system ----

// The clock in seconds, for seeding.
int32_t clock_seconds();
// Standard output, before the graphics mode is open.
void console_write(const char* text);
// Ends the program with a status; never returns.
[[noreturn]] void program_exit(int16_t status);
