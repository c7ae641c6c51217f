// The canvas as true-colour pixels (see pixels.h).
#include "shell/pixels.h"

#include "platform/canvas.h"

void palette_pixels(PixelOrder order, uint32_t colours[16])
{
    for (int i = 0; i < 16; i++) {
        const Rgb& c = palette[i];
        colours[i] = order == PIXELS_ARGB
                         ? 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b
                         : 0xff000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
    }
}

void picture_pixels(const uint8_t* picture, const uint32_t colours[16], void* out, int pitch)
{
    for (int y = 0; y < SCR_H; y++) {
        const uint8_t* from = picture + y * SCR_W;
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + y * pitch);
        for (int x = 0; x < SCR_W; x++)
            row[x] = colours[from[x] & 15];
    }
}
