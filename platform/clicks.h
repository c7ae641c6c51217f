// Clicks and taps on the screen's own lines, as the key codes of those lines: a click on
// "Enter -relaksacja" is Enter, on "X -LX    F -ferro/antyferro" x or f by its half, on
// " Esc  - przerwanie" during a run Esc; the editor's arrow prompt gives the arrows, its
// first line Left and Right by halves of the panel, its second Down and Up. Every showing back end turns a click into codes
// here and types them; the program reads them as keys, by no path of its own.
//
// The map is made from the texts the screen shows (platform/shown_texts.h, shown_clicks):
// a line drawn, then not drawn over, is there with its box, in whichever language it is
// drawn.
#pragma once

#include <cstdint>

#include "platform/texts.h"

// What one part of a shown line does: its box on the screen, both corners included, and
// the codes of its key.
struct ClickBox {
    int16_t left, top, right, bottom;
    uint8_t codes[2];
    uint8_t n;
    TextId line; // the text it is part of: the main menu's Esc line is told by it
};

// No screen shows more than six such lines at once; room for the halves of each.
enum { CLICK_BOXES = 16 };

struct ClickMap {
    ClickBox box[CLICK_BOXES];
    int count = 0;
};

// The boxes of the text `id` drawn at (x, y), one for each of its parts with a key, into
// boxes (room for 2), in the order of its parts; how many, 0 for a text with no keys. A box
// is as wide as the line's longest language, so it stays when the language changes.
int click_line_boxes(TextId id, int x, int y, ClickBox* boxes);
// Whether a bar from (left, top) to (right, bottom) reaches the box's glyphs (its pads
// reach into the next line's).
bool click_box_drawn_over(const ClickBox& b, int left, int top, int right, int bottom);

// The codes of the line under the screen point (x, y) into codes (room for 2); how many,
// 0 where no line is.
int click_codes(const ClickMap& map, int x, int y, uint8_t* codes);
// The box of the line under (x, y), or nullptr where no line is.
const ClickBox* click_box_at(const ClickMap& map, int x, int y);
// The first box of the text `line` the map holds, or nullptr when it shows none.
const ClickBox* click_box_of(const ClickMap& map, TextId line);
// Whether a line of this one-code key is shown: which screen stands (the editor's 'x').
bool click_map_holds(const ClickMap& map, uint8_t code);

// The wheel: one notch away from the user (up) is Up, towards the user Down; the codes
// into codes (room for 2), how many.
int wheel_codes(bool up, uint8_t* codes);
// The wheel tilted (or turned sideways): to the right Right, to the left Left.
int tilt_codes(bool right, uint8_t* codes);
