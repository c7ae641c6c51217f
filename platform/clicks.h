// Clicks and taps on the screen's own lines, as the key codes of those lines: a click on
// "Enter -relaksacja" is Enter, on "X -LX    F -ferro/antyferro" x or f by its half, on
// " Esc  - przerwanie" during a run Esc; the editor's arrow prompt gives the arrows, its
// first line Left and Right by halves of the panel, its second Down and Up. Every showing back end turns a click into codes
// here and types them; the program reads them as keys, by no path of its own.
//
// The canvas keeps the map: outtextxy notes each text that is such a line, with its box;
// a bar drawn over a box, or a cleared screen, takes it away. So the map always tells the
// lines the screen shows now, in whichever language they are drawn.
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

// The map of the canvas as it is drawn now. A back end that shows the canvas on another
// thread copies it with the canvas it hands over.
extern ClickMap click_map;

// outtextxy: the text drawn at (x, y), noted when it is one of the lines with keys.
void click_map_text(int x, int y, const char* text);
// bar (both corners included) and cleardevice: what is drawn over goes from the map.
void click_map_cover(int left, int top, int right, int bottom);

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
