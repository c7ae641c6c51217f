// The mouse's presses and the wheel as the window's actions and the program's keys.
#include "shell/mouse.h"

#include "shell/live_controls.h"

// Each press or notch gives a window action or key codes, starting from neither. The help is
// looked at before the screen's lines, so what it covers gets no input.
MouseAction mouse_press(MouseButton button, int x, int y, const ClickMap& map,
                        const HelpView& help)
{
    MouseAction a = {ACTION_NONE, key_nothing()};
    // Decided before the help is looked at, so the same button also takes it down.
    if (button == MOUSE_RIGHT) {
        a.action = ACTION_HELP;
        return a;
    }
    if (help.shown)
        return help_press(x, y, help.lang, help.save);
    a.keys.n = click_codes(map, x, y, a.keys.c);
    return a;
}

MouseAction mouse_wheel(bool up_or_right, bool tilted, int x, int y, const ClickMap& map,
                        const HelpView& help)
{
    MouseAction a = {ACTION_NONE, key_nothing()};
    if (help.shown) {
        a.action = ACTION_HELP;
        return a;
    }
    a.action = tilted ? ACTION_NONE : live_wheel_action(x, y, up_or_right, map);
    // A notch that steps T or H must not also type Up or Down.
    if (a.action != ACTION_NONE)
        return a;
    a.keys.n = tilted ? tilt_codes(up_or_right, a.keys.c) : wheel_codes(up_or_right, a.keys.c);
    return a;
}
