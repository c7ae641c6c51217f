// The window thread's side of the input (see window_input.h).
#include "shell/window_input.h"

#include "shell/help.h"
#include "shell/live_controls.h"
#include "shell/quit_ask.h"

#include <chrono>
#include <cstring>
#include <string>
#include "shell/showing.h"

// The window's thread's own.
struct WindowInput {
    bool help_shown = false; // F1: the help over the picture
    Picture helped;          // the picture with the help over it, or the quit line asking
    QuitAsk quit_ask;        // a click on the quit line asks again
    std::string shown_title; // the title the window was last given
    Touch touch;             // the finger followed (shell/touch.h)
    bool by_finger = false;  // the pointer last used was a finger: the help says a finger's
};
static WindowInput input;

static int64_t now_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Any input but a left click: the quit line's asking ends, shown at once.
static void end_quit_ask()
{
    if (!quit_asking(input.quit_ask))
        return;
    quit_ask_end(&input.quit_ask);
    showing_host().show_again();
}

// + and -: the window's own, like F11; they never reach the program.
static void change_pace(WindowAction faster_or_slower)
{
    showing_change_pace(faster_or_slower);
    showing_host().set_title();
}

// F1: the help over the picture, or away; the program goes on under it.
static void toggle_help()
{
    input.help_shown = !input.help_shown;
    showing_host().show_again();
}

// F2: the title at once, the screen at the program's next look at the keys (it redraws
// its texts in place and hands the canvas over).
static void switch_language()
{
    showing_switch_language();
    showing_host().set_title();
    if (input.help_shown)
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
    case ACTION_T_UP:
    case ACTION_T_DOWN:
    case ACTION_H_UP:
    case ACTION_H_DOWN:
        if (live_control(action, showing_clicks()))
            showing_live_posted();
        break;
    case ACTION_RECORD: showing_ask_to_record(); break;
    case ACTION_NONE:
    case ACTION_KEEP: break;
    }
    return action != ACTION_NONE;
}

void input_start()
{
    input.help_shown = false;
    input.by_finger = false;
    quit_ask_end(&input.quit_ask);
}

bool input_key(OwnKey key, bool repeat, bool ctrl_or_alt, const KeyCodes& k)
{
    if (key != OWN_MODIFIER)
        end_quit_ask();
    if (input.help_shown) {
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

void input_codes(const uint8_t* codes, int n)
{
    end_quit_ask();
    if (n < 1 || n > 2 || act(input.help_shown ? ACTION_HELP : window_codes_action(codes, n)))
        return;
    KeyCodes k{};
    k.n = n;
    for (int i = 0; i < n; i++)
        k.c[i] = codes[i];
    showing_press(k);
}

void input_action(WindowAction action)
{
    act(action);
}

// The help as it is shown.
static HelpView help_view()
{
    return {input.help_shown, showing_lang(), showing_host().save_key, input.by_finger};
}

void input_pointer_used(bool touch)
{
    if (touch != input.by_finger && input.help_shown)
        showing_host().show_again();
    input.by_finger = touch;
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
bool input_click(MouseButton button, int x, int y, bool touch)
{
    input_pointer_used(touch);
    if (button == MOUSE_LEFT) {
        const bool asked = quit_asking(input.quit_ask);
        const bool goes_on =
            input.help_shown
                ? quit_ask_help_press(&input.quit_ask, x, y, showing_host().save_key, touch, now_ms())
                : quit_ask_press(&input.quit_ask, showing_clicks(), x, y,
                                 touch ? TX_MENU_ESC_TAP_AGAIN : TX_MENU_ESC_CLICK_AGAIN,
                                 now_ms());
        if (asked || !goes_on)
            showing_host().show_again();
        if (!goes_on)
            return true;
    } else {
        end_quit_ask();
    }
    const MouseAction a = mouse_press(button, x, y, showing_clicks(), help_view());
    return mouse_do(a) || a.keys.n > 0;
}

void input_wheel_units(int* rest, int delta, int per_notch, bool tilted, int x, int y)
{
    *rest += delta;
    const int notches = *rest / per_notch;
    *rest -= notches * per_notch;
    if (input_wheel(notches, tilted, x, y))
        *rest = 0;
}

int input_wait_ms()
{
    return quit_ask_wait_ms(input.quit_ask, now_ms());
}

void input_time()
{
    if (quit_ask_expired(&input.quit_ask, now_ms()))
        showing_host().show_again();
}

bool input_wheel(int notches, bool tilted, int x, int y)
{
    input_pointer_used(false);
    end_quit_ask();
    const HelpView view = help_view();
    for (int n = notches; n != 0; n += n > 0 ? -1 : 1) {
        const MouseAction a = mouse_wheel(n > 0, tilted, x, y, showing_clicks(), view);
        if (mouse_do(a) && a.action == ACTION_HELP)
            return true;
    }
    return false;
}

const uint8_t* picture_with_help()
{
    const uint8_t* picture = &showing_picture()[0][0];
    if (!input.help_shown && !quit_asking(input.quit_ask))
        return picture;
    if (input.help_shown)
        help_over(picture, &input.helped[0][0], showing_lang(), showing_host().save_key,
                  input.by_finger);
    else
        std::memcpy(input.helped, picture, sizeof input.helped);
    quit_ask_over(input.quit_ask, showing_clicks(), &input.helped[0][0], showing_lang(),
                  showing_host().save_key);
    return &input.helped[0][0];
}

int input_next_look_ms()
{
    const int title = showing_title_wait_ms();
    const int ask = input_wait_ms();
    return ask >= 0 && (title < 0 || ask < title) ? ask : title;
}

bool input_title_changed(char* out, size_t size)
{
    showing_title(out, size);
    if (input.shown_title == out)
        return false;
    input.shown_title = out;
    return true;
}

TouchPress input_finger(FingerPhase phase, int64_t device, int64_t finger, float fx, float fy,
                        int w, int h, uint32_t ms)
{
    if (w <= 0 || h <= 0)
        return TouchPress{};
    auto within = [](int v, int n) { return v < 0 ? 0 : v > n - 1 ? n - 1 : v; };
    const int x = within(int(fx * float(w)), w), y = within(int(fy * float(h)), h);
    return touch_finger(input.touch, {phase, device, finger, x, y, ms});
}

TouchPress input_finger_time(uint32_t ms)
{
    return touch_time(input.touch, ms);
}
