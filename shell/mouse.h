// The mouse in a showing back end: what a press of a button or a notch of the wheel does,
// decided here for every back end; each passes the press at its screen point to
// shell/window_input, which does the window's action, then types the codes.
//
// The right button takes the help up or down, so a mouse user finds it; the left acts as
// the key of what it presses: a line of the screen (platform/clicks.h), or while the help
// is up a row of the help (shell/help.h), never the screen behind it.
#pragma once

#include "platform/clicks.h"
#include "shell/help.h"
#include "shell/window_keys.h"

enum MouseButton {
    MOUSE_LEFT,
    MOUSE_RIGHT,
};

// What the help is over and in which language: the shown state of a back end.
struct HelpView {
    bool shown;
    Lang lang;
    HelpSave save;
    bool touch = false; // said for a finger (help_over)
};

// A press at the screen point (x, y) of the picture shown, whose lines are `map`; a
// point off the picture (its black bars) is (-1, -1).
MouseAction mouse_press(MouseButton button, int x, int y, const ClickMap& map,
                        const HelpView& help);
// One notch of the wheel at the screen point (x, y) (-1, -1 off the picture): up or down
// Up or Down, tilted right or left Right or Left; over the status panel's T or H line in
// the main menu or a run, T's or H's step up or down instead (shell/live_controls.h);
// while the help is up, as a key, it takes the help down and goes no further.
MouseAction mouse_wheel(bool up_or_right, bool tilted, int x, int y, const ClickMap& map,
                        const HelpView& help);
