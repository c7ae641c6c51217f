// A finger's tap and hold as the mouse's left and right button.
#include "shell/touch.h"

static const TouchPress NO_PRESS = {false, MOUSE_LEFT, 0, 0};

static bool same_finger(const Touch& t, const FingerEvent& e)
{
    return t.device == e.device && t.finger == e.finger;
}

// Unsigned difference: right across the clock's wrap.
static bool held_long_enough(const Touch& t, uint32_t ms)
{
    return uint32_t(ms - t.down_ms) >= TOUCH_HOLD_MS;
}

static bool wandered(const Touch& t, int x, int y)
{
    const int dx = x - t.x, dy = y - t.y;
    return dx * dx + dy * dy > TOUCH_SLOP * TOUCH_SLOP;
}

// The followed finger's press, decided now: nothing more comes from this touch.
static TouchPress decide(Touch& t, MouseButton button)
{
    t.undecided = false;
    return {true, button, t.x, t.y};
}

static TouchPress finger_down(Touch& t, const FingerEvent& e)
{
    // Another finger beside one undecided: neither presses anything.
    if (t.undecided && !same_finger(t, e)) {
        t.undecided = false;
        return NO_PRESS;
    }
    // Followed from here: a finger alone, or one beside a finger whose press is made.
    t = {true, e.device, e.finger, e.x, e.y, e.ms};
    return NO_PRESS;
}

TouchPress touch_finger(Touch& t, const FingerEvent& e)
{
    if (e.phase == FINGER_DOWN)
        return finger_down(t, e);
    if (!t.undecided || !same_finger(t, e))
        return NO_PRESS;
    // Still until now, as far as we know: a time up that was not told is a hold.
    if (held_long_enough(t, e.ms))
        return decide(t, MOUSE_RIGHT);
    if (e.phase == FINGER_UP || wandered(t, e.x, e.y))
        return decide(t, MOUSE_LEFT);
    return NO_PRESS;
}

TouchPress touch_time(Touch& t, uint32_t ms)
{
    if (!t.undecided || !held_long_enough(t, ms))
        return NO_PRESS;
    return decide(t, MOUSE_RIGHT);
}
