// The console's codes for its named keys and cursor keys, with Shift, Ctrl and Alt.
#include "shell/keytable.h"

#include "core/keys.h"

// Turns a key and its held modifiers into the codes to deliver. Both lookups build their answers
// with the small makers here and leave text clear, so a key they answer with nothing is not typed
// by its text event either.
KeyCodes key_nothing()
{
    return {0, {0, 0}, false};
}

KeyCodes key_ordinary(int code)
{
    return {1, {uint8_t(code), 0}, false};
}

KeyCodes key_extended(int scan)
{
    return {2, {0, uint8_t(scan)}, false};
}

KeyCodes key_by_text()
{
    return {0, {0, 0}, true};
}

KeyCodes named_key_codes(NamedKey key, bool shift, bool ctrl, bool alt)
{
    // Alt outranks Ctrl, and Ctrl outranks Shift. F3 has i = 2: 106 with Alt, 96 with Ctrl, 86
    // with Shift. The upper bound is exclusive because NAMED_F1 + 10 is already NAMED_F12.
    if (key >= NAMED_F1 && key < NAMED_F1 + 10) {
        int i = key - NAMED_F1;
        return key_extended(alt ? 104 + i : ctrl ? 94 + i : shift ? 84 + i : SCAN_F1 + i);
    }
    switch (key) {
    case NAMED_F12: return alt || ctrl || shift ? key_nothing() : key_extended(SCAN_F12);
    case NAMED_ENTER: return alt || ctrl ? key_nothing() : key_ordinary(KEY_ENTER);
    case NAMED_ESC: return alt ? key_nothing() : key_ordinary(KEY_ESC);
    // Shift changes nothing here; Ctrl gives 127.
    case NAMED_BACKSPACE: return alt ? key_nothing() : key_ordinary(ctrl ? 127 : KEY_BACKSPACE);
    case NAMED_TAB:
        return alt || ctrl ? key_nothing() : shift ? key_extended(15) : key_ordinary(KEY_TAB);
    default: return key_nothing();
    }
}

// Ctrl with a cursor key: only these six have a code of their own.
static KeyCodes ctrl_cursor(int scan)
{
    switch (scan) {
    case SCAN_LEFT: return key_extended(115);
    case SCAN_RIGHT: return key_extended(116);
    case SCAN_END: return key_extended(117);
    case SCAN_PGDN: return key_extended(118);
    case SCAN_HOME: return key_extended(119);
    case SCAN_PGUP: return key_extended(132);
    default: return key_nothing();
    }
}

KeyCodes cursor_key_codes(int scan, bool ctrl, bool alt)
{
    // Tested before Ctrl, so Ctrl and Alt together give nothing.
    if (alt)
        return key_nothing();
    return ctrl ? ctrl_cursor(scan) : key_extended(scan);
}
