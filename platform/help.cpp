// The help over the screen (see help.h).
#include "platform/help.h"

#include <cstring>

#include "platform/font.h"
#include "platform/graphics.h"

namespace {

enum {
    TEXT_X = HELP_LEFT + 16,
    FIRST_Y = HELP_TOP + 12,
    // Glyphs are 8 pixels high, so 12 leaves 4 blank lines between rows; a row that opens a group
    // starts 18 below the one before.
    ROW = 12,    // rows apart
    GAP = 6,     // more before a group
    BOX = 0,     // black
    FRAME = 15,  // white
    HEADING = 14, // yellow
    KEYS = 15,
    CLOSING = 7, // light grey
};

struct Row {
    TextId id;
    bool gap_before;
    uint8_t color;
};

// Top to bottom in drawing order. Each id stands here once, since color_of finds a row's colour by
// its id alone.
const Row rows[] = {
    {TX_HELP_TITLE, false, HEADING},  {TX_HELP_MENU, true, HEADING},
    {TX_HELP_ENTER, false, KEYS},     {TX_HELP_RUN_ESC, false, KEYS},
    {TX_HELP_SPACE, false, KEYS},     {TX_HELP_M, false, KEYS},
    {TX_HELP_W, false, KEYS},         {TX_HELP_BACKSPACE, false, KEYS},
    {TX_HELP_ESC, false, KEYS},       {TX_HELP_EDITOR, true, HEADING},
    {TX_HELP_LETTERS, false, KEYS},   {TX_HELP_ARROWS, false, KEYS},
    {TX_HELP_CONFIRM, false, KEYS},   {TX_HELP_EDITOR_ESC, false, KEYS},
    {TX_HELP_WINDOW, true, HEADING},  {TX_HELP_PACE, false, KEYS},
    {TX_HELP_F11, false, KEYS},       {TX_HELP_F12, false, KEYS},
    {TX_HELP_CTRL_S, false, KEYS},    {TX_HELP_F1, false, KEYS},
    {TX_HELP_F2, false, KEYS},        {TX_HELP_CLOSE, true, CLOSING},
};

// Only the F12 and Ctrl-S rows depend on `save`: each shows for its own value, and any other value
// hides both.
bool shown_for(TextId id, HelpSave save)
{
    return !(id == TX_HELP_F12 && save != HELP_SAVE_F12) &&
           !(id == TX_HELP_CTRL_S && save != HELP_SAVE_CTRL_S);
}

void put(uint8_t* out, int x, int y, uint8_t color)
{
    if (x >= 0 && x < SCR_W && y >= 0 && y < SCR_H)
        out[y * SCR_W + x] = color;
}

void text_at(uint8_t* out, int x, int y, const char* text, uint8_t color)
{
    // The step of 8 is in the loop header, so a character the font lacks still takes a blank cell
    // and the rest stay aligned.
    for (; *text; text++, x += 8) {
        // Unsigned first: a byte above 127 could otherwise be negative and compare wrongly with
        // the font's range.
        unsigned char c = static_cast<unsigned char>(*text);
        if (c < FONT_FIRST || c > FONT_LAST)
            continue;
        const uint8_t* glyph = font8x8[c - FONT_FIRST];
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (glyph[row] & (0x80 >> col))
                    put(out, x + col, y + row, color);
    }
}

} // namespace

// Lays out the shown rows; a hidden one takes no height, so those below move up. The first lies at
// FIRST_Y, the second, which opens a group, at FIRST_Y + 18, the third at FIRST_Y + 30.
int help_rows(HelpSave save, TextId* ids, int16_t* xs, int16_t* ys, int room)
{
    int n = 0, y = FIRST_Y;
    for (const Row& r : rows) {
        if (!shown_for(r.id, save))
            continue;
        if (r.gap_before)
            y += GAP;
        if (n < room) {
            ids[n] = r.id;
            xs[n] = TEXT_X;
            ys[n] = int16_t(y);
        }
        // Counted even when the arrays are full, so the result can exceed `room` and a caller must
        // bound its loop by both.
        n++;
        y += ROW;
    }
    return n;
}

static uint8_t color_of(TextId id)
{
    for (const Row& r : rows)
        if (r.id == id)
            return r.color;
    return KEYS;
}

void help_over(const uint8_t* picture, uint8_t* out, Lang lang, HelpSave save)
{
    // `out` may be `picture` itself, drawn over in place; memcpy must not be given the same memory
    // twice.
    if (out != picture)
        std::memcpy(out, picture, size_t(SCR_W) * SCR_H);
    // A double white frame around black.
    for (int y = HELP_TOP; y <= HELP_BOTTOM; y++)
        for (int x = HELP_LEFT; x <= HELP_RIGHT; x++) {
            int in = x - HELP_LEFT, from_right = HELP_RIGHT - x;
            int down = y - HELP_TOP, from_bottom = HELP_BOTTOM - y;
            // The distance to the nearest of the four sides: 0 and 2 are white, 1 is the black
            // line between them, 3 and more the inside.
            int edge = in < from_right ? in : from_right;
            int v = down < from_bottom ? down : from_bottom;
            edge = edge < v ? edge : v;
            out[y * SCR_W + x] = edge == 0 || edge == 2 ? FRAME : BOX;
        }
    enum { MOST = 32 };
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    int n = help_rows(save, ids, xs, ys, MOST);
    for (int i = 0; i < n && i < MOST; i++)
        text_at(out, xs[i], ys[i], text_in(ids[i], lang), color_of(ids[i]));
}
