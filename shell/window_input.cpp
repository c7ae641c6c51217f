// The window thread's side of the input (see window_input.h).
#include "shell/window_input.h"

#include "shell/help.h"
#include "shell/showing.h"

// ---- the window's thread's own ----
static bool help_shown; // F1: the help over the picture
static Picture helped;  // the picture with the help over it

// + and -: the window's own, like F11; they never reach the program.
static void change_pace(WindowAction faster_or_slower)
{
    showing_change_pace(faster_or_slower);
    showing_host().set_title();
}

// F1: the help over the picture, or away; the program goes on under it.
static void toggle_help()
{
    help_shown = !help_shown;
    showing_host().show_again();
}

// F2: the title at once, the screen at the program's next look at the keys (it redraws
// its texts in place and hands the canvas over).
static void switch_language()
{
    showing_switch_language();
    showing_host().set_title();
    if (help_shown)
        showing_host().show_again();
}

// Does what a window's action asks; false when the key is the program's.
static bool act(WindowAction action)
{
    switch (action) {
    case ACTION_FULL_SCREEN: showing_host().full_screen(); break;
    case ACTION_SAVE: showing_ask_to_save(); break;
    case ACTION_FASTER:
    case ACTION_SLOWER: change_pace(action); break;
    case ACTION_HELP: toggle_help(); break;
    case ACTION_LANGUAGE: switch_language(); break;
    case ACTION_RECORD: showing_ask_to_record(); break;
    case ACTION_NONE:
    case ACTION_KEEP: break;
    }
    return action != ACTION_NONE;
}

void input_start()
{
    help_shown = false;
}

bool input_key(OwnKey key, bool repeat, bool ctrl_or_alt, const KeyCodes& k)
{
    if (help_shown) {
        act(help_key_action(key, repeat));
        return true;
    }
    if (act(window_key_action(key, repeat, ctrl_or_alt)))
        return true;
    showing_press(k);
    return false;
}

void input_text(const KeyCodes& k)
{
    if (k.n != 1 || !act(window_char_action(k.c[0])))
        showing_press(k);
}

// The help as it is shown.
static HelpView help_view()
{
    return {help_shown, showing_lang(), HELP_SAVE_F12};
}

// What the mouse asked (shell/mouse.h): the window's action, then the program's codes.
// True when it was the window's.
static bool mouse_do(const MouseAction& a)
{
    const bool own = act(a.action);
    showing_press(a.keys);
    return own;
}

// The shown picture's lines with keys are the window's thread's own (showing_clicks).
void input_click(MouseButton button, int x, int y)
{
    mouse_do(mouse_press(button, x, y, showing_clicks(), help_view()));
}

bool input_wheel(int notches, bool tilted)
{
    const HelpView view = help_view();
    for (int n = notches; n != 0; n += n > 0 ? -1 : 1)
        if (mouse_do(mouse_wheel(n > 0, tilted, view)))
            return true;
    return false;
}

const uint8_t* picture_with_help()
{
    const uint8_t* picture = &showing_picture()[0][0];
    if (!help_shown)
        return picture;
    help_over(picture, &helped[0][0], showing_lang(), HELP_SAVE_F12);
    return &helped[0][0];
}
