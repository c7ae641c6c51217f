// Graphics start-up and the fixed screen frame.
#include "screen/layout.h"

#include "core/state.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/texts.h"

using namespace sim;

int16_t gr_init()
{
    int16_t driver, mode;

    detectgraph(&driver, &mode);
    if (driver != VGA) {
        console_write(text_of(TX_REFUSAL));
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
