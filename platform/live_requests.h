// Live changes of T and H asked for by a back end, waiting for the program's next look.
//
// A showing back end posts a request from whichever thread takes the user's input (the
// window's thread, the page's handlers, the key script); the program takes them all at
// its next look at the keys: between two steps of a run, and in the main menu before it
// redraws its panels. A blocking getch that finds a request waiting and no key ahead of it
// returns KEY_LIVE (core/keys.h), so that the main menu wakes and applies it; a run's look
// (kbhit) may report KEY_LIVE as a waiting key. Guarded by a lock of its own.
#pragma once

#include <cstdint>

enum { LIVE_QUEUE_SIZE = 64 };

// What a request changes: the temperature T or the field H.
enum LiveWhat : uint8_t { LIVE_T, LIVE_H };

struct LiveRequest {
    LiveWhat what;
    bool to_value;  // set the value (a slider) rather than step it (a key, a notch)
    int16_t steps;  // the editor's large steps (its Up and Down), + up, - down
    float value;    // with to_value: the value asked for; the editor's bounds apply
};

// From a back end: appends one request; false when the queue is full (it is dropped, as
// a full keyboard buffer drops a key).
bool live_post(const LiveRequest& r);
// The program's look: takes the oldest request; false when none waits.
bool live_take(LiveRequest* r);
// Whether a request waits (a window's getch wakes for it).
bool live_pending();
// A new program run: nothing waits.
void live_clear();
