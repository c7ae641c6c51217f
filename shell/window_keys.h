// The keys a showing back end keeps for itself and never hands to the program: F1 help,
// F2 the other language, F11 full screen, F12 save, + and - the pace, PgUp and PgDn T,
// Home and End H during a run and in the main menu (shell/live_controls.h). The decision is
// here, whatever the desktop; each back end tells which key came and does what it is
// told with its own calls.
//
// F1 and F2 give the program 0 and 59 or 60 (Shift: 84, 85), codes that no menu, editor
// level or run acts on, so taking them changes nothing the program does; with Ctrl or Alt
// (94, 95, 104 = "h", 105) they stay the program's. PgUp, PgDn, Home and End give 0 and
// 73, 81, 71, 79, which no menu, editor level or run acts on either (the editor's fields
// take the arrows alone); with Ctrl or Alt they stay the program's.
#pragma once

#include <cstdint>

#include "shell/keytable.h"
#include "platform/texts.h"

struct Pacer;
struct Title;

// The keys that may be the window's, by the key pressed (the desktop's own names differ).
enum OwnKey {
    OWN_NONE,          // any other key
    OWN_MODIFIER,      // Shift, Ctrl, Alt alone
    OWN_F1,
    OWN_F2,
    OWN_F11,
    OWN_F12,
    OWN_KEYPAD_PLUS,
    OWN_KEYPAD_MINUS,
    OWN_PAGE_UP,   // T up, live
    OWN_PAGE_DOWN, // T down, live
    OWN_HOME,      // H up, live
    OWN_END,       // H down, live
    OWN_F9, // recording: 0 67 to the program, which no menu, editor level or run acts on
};

enum WindowAction {
    ACTION_NONE,        // the program's key: its codes go to the queue
    ACTION_KEEP,        // the window's, with nothing to do (F11 or F12 held down)
    ACTION_FULL_SCREEN, // full screen on or off
    ACTION_SAVE,        // F12: the program saves at its next look at the keys
    ACTION_FASTER,      // + : the next faster pace
    ACTION_SLOWER,      // - : the next slower pace
    ACTION_HELP,        // F1: the help up, or any key while it is up: down again
    ACTION_LANGUAGE,    // F2: the other language, at the program's next look at the keys
    ACTION_T_UP,        // PgUp: T one large step up, live (shell/live_controls.h)
    ACTION_T_DOWN,      // PgDn
    ACTION_H_UP,        // Home: H one large step up, live
    ACTION_H_DOWN,      // End
    ACTION_RECORD,      // F9: a recording starts or stops at the program's next look
};

// What a press of the mouse asks (shell/mouse.h): the window's action first, then the
// program's codes, if any.
struct MouseAction {
    WindowAction action;
    KeyCodes keys; // n 0: none
};

// A key press: F11 and F12 with any modifiers, their repeats kept but not acted on; the
// keypad's + and - without Ctrl and Alt, repeats too (theirs are console keys).
WindowAction window_key_action(OwnKey key, bool repeat, bool ctrl_or_alt);
// A key press while the help is up: any key takes it down and goes no further; its
// repeats and a modifier alone are kept.
WindowAction help_key_action(OwnKey key, bool repeat);
// A typed character: + and - from wherever the layout puts them.
WindowAction window_char_action(unsigned ch);
// A key as the console's codes, for a back end that is handed codes (the page): F1, F2
// and F9 (0 59, 0 60, 0 67), + and -, PgUp PgDn Home End; any other is the program's.
WindowAction window_codes_action(const uint8_t* codes, int n);
// ACTION_FASTER or ACTION_SLOWER: the pace one step on, the new pace the title's news.
void window_change_pace(WindowAction action, Pacer* pacer, Title* title);

// The language F2 changes to.
Lang other_language(Lang lang);
