// The showing back ends' controls of T and H during a run (platform/live_requests.h):
// the own keys PgUp PgDn (T) and Home End (H), the wheel over the status panel's T or H
// line, the page's sliders. Decided here for every back end.
//
// They act where a change takes effect at once, the main menu and a run; in the editor
// the keys do nothing and the wheel is the editor's, so that nothing waits to surprise the
// user when the editor is left. Which screen is up the shown lines tell (platform/clicks.h).
#pragma once

#include "platform/clicks.h"
#include "platform/live_requests.h"
#include "shell/window_keys.h"

// The places of the status panel's line " T: ...  H: ..." (screen/panels.cpp draws it at
// (390, 195), H's label at its 17th character), between the lines above and below.
enum {
    LIVE_LINE_TOP = 186,
    LIVE_LINE_BOTTOM = 210,
    LIVE_T_LEFT = 376,
    LIVE_H_LEFT = 390 + 8 * 16,
    LIVE_H_RIGHT = 638,
};

// The main menu or a run is shown: the live controls act.
bool live_controls_shown(const ClickMap& map);
// The wheel's live action at the screen point (x, y), one notch up or down: T's or H's
// step over their halves of the line while the controls act, else ACTION_NONE.
WindowAction live_wheel_action(int x, int y, bool up, const ClickMap& map);
// A window's live action as a request: true for ACTION_T_UP .. ACTION_H_DOWN.
bool live_action_request(WindowAction action, LiveRequest* r);
// A window's live action on the screen shown (`shown` its lines): the request posted
// when the controls act there. True when it was posted.
bool live_control(WindowAction action, const ClickMap& shown);
// A slider's value as a request (the page).
LiveRequest live_value_request(LiveWhat what, float value);
