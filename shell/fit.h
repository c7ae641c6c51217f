// The 640 x 480 picture in a window's area of w x h: the largest whole-number scale that
// fits, centred, black bars around it; every pixel a square of the same size, so lines
// and glyphs stay even. In full screen (and in the page) the filling rule: a whole scale
// where that fills the area well, else all that fits. Plain arithmetic, no OS.
#pragma once

// A rectangle of the area: left, top, width, height.
struct Area {
    int x, y, w, h;
};

// The largest whole multiple of 640 x 480 that fits w x h, or 0 when not even 640 x 480 does.
int fitting_scale(int w, int h);
// Where the picture goes in an area of w x h: the fitting scale (at least 1), centred.
Area picture_place(int w, int h);
// The scale of 640 x 480 in w x h by the filling rule: a whole one where it fills the
// area well (85 % of the largest scale that fits, or more), otherwise the largest that
// fits, the pixels uneven by one but the area used. Never above what fits; 0 for an empty
// area. The page lays itself out by it too (web_filling_scale, hosts/web/web.cpp).
double filling_scale(int w, int h);
// Where the picture goes in full screen: at filling_scale(w, h), in whole pixels, 4:3
// kept, centred.
Area filling_place(int w, int h);
// A window's frame around its area: its widths on each side.
struct Frame {
    int left, top, right, bottom;
};
// A window on a desktop's usable area `desk` with `frame` around it: its area at the
// largest whole scale at which window and frame fit, but at least `least`, centred with
// its frame; w and h 0 when that is 0.
Area window_on_desk(const Area& desk, const Frame& frame, int least);
// Where the picture goes in a window's area of w x h: picture_place, or in full screen
// filling_place.
Area shown_place(int w, int h, bool full_screen);
// The black bars around `place` in w x h, the empty ones left out: how many (up to 4).
int picture_bars(const Area& place, int w, int h, Area bars[4]);
// The screen point under the area's point (x, y), for clicks and taps, at any scale:
// false outside the picture.
bool picture_point(const Area& place, int x, int y, int* screen_x, int* screen_y);

// ---- a page held upright ----
// On a page much taller than wide the whole picture would be small; the page shows the
// screen in parts one above the other instead, each as wide as the page: the lattice with
// its frame, then the panels, then the charts (the band under the panels, full width, the
// lattice's rows in it left black: the first part shows them). Part 0 is the whole screen,
// as every other layout shows it.
enum { UPRIGHT_PARTS = 3 };
struct ScreenPart {
    Area shown;   // the screen's rectangle the part shows
    Area covered; // within it, what is left black (empty: nothing)
};
// Part 0 the whole screen, then the upright parts from the top.
extern const ScreenPart screen_parts[UPRIGHT_PARTS + 1];
// Whether a page of w x h shows the parts: its width below this share of its height.
constexpr int UPRIGHT_RATIO_PERCENT = 70;
bool upright_wanted(int w, int h);
// The screen point under the point (x, y) of part `part` shown at w x h (the page's
// pixels, fractions as the browser gives them): false outside it or for no such part.
bool part_point(int part, double x, double y, double w, double h, int* screen_x,
                int* screen_y);
