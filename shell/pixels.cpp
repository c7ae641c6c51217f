// The canvas as true-colour pixels (see pixels.h).
#include "shell/pixels.h"

#include <cstring>

#include "platform/canvas.h"

// Colour numbers become opaque 32-bit pixels through a table of 16 words made beforehand, so the
// byte order is settled once and not per pixel. The picture is then converted whole, or only where
// it differs from the previous one.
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
        // pitch counts bytes, so it is added before the cast to 32-bit words.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + y * pitch);
        for (int x = 0; x < SCR_W; x++)
            row[x] = colours[from[x] & 15];
    }
}

RowSpan picture_pixels_changed(const uint8_t* picture, uint8_t* before, const uint32_t colours[16],
                               void* out, int pitch)
{
    // Starts inverted, so an unchanged picture returns first 480 and last -1, which reads as no
    // rows.
    RowSpan span = {SCR_H, -1};
    for (int y = 0; y < SCR_H; y++) {
        const uint8_t* from = picture + y * SCR_W;
        uint8_t* was = before + y * SCR_W;
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + y * pitch);
        bool changed = false;
        for (int x = 0; x < SCR_W; x += 8) {
            // Copied out with memcpy, since the rows need not be aligned for 64-bit reads. A row
            // of 640 is exactly 80 runs, so none reads past its end.
            uint64_t now8, was8;
            std::memcpy(&now8, from + x, 8);
            std::memcpy(&was8, was + x, 8);
            if (now8 == was8)
                continue;
            for (int i = x; i < x + 8; i++)
                row[i] = colours[from[i] & 15];
            // Without this the run would count as changed again next time.
            std::memcpy(was + x, &now8, 8);
            changed = true;
        }
        if (!changed)
            continue;
        if (span.first > y)
            span.first = y;
        // Rows inside the span may be unchanged: changes in rows 10 and 200 alone give 10 to 200.
        span.last = y;
    }
    return span;
}
