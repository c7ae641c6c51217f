// The help over the screen (see help.h).
#include "shell/help.h"

#include <cstring>

#include "core/keys.h"
#include "platform/canvas.h"

namespace {

enum {
    TEXT_X = HELP_LEFT + 16,
    FIRST_Y = HELP_TOP + 12,
    ROW = 12,    // rows apart
    GLYPH = 8,   // the font's cell
    GAP = 6,     // more before a group
    BOX = 0,     // black
    FRAME = 15,  // white
    HEADING = 14, // yellow
    KEYS = 15,
    CLOSING = 7, // light grey
};

// A row's key: the program's codes, or the window's action. A click on the row is that
// key (help_press); the letters' and the pace's rows tell theirs by the column.
struct Row {
    TextId id;
    bool gap_before;
    uint8_t color;
    uint8_t codes[2];
    uint8_t n;
    WindowAction action;
};

const Row rows[] = {
    {TX_HELP_TITLE, false, HEADING, {}, 0, ACTION_HELP},
    {TX_HELP_MENU, true, HEADING, {}, 0, ACTION_HELP},
    {TX_HELP_ENTER, false, KEYS, {KEY_ENTER}, 1, ACTION_HELP},
    {TX_HELP_RUN_ESC, false, KEYS, {KEY_ESC}, 1, ACTION_HELP},
    {TX_HELP_SPACE, false, KEYS, {KEY_SPACE}, 1, ACTION_HELP},
    {TX_HELP_M, false, KEYS, {'m'}, 1, ACTION_HELP},
    {TX_HELP_W, false, KEYS, {'w'}, 1, ACTION_HELP},
    {TX_HELP_BACKSPACE, false, KEYS, {KEY_BACKSPACE}, 1, ACTION_HELP},
    {TX_HELP_ESC, false, KEYS, {KEY_ESC}, 1, ACTION_HELP},
    {TX_HELP_EDITOR, true, HEADING, {}, 0, ACTION_HELP},
    {TX_HELP_LETTERS, false, KEYS, {}, 0, ACTION_HELP},
    {TX_HELP_ARROWS, false, KEYS, {}, 0, ACTION_HELP},
    {TX_HELP_CONFIRM, false, KEYS, {KEY_ENTER}, 1, ACTION_HELP},
    {TX_HELP_EDITOR_ESC, false, KEYS, {KEY_ESC}, 1, ACTION_HELP},
    {TX_HELP_WINDOW, true, HEADING, {}, 0, ACTION_HELP},
    {TX_HELP_PACE, false, KEYS, {}, 0, ACTION_FASTER},
    {TX_HELP_LIVE_T, false, KEYS, {}, 0, ACTION_T_UP},
    {TX_HELP_LIVE_H, false, KEYS, {}, 0, ACTION_H_UP},
    {TX_HELP_F11, false, KEYS, {}, 0, ACTION_FULL_SCREEN},
    {TX_HELP_F12, false, KEYS, {}, 0, ACTION_SAVE},
    {TX_HELP_CTRL_S, false, KEYS, {}, 0, ACTION_SAVE},
    {TX_HELP_F1, false, KEYS, {}, 0, ACTION_HELP},
    {TX_HELP_F2, false, KEYS, {}, 0, ACTION_LANGUAGE},
    {TX_HELP_MOUSE, false, KEYS, {}, 0, ACTION_HELP},
    {TX_HELP_F9, false, KEYS, {}, 0, ACTION_RECORD},
    {TX_HELP_CLOSE, false, CLOSING, {}, 0, ACTION_HELP}, // no gap: the box holds no more
};

bool shown_for(TextId id, HelpSave save)
{
    return !(id == TX_HELP_F12 && save != HELP_SAVE_F12) &&
           !(id == TX_HELP_CTRL_S && save != HELP_SAVE_CTRL_S);
}

} // namespace

void picture_text(uint8_t* out, int x, int y, const char* text, uint8_t color)
{
    Canvas c = canvas_over(out);
    c.color = color;
    draw_text(c, x, y, text);
}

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
        n++;
        y += ROW;
    }
    return n;
}

