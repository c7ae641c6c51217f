// The screen's fixed geometry, named once: the lattice's cells and frame, the panels, the
// chart area. Plain numbers of the 640 x 480 canvas, for the screen and the engine alike.
//
// Every rectangle is (left, top)-(right, bottom), both corners included.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

struct Rect {
    int16_t left, top, right, bottom;
};

// A filled bar over r, in the current fill style.
inline void bar(const Rect& r)
{
    bar(r.left, r.top, r.right, r.bottom);
}

// An outline of r, in the current colour and line style.
inline void rectangle(const Rect& r)
{
    rectangle(r.left, r.top, r.right, r.bottom);
}

// ---- the lattice panel ----

// The corner of cell (1, 1); cell (x, y) is the square of side `side` from
// (LATTICE_X + (x - 1) side, LATTICE_Y + (y - 1) side).
constexpr int16_t LATTICE_X = 5, LATTICE_Y = 5;

inline int16_t cell_left(int16_t x, int16_t side)
{
    return int16_t(LATTICE_X + (x - 1) * side);
}

inline int16_t cell_top(int16_t y, int16_t side)
{
    return int16_t(LATTICE_Y + (y - 1) * side);
}

// Whether every cell of an lx x ly lattice of cells of side `side` lies on the screen,
// none clipped.
inline bool lattice_on_screen(int16_t lx, int16_t ly, int16_t side)
{
    return LATTICE_X + lx * side <= SCR_W && LATTICE_Y + ly * side <= SCR_H;
}

// The two outlines that stand for the rigid border, around the cells of such a lattice.
inline Rect rigid_frame_outer(int16_t lx, int16_t ly, int16_t side)
{
    return {3, 3, int16_t(lx * side + 6), int16_t(ly * side + 6)};
}

inline Rect rigid_frame_inner(int16_t lx, int16_t ly, int16_t side)
{
    return {4, 4, int16_t(lx * side + 5), int16_t(ly * side + 5)};
}

// Inside the lattice panel's frame: blanked before a new configuration is drawn.
constexpr Rect LATTICE_PANEL = {1, 1, 368, 368};

// ---- the right-hand panels ----

// The key list, the editor's texts and the run notice share this box.
constexpr Rect MENU_PANEL = {376, 1, 638, 94};
// The labels and values of the status panel.
constexpr Rect STATUS_PANEL = {376, 96, 638, 239};

// ---- the chart area ----

// Blanked before a chart is drawn: the strip under the lattice and the box to the right.
constexpr Rect CHART_STRIP = {0, 370, 639, 479};
constexpr Rect CHART_BOX = {370, 248, 639, 371};
// The column of chart 1 that shows the running mean.
constexpr Rect MEAN_COLUMN = {622, 377, 638, 478};
