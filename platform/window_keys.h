// The keys a showing back end keeps for itself and never hands to the program: F11 full
// screen, F12 save, + and - the pace. The decision is here, whatever the desktop; each
// back end tells which key came and does what it is told with its own calls.
#pragma once

struct Pacer;
struct Title;

// The keys that may be the window's, by the key pressed (the desktop's own names differ).
enum OwnKey {
    OWN_NONE,          // any other key
    OWN_F11,
    OWN_F12,
    OWN_KEYPAD_PLUS,
    OWN_KEYPAD_MINUS,
};

enum WindowAction {
    ACTION_NONE,        // the program's key: its codes go to the queue
    ACTION_KEEP,        // the window's, with nothing to do (F11 or F12 held down)
    ACTION_FULL_SCREEN, // full screen on or off
    ACTION_SAVE,        // F12: the program saves at its next look at the keys
    ACTION_FASTER,      // + : the next faster pace
    ACTION_SLOWER,      // - : the next slower pace
};

// A key press: F11 and F12 with any modifiers, their repeats kept but not acted on; the
// keypad's + and - without Ctrl and Alt, repeats too (theirs are console keys).
WindowAction window_key_action(OwnKey key, bool repeat, bool ctrl_or_alt);
// A typed character: + and - from wherever the layout puts them.
WindowAction window_char_action(unsigned ch);
// ACTION_FASTER or ACTION_SLOWER: the pace one step on, the new pace the title's news.
void window_change_pace(WindowAction action, Pacer* pacer, Title* title);

// What a back end does for its own keys, by its own calls.
struct WindowCalls {
    void (*full_screen)();            // on or off
    void (*save)();                   // asks the program to save
    void (*pace)(WindowAction faster_or_slower);
};
// Does what the action asks through `calls`; false when the key is the program's.
bool window_do(WindowAction action, const WindowCalls& calls);
