// The texts on the screen, remembered, and redrawn in another language (see shown_texts.h).
#include "platform/shown_texts.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace {

struct Shown {
    int16_t x, y;
    TextId id;
    uint8_t color, background;
};

// Every place a text of the table is drawn at; a new text at a place replaces the old.
// The screen has fewer than fifty such places, so the oldest is never needed when full.
enum { SHOWN_MAX = 128 };
Shown shown[SHOWN_MAX];
int shown_count;

const uint8_t* glyph_of(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u < FONT_FIRST || u > FONT_LAST ? nullptr : font8x8[u - FONT_FIRST];
}

bool lit(const uint8_t* glyph, int row, int col)
{
    return glyph != nullptr && (glyph[row] & (0x80 >> col)) != 0;
}

bool on_screen(int x, int y)
{
    return x >= 0 && x < SCR_W && y >= 0 && y < SCR_H;
}

// The colour of the cells a text is about to be drawn on: a blank pixel of its first
// non-blank character.
uint8_t background_at(int16_t x, int16_t y, const char* text)
{
    for (int k = 0; text[k]; k++) {
        const uint8_t* glyph = glyph_of(text[k]);
        if (text[k] == ' ' || glyph == nullptr)
            continue;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (!lit(glyph, row, col) && on_screen(x + 8 * k + col, y + row))
                    return canvas[y + row][x + 8 * k + col];
    }
    return 0;
}

// The text stands as drawn: each non-blank character's cell holds its glyph in `color`
// on `background`, and nothing else.
bool stands(const Shown& s, const char* text)
{
    for (int k = 0; text[k]; k++) {
        if (text[k] == ' ')
            continue;
        const uint8_t* glyph = glyph_of(text[k]);
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                int px = s.x + 8 * k + col, py = s.y + row;
                if (!on_screen(px, py))
                    continue;
                uint8_t want = lit(glyph, row, col) ? s.color : s.background;
                if (canvas[py][px] != want)
                    return false;
            }
    }
    return true;
}

// Paints the text's non-blank cells in a colour: its glyphs (draw) or whole (erase).
void paint(const Shown& s, const char* text, bool erase)
{
    for (int k = 0; text[k]; k++) {
        if (text[k] == ' ')
            continue;
        const uint8_t* glyph = glyph_of(text[k]);
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                int px = s.x + 8 * k + col, py = s.y + row;
                if (!on_screen(px, py))
                    continue;
                if (erase)
                    canvas[py][px] = s.background;
                else if (lit(glyph, row, col))
                    canvas[py][px] = s.color;
            }
    }
}

void remember(const Shown& s)
{
    for (int i = 0; i < shown_count; i++)
        if (shown[i].x == s.x && shown[i].y == s.y) {
            shown[i] = s;
            return;
        }
    if (shown_count == SHOWN_MAX) { // not met: drop the oldest
        for (int i = 1; i < SHOWN_MAX; i++)
            shown[i - 1] = shown[i];
        shown_count--;
    }
    shown[shown_count++] = s;
}

} // namespace

void show_text(int16_t x, int16_t y, TextId id)
{
    const char* text = text_of(id);
    Shown s{x, y, id, uint8_t(canvas_draw_color() & 15), background_at(x, y, text)};
    outtextxy(x, y, text);
    if (canvas_is_open())
        remember(s);
}

bool retext(Lang lang)
{
    Lang old = text_lang();
    set_text_lang(lang);
    if (lang == old || !canvas_is_open())
        return false;
    bool changed = false;
    for (int i = 0; i < shown_count; i++) {
        const Shown& s = shown[i];
        if (!stands(s, text_in(s.id, old)))
            continue;
        paint(s, text_in(s.id, old), true);
        paint(s, text_in(s.id, lang), false);
        changed = true;
    }
    if (changed)
        canvas_generation++;
    return changed;
}

void forget_shown_texts()
{
    shown_count = 0;
}
