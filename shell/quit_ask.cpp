// Asking again before a press ends the program (see quit_ask.h).
#include "shell/quit_ask.h"

#include "core/state.h"
#include "platform/canvas.h"
#include "shell/help.h"

bool quit_ask_press(QuitAsk* q, const ClickMap& map, int x, int y, TextId again,
                    int64_t now_ms)
{
    const ClickBox* b = click_box_at(map, x, y);
    const bool on_quit = b != nullptr && b->line == TX_MENU_ESC;
    if (on_quit && quit_asking(*q) && now_ms < q->until_ms) {
        quit_ask_end(q);
        return true;
    }
    if (!on_quit) {
        quit_ask_end(q);
        return true;
    }
    q->until_ms = now_ms + QUIT_ASK_MS;
    q->again = again;
    return false;
}

void quit_ask_end(QuitAsk* q)
{
    q->until_ms = 0;
}

bool quit_asking(const QuitAsk& q)
{
    return q.until_ms != 0;
}

bool quit_ask_expired(QuitAsk* q, int64_t now_ms)
{
    if (!quit_asking(*q) || now_ms < q->until_ms)
        return false;
    quit_ask_end(q);
    return true;
}

int quit_ask_wait_ms(const QuitAsk& q, int64_t now_ms)
{
    if (!quit_asking(q))
        return -1;
    return q.until_ms > now_ms ? int(q.until_ms - now_ms) : 0;
}

void quit_ask_over(const QuitAsk& q, const ClickMap& map, uint8_t* picture, Lang lang)
{
    const ClickBox* b = click_box_of(map, TX_MENU_ESC);
    if (!quit_asking(q) || b == nullptr)
        return;
    // The line's glyphs, from its left to the panel's edge, as the menu draws its lines.
    enum { PAD = 3, GLYPH = 8, PANEL_RIGHT = 638 };
    Canvas c = canvas_over(picture);
    c.fill = uint8_t(sim::tlo);
    draw_bar(c, b->left, b->top + PAD, PANEL_RIGHT, b->top + PAD + GLYPH - 1);
    c.color = uint8_t(sim::menu);
    draw_text(c, b->left, b->top + PAD, text_in(q.again, lang));
}
