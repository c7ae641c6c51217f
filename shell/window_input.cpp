// The window thread's side of the input (see window_input.h).
#include "shell/window_input.h"

#include "shell/help.h"
#include "shell/showing.h"

static void nothing() {}

// ---- the window's thread's own ----
// Until input_start nothing is shown: events fed without a window (the back ends' tests).
static WindowHooks hooks = {nothing, nothing, nothing};
static bool help_shown; // F1: the help over the picture
static Picture helped;  // the picture with the help over it

// + and -: the window's own, like F11; they never reach the program.
static void change_pace(WindowAction faster_or_slower)
{
    showing_change_pace(faster_or_slower);
    hooks.set_title();
}

static void full_screen()
{
    hooks.full_screen();
}

// F1: the help over the picture, or away; the program goes on under it.
static void toggle_help()
{
    help_shown = !help_shown;
    hooks.show_again();
}

// F2: the title at once, the screen at the program's next look at the keys (it redraws
// its texts in place and hands the canvas over).
static void switch_language()
{
    showing_switch_language();
    hooks.set_title();
    if (help_shown)
        hooks.show_again();
}

static const WindowCalls own_calls = {full_screen, showing_ask_to_save, change_pace,
                                      toggle_help, switch_language};

void input_start(const WindowHooks& given)
{
    hooks = given;
    help_shown = false;
}

bool input_key(OwnKey key, bool repeat, bool ctrl_or_alt, const KeyCodes& k)
{
    if (help_shown) {
        window_do(help_key_action(key, repeat), own_calls);
        return true;
    }
    if (window_do(window_key_action(key, repeat, ctrl_or_alt), own_calls))
        return true;
    showing_press(k);
    return false;
}

void input_text(const KeyCodes& k)
{
    if (k.n != 1 || !window_do(window_char_action(k.c[0]), own_calls))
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
    const bool own = window_do(a.action, own_calls);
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
