// Scale and centring of the picture in a window's area (see fit.h).
#include "shell/fit.h"

#include <cmath>
#include <cstdint>

#include "platform/graphics.h"

namespace {
const double FILLS_WELL = 0.85; // a whole scale this near the largest that fits is taken
}

int fitting_scale(int w, int h)
{
    int s = w / SCR_W < h / SCR_H ? w / SCR_W : h / SCR_H;
    return s < 0 ? 0 : s;
}

Area picture_place(int w, int h)
{
    int s = fitting_scale(w, h);
    if (s < 1)
        s = 1;
    return Area{(w - SCR_W * s) / 2, (h - SCR_H * s) / 2, SCR_W * s, SCR_H * s};
}

double filling_scale(int w, int h)
{
    if (w <= 0 || h <= 0)
        return 0.0;
    const double sx = double(w) / SCR_W, sy = double(h) / SCR_H;
    const double s = sx < sy ? sx : sy;
    const double whole = std::floor(s);
    return whole >= 1.0 && whole >= FILLS_WELL * s ? whole : s;
}

Area filling_place(int w, int h)
{
    const double s = filling_scale(w, h);
    const int pw = int(SCR_W * s), ph = int(SCR_H * s);
    return Area{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

Area window_on_desk(const Area& desk, const Frame& frame, int least)
{
    const int room_w = desk.w - frame.left - frame.right;
    const int room_h = desk.h - frame.top - frame.bottom;
    const int fits = fitting_scale(room_w, room_h), s = fits > least ? fits : least;
    const int w = SCR_W * s, h = SCR_H * s;
    return Area{desk.x + frame.left + (room_w - w) / 2, desk.y + frame.top + (room_h - h) / 2,
                w, h};
}

Area shown_place(int w, int h, bool full_screen)
{
    return full_screen ? filling_place(w, h) : picture_place(w, h);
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
    for (const Area& a : all)
        if (a.w > 0 && a.h > 0)
            bars[n++] = a;
    return n;
}

bool picture_point(const Area& place, int x, int y, int* screen_x, int* screen_y)
{
    if (x < place.x || y < place.y || x >= place.x + place.w || y >= place.y + place.h)
        return false;
    // Any scale, whole or not: the screen pixel under the point's middle (below 1x every
    // screen pixel but a few is reached; at a whole scale the square that holds it).
    *screen_x = int((2 * int64_t(x - place.x) + 1) * SCR_W / (2 * int64_t(place.w)));
    *screen_y = int((2 * int64_t(y - place.y) + 1) * SCR_H / (2 * int64_t(place.h)));
    return true;
}

// ---- a page held upright ----

const ScreenPart screen_parts[UPRIGHT_PARTS + 1] = {
    {{0, 0, SCR_W, SCR_H}, {0, 0, 0, 0}},
    {{0, 0, 370, 370}, {0, 0, 0, 0}},     // the lattice's frame, 0..369
    {{370, 0, 270, 248}, {0, 0, 0, 0}},   // the key list and the status panel, to 247
    {{0, 248, SCR_W, 232}, {0, 248, 370, 122}}, // the charts; the lattice's rows black
};

bool upright_wanted(int w, int h)
{
    return w > 0 && int64_t(w) * 100 < int64_t(h) * UPRIGHT_RATIO_PERCENT;
}

bool part_point(int part, double x, double y, double w, double h, int* screen_x,
                int* screen_y)
{
    if (part < 0 || part > UPRIGHT_PARTS || !(w > 0) || !(h > 0))
        return false;
    if (!(x >= 0 && y >= 0 && x < w && y < h))
        return false;
    const Area& s = screen_parts[part].shown;
    // The screen pixel whose square holds the point, as the picture's pixels are drawn.
    *screen_x = s.x + int(std::floor(x * s.w / w));
    *screen_y = s.y + int(std::floor(y * s.h / h));
    return true;
}
