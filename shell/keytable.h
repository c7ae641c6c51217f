// The console's key table, shared by the back ends that take keys from a desktop (the
// window, Windows): what a named key gives with its modifiers. Each back end finds which
// key was pressed; the characters and Alt's letters it handles itself.
#pragma once

#include <cstdint>

// What one key press or one piece of typed text gives: no code, one code, or 0 and a
// scan code. `text` is set by a key press whose own typed text (the desktop's text event
// that follows it) is the key's character and should be delivered; a press that delivered
// its codes itself, or carried Ctrl or Alt, leaves it clear so the key counts once.
struct KeyCodes {
    int n;
    uint8_t c[2];
    bool text;
};

KeyCodes key_nothing();
KeyCodes key_ordinary(int code);
KeyCodes key_extended(int scan);
// The key's character comes with the text event that follows the press.
KeyCodes key_by_text();

// The keys of the table other than the characters and the cursor keys.
enum NamedKey {
    NAMED_NONE,
    NAMED_F1,   // F1 .. F10 follow in order
    NAMED_F12 = NAMED_F1 + 10,
    NAMED_ENTER,
    NAMED_ESC,
    NAMED_BACKSPACE,
    NAMED_TAB,
};

KeyCodes named_key_codes(NamedKey key, bool shift, bool ctrl, bool alt);

// A cursor key by its scan code (Home 71 .. Del 83), with Ctrl or Alt held.
KeyCodes cursor_key_codes(int scan, bool ctrl, bool alt);
