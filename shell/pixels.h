// The canvas's colour numbers as 32-bit pixels through the standard palette, for the back
// ends that show it as true colour (the window's texture, the page's image). Plain code.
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
