// The table's texts as they stand on the screen, so that a change of language redraws
// each of them in place, the program's state and the rest of the canvas untouched.
//
// The screen draws every text of the table by show_text, which is outtextxy that also
// remembers where the text went, in which colour and on which background. A back end
// that switches the language calls retext on the program's thread, between two of its
// drawing calls (at a look at the keys): every remembered text that still stands on the
// canvas as it was drawn (not cleared, not drawn over) is replaced by the same text in
// the new language. Texts in the new language fit where the old ones stood (the
// screen's fit test checks both languages), so the canvas becomes the one the program
// would have drawn in that language.
#pragma once

#include <cstdint>

#include "platform/texts.h"

// outtextxy(x, y, text_of(id)) in the current colour, remembered.
void show_text(int16_t x, int16_t y, TextId id);

// Sets the language; when it changes, redraws the remembered texts still on the canvas
// in it. Returns true when the canvas changed.
bool retext(Lang lang);

// The graphics mode opened afresh (canvas_open): nothing of the old screen stands.
void forget_shown_texts();
