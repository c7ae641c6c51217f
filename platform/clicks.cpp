// The lines a click acts on, and the map of where the screen shows them.
#include "platform/clicks.h"

#include <cstring>

#include "core/keys.h"
#include "platform/texts.h"

namespace {

enum {
    GLYPH = 8,    // the font's cell
    LINE_PAD = 3, // above and below a line: the key lists' rows are 14 pixels apart
    TO_END = 99,  // a part that runs to the line's end
};

// A line's part from character `from` up to (not including) `to`, and its key. The key
// lists with two keys on a line give each its half, split where the second key's letter
// stands (the same column in every language: tested).
struct Part {
    TextId id;
    int from, to;
    uint8_t codes[2];
    uint8_t n;
};

const Part parts[] = {
    {TX_MENU_ESC, 0, TO_END, {KEY_ESC}, 1},
    {TX_MENU_ENTER, 0, TO_END, {KEY_ENTER}, 1},
    {TX_MENU_M, 0, TO_END, {'m'}, 1},
    {TX_MENU_SPACE, 0, TO_END, {KEY_SPACE}, 1},
    {TX_MENU_W, 0, TO_END, {'w'}, 1},
    {TX_MENU_BACKSPACE, 0, TO_END, {KEY_BACKSPACE}, 1},
    {TX_RUN_ESC, 0, TO_END, {KEY_ESC}, 1},
    {TX_EDIT_X_F, 0, 9, {'x'}, 1},
    {TX_EDIT_X_F, 9, TO_END, {'f'}, 1},
    {TX_EDIT_Y_B, 0, 9, {'y'}, 1},
    {TX_EDIT_Y_B, 9, TO_END, {'b'}, 1},
    {TX_EDIT_T_H, 0, 17, {'t'}, 1},
    {TX_EDIT_T_H, 17, TO_END, {'h'}, 1},
    {TX_EDIT_M_K, 0, 17, {'m'}, 1},
    {TX_EDIT_M_K, 17, TO_END, {'k'}, 1},
    {TX_EDIT_ESC, 0, TO_END, {KEY_ESC}, 1},
    // the arrow prompt's two lines: the arrows, by halves of the panel
    {TX_EDIT_ARROWS, 0, 16, {0, SCAN_LEFT}, 2},
    {TX_EDIT_ARROWS, 16, TO_END, {0, SCAN_RIGHT}, 2},
    {TX_EDIT_ARROWS_2, 0, 16, {0, SCAN_DOWN}, 2},
    {TX_EDIT_ARROWS_2, 16, TO_END, {0, SCAN_UP}, 2},
    {TX_EDIT_ENTER, 0, TO_END, {KEY_ENTER}, 1},
};

// The longest of the line's languages.
int longest(TextId id)
{
    int n = 0;
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        const int k = int(std::strlen(text_in(id, Lang(lang))));
        n = k > n ? k : n;
    }
    return n;
}

} // namespace

int click_line_boxes(TextId id, int x, int y, ClickBox* boxes)
{
    int n = 0;
    for (const Part& p : parts) {
        if (p.id != id)
            continue;
        const int length = longest(p.id);
        const int to = p.to < length ? p.to : length;
        boxes[n++] = {int16_t(x + GLYPH * p.from), int16_t(y - LINE_PAD),
                      int16_t(x + GLYPH * to - 1), int16_t(y + GLYPH - 1 + LINE_PAD),
                      {p.codes[0], p.codes[1]}, p.n, p.id};
    }
    return n;
}

bool click_box_drawn_over(const ClickBox& b, int left, int top, int right, int bottom)
{
    return b.left <= right && left <= b.right && b.top + LINE_PAD <= bottom &&
           top <= b.bottom - LINE_PAD;
}

const ClickBox* click_box_at(const ClickMap& map, int x, int y)
{
    for (int i = 0; i < map.count; i++) {
        const ClickBox& b = map.box[i];
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
            return &b;
    }
    return nullptr;
}

const ClickBox* click_box_of(const ClickMap& map, TextId line)
{
    for (int i = 0; i < map.count; i++)
        if (map.box[i].line == line)
            return &map.box[i];
    return nullptr;
}

int click_codes(const ClickMap& map, int x, int y, uint8_t* codes)
{
    const ClickBox* b = click_box_at(map, x, y);
    if (b == nullptr)
        return 0;
    for (int k = 0; k < b->n; k++)
        codes[k] = b->codes[k];
    return b->n;
}

bool click_map_holds(const ClickMap& map, uint8_t code)
{
    for (int i = 0; i < map.count; i++)
        if (map.box[i].n == 1 && map.box[i].codes[0] == code)
            return true;
    return false;
}

int wheel_codes(bool up, uint8_t* codes)
{
    codes[0] = 0;
    codes[1] = up ? SCAN_UP : SCAN_DOWN;
    return 2;
}

int tilt_codes(bool right, uint8_t* codes)
{
    codes[0] = 0;
    codes[1] = right ? SCAN_RIGHT : SCAN_LEFT;
    return 2;
}
