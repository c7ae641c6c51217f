// The canvas handed over by the program to the side that shows it: three pictures, so
// that neither waits for the other and a picture shown is never half a step.
//
// Plain data and functions, no OS and no locking: the program copies the canvas into the
// picture it writes (its own, no lock needed), then publishes it; the showing side takes
// the newest one published. Publishing and taking swap two pictures and are the only
// steps a back end with two threads guards with its own lock.
#pragma once

#include <cstdint>

#include "platform/clicks.h"
#include "platform/graphics.h"

enum { EVERY_STEP_PACE = 50 }; // at this pace or slower a run shows every step

typedef uint8_t Picture[SCR_H][SCR_W];

struct Handover {
    Picture pictures[3];
    ClickMap clicks[3];        // each picture's lines with keys, for clicks on it
    int writing = 0;           // the program's: the canvas is copied here
    int ready = 1;             // the newest published
    int shown = 2;             // the showing side's
    bool fresh = false;        // ready is newer than shown
    uint32_t generation = 0;   // canvas_generation when last copied
};

// Whether a run shows every step at this pace (shell/pace.h), rather than a picture
// when the display is ready for one.
bool handover_every_step(int pace);
// Whether the canvas was drawn on since it was last copied.
bool handover_changed(const Handover& h);
// Program side: the canvas as it stands into the picture being written, its map of lines
// with it.
void handover_copy(Handover* h);
// Program side, under the lock: the picture copied becomes the newest to show.
void handover_publish(Handover* h);
// Showing side, under the lock: takes the newest picture when there is one it has not
// shown; false when there is none.
bool handover_take(Handover* h);
// Showing side: the picture it shows.
const Picture& handover_shown(const Handover& h);
// Showing side: the lines with keys in the picture it shows (platform/clicks.h).
const ClickMap& handover_shown_clicks(const Handover& h);
