// Graphics start-up, the fixed screen frame and the drawing of one lattice cell.
#include "screen/layout.h"

#include "app/state.h"
#include "screen/graphics.h"

int16_t gr_init()
{
    int16_t driver, mode;

    detectgraph(&driver, &mode);
    if (driver != VGA) {
        console_write("\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!");
        driver = 27;
    } else {
        mode = VGAHI;
        initgraph(&driver, &mode, "egavga.bgi");
    }
    return driver;
}

void draw_frame()
{
    cleardevice();
    setfillstyle(SOLID_FILL, tlo);
    bar(0, 0, 639, 479);
    setcolor(menu);
    setlinestyle(SOLID_LINE, 0, 1);
    // The stroked font asked for here is never present, so the 8 x 8 font stays.
    settextstyle(1, 0, 4);
    rectangle(0, 0, 369, 369);
    rectangle(375, 0, 639, 240);
    line(375, 247, 639, 247);
    line(375, 95, 639, 95);
}

void draw_cell(int16_t x, int16_t y)
{
    int16_t left = int16_t(5 + (x - 1) * dl);
    int16_t top = int16_t(5 + (y - 1) * dl);
    setfillstyle(SOLID_FILL, is[x][y] == -1 ? s_1 : s1);
    bar(left, top, int16_t(left + dl - 1), int16_t(top + dl - 1));
}
