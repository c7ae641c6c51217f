// Test helper: reads the canvas back as text cells, lines and filled areas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/state.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/texts.h"

// Empty when text s, drawn at (x, y), shows in colour c: the 8x8 cell of every non-blank
// character holds exactly its glyph in c on black, with at least one lit pixel.
// Otherwise says where it differs.
inline std::string text_fault(int x, int y, const char* s, int c)
{
    char msg[160];
    c &= 15;
    for (int k = 0; s[k]; k++) {
        if (s[k] == ' ')
            continue;
        const uint8_t* glyph = font8x8[static_cast<unsigned char>(s[k]) - FONT_FIRST];
        int lit = 0;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                int px = x + 8 * k + col, py = y + row;
                int want = (glyph[row] & (0x80 >> col)) ? c : 0;
                if (canvas[py][px] != want) {
                    std::snprintf(msg, sizeof msg, "\"%s\" at (%d, %d): '%c' pixel (%d, %d) is %d, not %d",
                                  s, x, y, s[k], px, py, canvas[py][px], want);
                    return msg;
                }
                lit += want != 0;
            }
        if (lit == 0) {
            std::snprintf(msg, sizeof msg, "\"%s\" at (%d, %d): '%c' lights nothing", s, x, y, s[k]);
            return msg;
        }
    }
    return "";
}

// Pixels of colour c in (l, t)-(r, b), corners included.
inline int count(int l, int t, int r, int b, int c)
{
    int n = 0;
    for (int y = t; y <= b; y++)
        for (int x = l; x <= r; x++)
            n += canvas[y][x] == (c & 15);
    return n;
}

// Every pixel of (l, t)-(r, b) is colour c.
inline bool all(int l, int t, int r, int b, int c)
{
    return count(l, t, r, b, c) == (r - l + 1) * (b - t + 1);
}

// Paints (l, t)-(r, b) with a colour the program never uses, to show what is not redrawn.
inline void junk(int l, int t, int r, int b)
{
    for (int y = t; y <= b; y++)
        for (int x = l; x <= r; x++)
            canvas[y][x] = 5;
}

// The parts of the screen where lit pixels are expected; the rest must stay black.
struct Allowed {
    std::vector<uint8_t> m = std::vector<uint8_t>(SCR_W * SCR_H, 0);

    void area(int l, int t, int r, int b)
    {
        for (int y = t; y <= b; y++)
            for (int x = l; x <= r; x++)
                m[y * SCR_W + x] = 1;
    }
    void outline(int l, int t, int r, int b)
    {
        area(l, t, r, t);
        area(l, b, r, b);
        area(l, t, l, b);
        area(r, t, r, b);
    }
    // The cells of the non-blank characters.
    void text(int x, int y, const char* s)
    {
        for (int k = 0; s[k]; k++)
            if (s[k] != ' ')
                area(x + 8 * k, y, x + 8 * k + 7, y + 7);
    }
    // Empty when no pixel of (l, t)-(r, b) outside the allowed parts is lit.
    std::string lit_outside(int l, int t, int r, int b) const
    {
        for (int y = t; y <= b; y++)
            for (int x = l; x <= r; x++)
                if (canvas[y][x] != 0 && !m[y * SCR_W + x]) {
                    char msg[80];
                    std::snprintf(msg, sizeof msg, "pixel (%d, %d) lit in %d", x, y, canvas[y][x]);
                    return msg;
                }
        return "";
    }
};

// The state at its defaults on a fresh black screen; nothing drawn may need clipping.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_reset();
        set_text_lang(LANG_PL);
        canvas_open();
        canvas_clipped = 0;
    }
    void TearDown() override { EXPECT_EQ(canvas_clipped, 0u); }
};
