// The screen's fixed geometry, named once: the lattice's cells, the panels, the chart area.
//
// Every rectangle is (left, top)-(right, bottom), both corners included.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "platform/graphics.h"

struct Prostokat {
    int16_t left, top, right, bottom;
};

// A filled bar over r, in the current fill style.
inline void bar(const Prostokat& r)
{
    bar(r.left, r.top, r.right, r.bottom);
}

// ---- the lattice panel ----

// The corner of cell (1, 1); cell (x, y) is the square of side dl from
// (SIATKA_X + (x - 1) dl, SIATKA_Y + (y - 1) dl).
constexpr int16_t SIATKA_X = 5, SIATKA_Y = 5;

inline int16_t komorka_x(int16_t x)
{
    return int16_t(SIATKA_X + (x - 1) * sim::dl);
}

inline int16_t komorka_y(int16_t y)
{
    return int16_t(SIATKA_Y + (y - 1) * sim::dl);
}

// Whether every cell of the lattice lies on the 640 x 480 screen, none clipped.
inline bool siatka_na_ekranie()
{
    return SIATKA_X + sim::dl_x * sim::dl <= 640 && SIATKA_Y + sim::dl_y * sim::dl <= 480;
}

// Inside the lattice panel's frame: blanked before a new configuration is drawn.
constexpr Prostokat PANEL_SIATKI = {1, 1, 368, 368};

// ---- the right-hand panels ----

// The key list, the editor's texts and the run notice share this box.
constexpr Prostokat PANEL_MENU = {376, 1, 638, 94};
// The labels and values of the status panel.
constexpr Prostokat PANEL_STANU = {376, 96, 638, 239};

// ---- the chart area ----

// Blanked before a chart is drawn: the strip under the lattice and the box to the right.
constexpr Prostokat WYKRES_DOL = {0, 370, 639, 479};
constexpr Prostokat WYKRES_PRAWY = {370, 248, 639, 371};
// The column of chart 1 that shows the running mean.
constexpr Prostokat KOLUMNA_SREDNIEJ = {622, 377, 638, 478};
