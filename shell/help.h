// The help a showing back end lays over the screen (its own key, F1): every key of the
// program and of the window in the language shown, in a box over a copy of the picture.
//
// Drawn into the picture the back end shows, never into the canvas: the program's screen
// and its state stay as they are, and the next picture it hands over is covered the same
// way while the help is up. Any key closes it (shell/window_keys.h); a click acts on
// the row under it (shell/mouse.h).
#pragma once

#include <cstdint>

#include "platform/texts.h"
#include "shell/window_keys.h"

// How the back end saves: the windows by F12, the page by Ctrl+S.
enum HelpSave {
    HELP_SAVE_F12,
    HELP_SAVE_CTRL_S,
};

// The box, both corners included.
enum { HELP_LEFT = 104, HELP_TOP = 86, HELP_RIGHT = 535, HELP_BOTTOM = 417 };

// `picture` (640 x 480 colour numbers) with the help over it, into `out` (the same size;
// it may be `picture` itself); the pointer's rows said for a finger when `touch` (its long
// press, its tap), else for the mouse.
void help_over(const uint8_t* picture, uint8_t* out, Lang lang, HelpSave save,
               bool touch = false);

// A left click on the help at the screen point (x, y) is its row's key: a row of the
// program's keys takes the help down and gives their codes, a row of the window's keys
// does the window's action (the help stays up over it), the letters' row gives the letter
// under the click, the pace's row faster by the + and the first words, slower by the -
// and the last, the live rows of T and H likewise up and down; anywhere else the help
// goes down.
MouseAction help_press(int x, int y, Lang lang, HelpSave save);

// The row at the screen point (x, y) of the help, TEXT_COUNT off its rows; where its text
// starts into *left, *top (if not null).
TextId help_row_at(int x, int y, HelpSave save, int16_t* left = nullptr, int16_t* top = nullptr);
// `picture` with the help's `row` saying `text` instead (the quit row asking again).
void help_row_over(uint8_t* picture, TextId row, TextId text, HelpSave save, Lang lang);

// A text in our font into a picture of 640 x 480 colour numbers, clipped at its edges:
// what the back ends lay over the picture shown.
void picture_text(uint8_t* out, int x, int y, const char* text, uint8_t color);

// The rows of the help in their order, for its test: how many, and each row's text and
// top-left corner.
int help_rows(HelpSave save, TextId* ids, int16_t* xs, int16_t* ys, int room);
