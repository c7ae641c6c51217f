// Scale and centring of the picture in a window's area (see fit.h).
#include "platform/fit.h"

#include "platform/graphics.h"

// Scales by whole numbers only: the largest factor that fits both ways sizes a centred rectangle,
// and the bars around it and the way back from window points to screen pixels follow from that
// rectangle.
int fitting_scale(int w, int h)
{
    int s = w / SCR_W < h / SCR_H ? w / SCR_W : h / SCR_H;
    return s < 0 ? 0 : s;
}

Area picture_place(int w, int h)
{
    int s = fitting_scale(w, h);
    // A window too small still gets scale 1, so the picture overhangs: w = 600 gives x = -20.
    if (s < 1)
        s = 1;
    return Area{(w - SCR_W * s) / 2, (h - SCR_H * s) / 2, SCR_W * s, SCR_H * s};
}

int picture_bars(const Area& place, int w, int h, Area bars[4])
{
    const int right = place.x + place.w, bottom = place.y + place.h;
    const Area all[4] = {
        {0, 0, place.x, h},                  // left
        {right, 0, w - right, h},            // right
        {place.x, 0, place.w, place.y},      // top, between them
        {place.x, bottom, place.w, h - bottom}, // bottom
    };
    int n = 0;
    // Sides without a gap come out zero or negative and are dropped.
    for (const Area& a : all)
        if (a.w > 0 && a.h > 0)
            bars[n++] = a;
    return n;
}

bool picture_point(const Area& place, int x, int y, int* screen_x, int* screen_y)
{
    if (x < place.x || y < place.y || x >= place.x + place.w || y >= place.y + place.h)
        return false;
    // At least 1 for a place from picture_place, so the divisions below are defined.
    const int s = place.w / SCR_W;
    *screen_x = (x - place.x) / s;
    *screen_y = (y - place.y) / s;
    return true;
}
