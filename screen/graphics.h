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
// relaks, once per block: fill_cell(left, top, size, colors[i]) for each of the n cells in
// their order (a later one wins where they overlap), in one call. Cell i's corner is
// corners[i] = uint16_t(left) | uint16_t(top) << 16.
void fill_cells(const uint32_t* corners, const uint8_t* colors, int32_t n, int16_t size);
// A grid of cols x rows squares of one side: cell (i, j) has its corner at
// (left + i * size, top + j * size), and its place k = origin + i * stride + j in arrays.
struct CellGrid {
    int16_t left, top, size, cols, rows;
    int32_t stride, origin;
};
// relaks, once per step: fill_cell(corner, size, values[k] < 0 ? negative : positive) for
// each cell of the grid marked by a value outside -64..63 (relaks marks a spin s as 65 s).
// The cells do not overlap, so their order does not matter; the fill colour is left as
// it was. A drawing request even when nothing is marked.
void fill_marked_cells(const CellGrid& grid, const int8_t* values, int16_t negative,
                       int16_t positive);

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