static const Row* row_of(TextId id)
{
    for (const Row& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

static uint8_t color_of(TextId id)
{
    const Row* r = row_of(id);
    return r != nullptr ? r->color : uint8_t(KEYS);
}

// The pointer's rows said for the input in use: a finger's long press and tap, or the
// mouse's buttons (for the keys too: the rows of keys say theirs).
static TextId said(TextId id, bool touch)
{
    if (touch && id == TX_HELP_MOUSE)
        return TX_HELP_TOUCH;
    if (touch && id == TX_HELP_CLOSE)
        return TX_HELP_CLOSE_TOUCH;
    return id;
}

void help_over(const uint8_t* picture, uint8_t* out, Lang lang, HelpSave save, bool touch)
{
    if (out != picture)
        std::memcpy(out, picture, size_t(SCR_W) * SCR_H);
    // A double white frame around black.
    Canvas c = canvas_over(out);
    c.fill = BOX;
    draw_bar(c, HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM);
    c.color = FRAME;
    draw_rectangle(c, HELP_LEFT, HELP_TOP, HELP_RIGHT, HELP_BOTTOM);
    draw_rectangle(c, HELP_LEFT + 2, HELP_TOP + 2, HELP_RIGHT - 2, HELP_BOTTOM - 2);
    enum { MOST = 32 };
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    int n = help_rows(save, ids, xs, ys, MOST);
    for (int i = 0; i < n && i < MOST; i++) {
        c.color = color_of(ids[i]);
        draw_text(c, xs[i], ys[i], text_in(said(ids[i], touch), lang));
    }
}

// The letters' row: "  x y b f t h k m  ...", each letter with the column before it.
static MouseAction letter_at(int column, const char* text)
{
    MouseAction a = {ACTION_HELP, key_nothing()};
    enum { FIRST = 2, LAST = 16 };
    if (column >= FIRST - 1 && column <= LAST) {
        const int at = FIRST + (column - (FIRST - 1)) / 2 * 2;
        a.keys.c[0] = uint8_t(text[at]);
        a.keys.n = 1;
    }
    return a;
}

// The rows of two keys, one up and one down: "  + -        faster, slower ...", "  PgUp
// PgDn  T up, down ...": the first key and the words before the comma `up`, the second
// key and the words after it `down`.
struct TwoKeys {
    TextId id;
    int second, words; // the columns where the second key and the words start
    WindowAction up, down;
};

const TwoKeys two_keys[] = {
    {TX_HELP_PACE, 4, 13, ACTION_FASTER, ACTION_SLOWER},
    {TX_HELP_LIVE_T, 7, 13, ACTION_T_UP, ACTION_T_DOWN},
    {TX_HELP_LIVE_H, 7, 13, ACTION_H_UP, ACTION_H_DOWN},
};

static WindowAction two_keys_at(const Row& r, int column, const char* text)
{
    for (const TwoKeys& k : two_keys) {
        if (k.id != r.id)
            continue;
        if (column < k.second)
            return k.up;
        if (column < k.words)
            return k.down;
        const char* comma = std::strchr(text, ',');
        return comma == nullptr || column <= comma - text ? k.up : k.down;
    }
    return r.action;
}

// The row at the screen point (x, y) and where its text starts; null off the rows.
static const Row* row_at(int x, int y, HelpSave save, int16_t* left, int16_t* top)
{
    if (x <= HELP_LEFT + 2 || x >= HELP_RIGHT - 2)
        return nullptr;
    enum { MOST = 32, ABOVE = (ROW - GLYPH) / 2 };
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    const int n = help_rows(save, ids, xs, ys, MOST);
    for (int i = 0; i < n && i < MOST; i++)
        if (y >= ys[i] - ABOVE && y < ys[i] - ABOVE + ROW) {
            *left = xs[i], *top = ys[i];
            return row_of(ids[i]);
        }
    return nullptr;
}

MouseAction help_press(int x, int y, Lang lang, HelpSave save)
{
    int16_t left, top;
    const Row* r = row_at(x, y, save, &left, &top);
    if (r == nullptr)
        return {ACTION_HELP, key_nothing()};
    const char* text = text_in(r->id, lang);
    const int column = x < left ? 0 : (x - left) / GLYPH;
    if (r->id == TX_HELP_LETTERS)
        return letter_at(column, text);
    MouseAction a = {two_keys_at(*r, column, text), key_nothing()};
    a.keys.n = r->n;
    a.keys.c[0] = r->codes[0];
    a.keys.c[1] = r->codes[1];
    return a;
}

TextId help_row_at(int x, int y, HelpSave save, int16_t* left, int16_t* top)
{
    int16_t l, t;
    const Row* r = row_at(x, y, save, &l, &t);
    if (left != nullptr)
        *left = l;
    if (top != nullptr)
        *top = t;
    return r != nullptr ? r->id : TEXT_COUNT;
}

void help_row_over(uint8_t* picture, TextId row, TextId text, HelpSave save, Lang lang)
{
    enum { MOST = 32 };
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    const int n = help_rows(save, ids, xs, ys, MOST);
    for (int i = 0; i < n && i < MOST; i++) {
        if (ids[i] != row)
            continue;
        for (int y = ys[i]; y < ys[i] + GLYPH; y++)
            for (int x = xs[i]; x < HELP_RIGHT - 2; x++)
                picture[y * SCR_W + x] = BOX;
        picture_text(picture, xs[i], ys[i], text_in(text, lang), color_of(row));
    }
}
