// The canvas's colour numbers as 32-bit pixels through the standard palette, for the back
// ends that show it as true colour (the window's texture, the page's image). Plain code;
// the page converts only what changed since the picture it showed before.
#pragma once

#include <cstdint>

enum PixelOrder {
    PIXELS_ARGB, // words 0xAARRGGBB (SDL's ARGB8888)
    PIXELS_RGBA, // bytes R, G, B, A in memory, words as a little-endian machine keeps them
};

// The 16 colours as opaque pixels in that order.
void palette_pixels(PixelOrder order, uint32_t colours[16]);
// A 640 x 480 picture of colour numbers (their low four bits) through `colours`, into
// rows `pitch` bytes apart.
void picture_pixels(const uint8_t* picture, const uint32_t colours[16], void* out, int pitch);

// The rows a conversion changed, first to last; none when first > last.
struct RowSpan {
    int first, last;
};
// As picture_pixels, but only where `picture` differs from `before`, the picture last
// converted into `out` through the same colours, in runs of 8 pixels; `before` then
// holds `picture`. Comparing 8 colour numbers at once costs less than converting them,
// and a run's frames differ from the one before in a part of the screen.
RowSpan picture_pixels_changed(const uint8_t* picture, uint8_t* before, const uint32_t colours[16],
                               void* out, int pitch);
