// The live controls of T and H (see live_controls.h).
#include "shell/live_controls.h"

// Wheel notches and window actions become requests to change T or H, but only while the shown
// lines include the menu's or the run's Esc line. A slider's value is just packed, without that
// check.
bool live_controls_shown(const ClickMap& map)
{
    return click_box_of(map, TX_MENU_ESC) != nullptr || click_box_of(map, TX_RUN_ESC) != nullptr;
}

WindowAction live_wheel_action(int x, int y, bool up, const ClickMap& map)
{
    // The edges belong to the area. LIVE_H_LEFT is 518, so x = 517 steps T and x = 518 steps H.
    if (y < LIVE_LINE_TOP || y > LIVE_LINE_BOTTOM || x < LIVE_T_LEFT || x > LIVE_H_RIGHT ||
        !live_controls_shown(map))
        return ACTION_NONE;
    if (x < LIVE_H_LEFT)
        return up ? ACTION_T_UP : ACTION_T_DOWN;
    return up ? ACTION_H_UP : ACTION_H_DOWN;
}

bool live_action_request(WindowAction action, LiveRequest* r)
{
    switch (action) {
    case ACTION_T_UP: *r = {LIVE_T, false, 1, 0.0f}; return true;
    case ACTION_T_DOWN: *r = {LIVE_T, false, -1, 0.0f}; return true;
    case ACTION_H_UP: *r = {LIVE_H, false, 1, 0.0f}; return true;
    case ACTION_H_DOWN: *r = {LIVE_H, false, -1, 0.0f}; return true;
    default: return false;
    }
}

bool live_control(WindowAction action, const ClickMap& shown)
{
    LiveRequest r;
    // The order matters: r is filled by the first call, and posting comes last, after both checks
    // pass.
    return live_action_request(action, &r) && live_controls_shown(shown) && live_post(r);
}

LiveRequest live_value_request(LiveWhat what, float value)
{
    return {what, true, 0, value};
}
