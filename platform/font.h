// The 8 x 8 bitmap font of the graphics screen, printable ASCII 32..126.
#pragma once

#include <cstdint>

enum { FONT_FIRST = 32, FONT_LAST = 126, FONT_COUNT = FONT_LAST - FONT_FIRST + 1 };

// font8x8[c - FONT_FIRST][row]: rows from the top, bit 7 is the leftmost pixel.
extern const uint8_t font8x8[FONT_COUNT][8];

// Whether the font has a glyph for the character.
inline bool font_has(unsigned char c)
{
    return c >= FONT_FIRST && c <= FONT_LAST;
}

// Whether the character's glyph lights the pixel at (col, row) of its cell.
inline bool glyph_lit(unsigned char c, int row, int col)
{
    return font_has(c) && (font8x8[c - FONT_FIRST][row] & (0x80 >> col)) != 0;
}
