// The texts on the screen, noted once, for the clicks and a change of language (see shown_texts.h).
#include "platform/shown_texts.h"

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace {

bool on_screen(int x, int y)
{
    return x >= 0 && x < SCR_W && y >= 0 && y < SCR_H;
}

// The colour of the cells a text is about to be drawn on: a blank pixel of its first
// non-blank character.
uint8_t background_at(int16_t x, int16_t y, const char* text)
{
    for (int k = 0; text[k]; k++) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == ' ' || !font_has(c))
            continue;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (!glyph_lit(c, row, col) && on_screen(x + 8 * k + col, y + row))
                    return canvas[y + row][x + 8 * k + col];
    }
    return 0;
}

// The text stands as drawn: each non-blank character's cell holds its glyph in `color`
// on `background`, and nothing else.
bool stands(const ShownText& s, const char* text)
{
    for (int k = 0; text[k]; k++) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == ' ')
            continue;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                int px = s.x + 8 * k + col, py = s.y + row;
                if (!on_screen(px, py))
                    continue;
                uint8_t want = glyph_lit(c, row, col) ? s.color : s.background;
                if (canvas[py][px] != want)
                    return false;
            }
    }
    return true;
}

// The text in one language replaced by the other: its non-blank cells in the background,
// then the new text's glyphs.
void redraw(const ShownText& s, const char* old, const char* text)
{
    Canvas c = canvas_over(&canvas[0][0]);
    c.fill = s.background;
    for (int k = 0; old[k]; k++)
        if (old[k] != ' ')
            draw_bar(c, s.x + 8 * k, s.y, s.x + 8 * k + 7, s.y + 7);
    c.color = s.color;
    draw_text(c, s.x, s.y, text);
}

void note(ShownTexts& book, const ShownText& s)
{
    for (int i = 0; i < book.count; i++)
        if (book.text[i].x == s.x && book.text[i].y == s.y) {
            book.text[i] = s;
            return;
        }
    if (book.count == SHOWN_MAX) { // not met: drop the oldest
        for (int i = 1; i < SHOWN_MAX; i++)
            book.text[i - 1] = book.text[i];
        book.count--;
    }
    book.text[book.count++] = s;
}

} // namespace

void show_text(int16_t x, int16_t y, TextId id)
{
    const char* text = text_of(id);
    ShownText s{x, y, id, uint8_t(canvas_draw_color() & 15), background_at(x, y, text), 0, 0};
    outtextxy(x, y, text);
    if (!canvas_is_open())
        return;
    // A line with keys drawn over an older one's glyphs takes that one's keys.
    ClickBox boxes[2];
    const int n = click_line_boxes(id, x, y, boxes);
    s.keys = uint8_t(n);
    for (int k = 0; k < n; k++)
        shown_texts_cover(screen_canvas.texts, boxes[k].left, y, boxes[k].right, y + 7);
    note(screen_canvas.texts, s);
}

void shown_texts_cover(ShownTexts& book, int left, int top, int right, int bottom)
{
    if (left > right || top > bottom)
        return;
    for (int i = 0; i < book.count; i++) {
        ShownText& s = book.text[i];
        if (s.keys == 0 || s.y > bottom || s.y + 7 < top) // a quick no
            continue;
        ClickBox boxes[2];
        const int n = click_line_boxes(s.id, s.x, s.y, boxes);
        for (int k = 0; k < n; k++)
            if (click_box_drawn_over(boxes[k], left, top, right, bottom))
                s.covered |= uint8_t(1 << k);
    }
}

void shown_texts_forget(ShownTexts& book)
{
    book.count = 0;
}

ClickMap shown_clicks()
{
    ClickMap map;
    for (int i = 0; i < screen_canvas.texts.count; i++) {
        const ShownText& s = screen_canvas.texts.text[i];
        if (s.keys == 0)
            continue;
        ClickBox boxes[2];
        const int n = click_line_boxes(s.id, s.x, s.y, boxes);
        for (int k = 0; k < n && map.count < CLICK_BOXES; k++)
            if (!(s.covered & (1 << k)))
                map.box[map.count++] = boxes[k];
    }
    return map;
}

bool retext(Lang lang)
{
    Lang old = text_lang();
    set_text_lang(lang);
    if (lang == old || !canvas_is_open())
        return false;
    bool changed = false;
    for (int i = 0; i < screen_canvas.texts.count; i++) {
        const ShownText& s = screen_canvas.texts.text[i];
        if (!stands(s, text_in(s.id, old)))
            continue;
        redraw(s, text_in(s.id, old), text_in(s.id, lang));
        changed = true;
    }
    if (changed)
        canvas_generation++;
    return changed;
}
