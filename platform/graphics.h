// The drawing operations the program calls: into the screen, whichever back end shows it;
// each a thin form over the drawing into any picture (platform/canvas.h).
//
// engine/, measure/, screen/ and app/ draw through this header; the rest of the platform
// they use is the geometry, the texts, the output writer and the seam (platform/backend.h).
#pragma once

#include <cstdint>

// The screen, in pixels: VGA's 640 x 480 with 16 colours.
enum { SCR_W = 640, SCR_H = 480 };

enum {
    SOLID_FILL = 1,
    SOLID_LINE = 0,
};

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
