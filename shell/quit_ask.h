// Nothing lost by a slip: a click or a tap on the main menu's line that ends the program,
// or on the help's row that does, asks again. The first arms for a few seconds and the line itself says so, drawn over
// the picture shown (never into the program's canvas); a second press on it within that
// time is its Esc. Any other press or key, or the time, ends the asking. The key Esc
// stays the program's as it is. One decision for every showing back end.
#pragma once

#include <cstdint>

#include "platform/clicks.h"
#include "platform/texts.h"
#include "shell/help.h"

enum { QUIT_ASK_MS = 3000 };

struct QuitAsk {
    int64_t until_ms = 0; // asking until then; 0 when not asking
    TextId again = TX_MENU_ESC_CLICK_AGAIN; // what the line says meanwhile
    bool in_help = false; // the help's row asks (else the menu's line)
};

// A left press at the screen point (x, y) of the shown lines `map` at now_ms, `again` the
// line's text while it asks (the click's or the tap's): true when the press goes on to
// act as its line's key, false when it only started the asking.
bool quit_ask_press(QuitAsk* q, const ClickMap& map, int x, int y, TextId again,
                    int64_t now_ms);
// A left press on the help at the screen point (x, y) (`save` the help's rows) at now_ms,
// by a finger (`touch`) or the mouse: as quit_ask_press, for the help's quit row.
bool quit_ask_help_press(QuitAsk* q, int x, int y, HelpSave save, bool touch, int64_t now_ms);
// Any other input (a key, the right button, the wheel): the asking ends.
void quit_ask_end(QuitAsk* q);
// The time is up: true once, when the asking ended by it (the picture to show again).
bool quit_ask_expired(QuitAsk* q, int64_t now_ms);
// Milliseconds until the asking ends by itself, or -1 when it is not asking.
int quit_ask_wait_ms(const QuitAsk& q, int64_t now_ms);
bool quit_asking(const QuitAsk& q);
// `picture` (640 x 480 colour numbers, the help's copy or the shown one's) with the line
// saying what a second press does, where the shown lines `map` have the quit line or the
// help (its rows by `save`) its quit row.
void quit_ask_over(const QuitAsk& q, const ClickMap& map, uint8_t* picture, Lang lang,
                   HelpSave save = HELP_SAVE_F12);
