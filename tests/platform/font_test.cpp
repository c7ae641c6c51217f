// The 8 x 8 font: every printable character has its own glyph, drawn bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace {

bool blank(int c)
{
    for (uint8_t bits : font8x8[c - FONT_FIRST])
        if (bits)
            return false;
    return true;
}

TEST(Font, SpaceIsBlankAndEveryOtherCharacterHasInk)
{
    EXPECT_TRUE(blank(' '));
    for (int c = FONT_FIRST + 1; c <= FONT_LAST; c++)
        EXPECT_FALSE(blank(c)) << "'" << char(c) << "'";
}

TEST(Font, NoTwoCharactersLookAlike)
{
    for (int a = FONT_FIRST; a <= FONT_LAST; a++)
        for (int b = a + 1; b <= FONT_LAST; b++)
            EXPECT_NE(std::memcmp(font8x8[a - FONT_FIRST], font8x8[b - FONT_FIRST], 8), 0)
                << "'" << char(a) << "' and '" << char(b) << "'";
}

// Each character drawn alone reads back from the screen as its glyph rows, and nothing
// outside its cell is touched.
TEST(Font, TextShowsExactlyTheGlyphBits)
{
    for (int c = FONT_FIRST; c <= FONT_LAST; c++) {
        canvas_open();
        const char text[2] = {char(c), 0};
        outtextxy(200, 100, text);
        int lit = 0;
        for (auto& row : canvas)
            for (uint8_t px : row)
                lit += px != 0;
        int bits = 0;
        for (int row = 0; row < 8; row++) {
            uint8_t read = 0;
            for (int col = 0; col < 8; col++)
                read = uint8_t(read << 1 | (canvas[100 + row][200 + col] == 15));
            EXPECT_EQ(read, font8x8[c - FONT_FIRST][row]) << "'" << char(c) << "' row " << row;
            bits += __builtin_popcount(read);
        }
        EXPECT_EQ(lit, bits) << "'" << char(c) << "' drew outside its cell";
    }
}

} // namespace
