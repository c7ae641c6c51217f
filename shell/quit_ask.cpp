// Asking again before a press ends the program (see quit_ask.h).
#include "shell/quit_ask.h"

#include "core/state.h"
#include "platform/canvas.h"
#include "shell/help.h"

// A left press, on the line that quits or not: true when it goes on to act.
static bool press(QuitAsk* q, bool on_quit, bool in_help, TextId again, int64_t now_ms)
{
    if (on_quit && quit_asking(*q) && q->in_help != in_help)
        quit_ask_end(q); // asked on the other: this press asks anew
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
    q->in_help = in_help;
    return false;
}

bool quit_ask_press(QuitAsk* q, const ClickMap& map, int x, int y, TextId again,
                    int64_t now_ms)
{
    const ClickBox* b = click_box_at(map, x, y);
    return press(q, b != nullptr && b->line == TX_MENU_ESC, false, again, now_ms);
}

bool quit_ask_help_press(QuitAsk* q, int x, int y, HelpSave save, bool touch, int64_t now_ms)
{
    return press(q, help_row_at(x, y, save) == TX_HELP_ESC, true,
                 touch ? TX_HELP_ESC_TAP_AGAIN : TX_HELP_ESC_CLICK_AGAIN, now_ms);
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

void quit_ask_over(const QuitAsk& q, const ClickMap& map, uint8_t* picture, Lang lang,
                   HelpSave save)
{
    if (quit_asking(q) && q.in_help) {
        help_row_over(picture, TX_HELP_ESC, q.again, save, lang);
        return;
    }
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
