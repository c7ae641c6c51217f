// The table's texts as they stand on the screen, noted once as the screen draws them (which
// text, where, in which colour, on which background): the one book that serves both a
// click on a line with keys (platform/clicks.h) and a change of language.
//
// The screen draws every text of the table by show_text, which is outtextxy that also
// notes the text. A bar drawn over a line with keys, or a cleared screen, takes the line's
// keys away, so the clicks always tell the lines the screen shows now. A back end that
// switches the language calls retext on the program's thread, between two of its drawing
// calls (at a look at the keys): every noted text that still stands on the canvas as it
// was drawn (not cleared, not drawn over) is replaced by the same text in the new
// language. Texts in the new language fit where the old ones stood (the screen's fit test
// checks both languages), so the canvas becomes the one the program would have drawn in
// that language.
#pragma once

#include <cstdint>

#include "platform/clicks.h"
#include "platform/texts.h"

struct ShownText {
    int16_t x, y;
    TextId id;
    uint8_t color, background;
    uint8_t keys;    // how many parts of it have a key (platform/clicks.h), 0 for most texts
    uint8_t covered; // those drawn over, one bit each
};

// Every place a text of the table is drawn at; a new text at a place replaces the old.
// The screen has fewer than fifty such places, so the oldest is never needed when full.
enum { SHOWN_MAX = 128 };

struct ShownTexts {
    ShownText text[SHOWN_MAX];
    int count;
};

// outtextxy(x, y, text_of(id)) in the current colour, noted.
void show_text(int16_t x, int16_t y, TextId id);

// Sets the language; when it changes, redraws the noted texts still on the canvas in it.
// Returns true when the canvas changed.
bool retext(Lang lang);

// The lines with keys the screen shows now, and where (platform/clicks.h). A back end that
// shows the canvas on another thread takes them with the canvas it hands over.
ClickMap shown_clicks();

// bar, both corners included: the lines with keys whose glyphs it reaches lose their keys.
void shown_texts_cover(ShownTexts& book, int left, int top, int right, int bottom);
// cleardevice, initgraph: nothing of the old screen stands.
void shown_texts_forget(ShownTexts& book);
