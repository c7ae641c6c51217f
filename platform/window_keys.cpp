// The window's own keys (see window_keys.h).
#include "platform/window_keys.h"

#include "platform/pace.h"
#include "platform/title.h"

WindowAction window_key_action(OwnKey key, bool repeat, bool ctrl_or_alt)
{
    switch (key) {
    // Without the repeat test, holding F11 would flip full screen back and forth with each
    // repeated press.
    case OWN_F11: return repeat ? ACTION_KEEP : ACTION_FULL_SCREEN;
    case OWN_F12: return repeat ? ACTION_KEEP : ACTION_SAVE;
    case OWN_KEYPAD_PLUS: return ctrl_or_alt ? ACTION_NONE : ACTION_FASTER;
    case OWN_KEYPAD_MINUS: return ctrl_or_alt ? ACTION_NONE : ACTION_SLOWER;
    default: return ACTION_NONE;
    }
}

WindowAction window_char_action(unsigned ch)
{
    return ch == '+' ? ACTION_FASTER : ch == '-' ? ACTION_SLOWER : ACTION_NONE;
}

void window_change_pace(WindowAction action, Pacer* pacer, Title* title)
{
    // Anything but ACTION_FASTER slows the pace here, so pass only the two pace actions, as
    // window_do does for calls.pace.
    int pace = action == ACTION_FASTER ? pace_faster(pacer->pace) : pace_slower(pacer->pace);
    pace_set(pacer, pace);
    title_drop_note(title);
}

bool window_do(WindowAction action, const WindowCalls& calls)
{
    if (action == ACTION_FULL_SCREEN)
        calls.full_screen();
    else if (action == ACTION_SAVE)
        calls.save();
    else if (action == ACTION_FASTER || action == ACTION_SLOWER)
        calls.pace(action);
    // ACTION_KEEP matches no branch above yet still returns true, so a held F11 or F12 calls
    // nothing and stays out of the program's queue.
    return action != ACTION_NONE;
}
