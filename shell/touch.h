// Fingers on a touch screen as the mouse's two buttons: a short tap is the left button
// where the finger came down, a finger held still about half a second the right one (the
// help, and from it the window's own keys). Decided here for a back end that is handed
// fingers (the Linux window); it reports each finger's events with their time, and
// presses the button it is told to as it presses the mouse's (shell/mouse.h).
//
// A touch is known to be a tap only when it ends early, so its press comes then, in the
// order of the window's events. A finger that wanders beyond a few points before its time
// is up is no hold either: its left press comes at once, where it came down, as any
// touch's press did before holds were told apart. A hold's press comes when its time is
// up (touch_time), or at the finger's next event if the back end did not say; nothing
// more comes from that touch, so lifting the finger from the help presses nothing on it.
// A second finger while the first is undecided makes that touch nothing: two fingers are
// a gesture the screen has no use for, and either could press a line by accident.
#pragma once

#include <cstdint>

#include "shell/mouse.h"

enum {
    TOUCH_HOLD_MS = 500, // held this long without wandering: the right button
    TOUCH_SLOP = 8,      // how far a finger may wander from where it came down, in points
};

enum FingerPhase {
    FINGER_DOWN,
    FINGER_MOVE,
    FINGER_UP,
};

// One finger's event as the back end has it: which finger (its device's id and its own),
// where (the back end's points, those its mouse presses take), and when (milliseconds on
// one clock; it may wrap).
struct FingerEvent {
    FingerPhase phase;
    int64_t device, finger;
    int x, y;
    uint32_t ms;
};

// A button to press at a point, or none.
struct TouchPress {
    bool pressed;
    MouseButton button;
    int x, y;
};

// The finger followed, the last to come down alone; each back end that is handed fingers
// keeps one, zeroed.
struct Touch {
    bool undecided;     // it is down and what it presses is not known yet
    int64_t device, finger;
    int x, y;           // where it came down
    uint32_t down_ms;   // and when
};

// A finger came down, moved or lifted: the press it decides, if any.
TouchPress touch_finger(Touch& touch, const FingerEvent& e);
// The clock reads `ms` (the back end's timer, TOUCH_HOLD_MS after a finger came down):
// the right button if the finger followed has been held still that long.
TouchPress touch_time(Touch& touch, uint32_t ms);
