// Win32 key presses and typed characters to PC console key codes, by the console's table.
#include "hosts/win32/keymap.h"

#include <windows.h>

#include "core/keys.h"

// Scan code of a cursor key, 0 for any other. Windows itself turns the keypad's digits
// into these keys when Num Lock is off (and Shift into digits when it is on).
static int cursor_scan(unsigned vk)
{
    switch (vk) {
    case VK_HOME: return SCAN_HOME;
    case VK_UP: return SCAN_UP;
    case VK_PRIOR: return SCAN_PGUP;
    case VK_LEFT: return SCAN_LEFT;
    case VK_RIGHT: return SCAN_RIGHT;
    case VK_END: return SCAN_END;
    case VK_DOWN: return SCAN_DOWN;
    case VK_NEXT: return SCAN_PGDN;
    case VK_INSERT: return SCAN_INS;
    case VK_DELETE: return SCAN_DEL;
    default: return 0;
    }
}

// Alt with a letter, a digit, - or =. Windows hands over the physical key's PC scan code,
// so the letters' codes are that code whatever the layout.
static KeyCodes alt_key(unsigned scan)
{
    bool letter = (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
                  (scan >= 44 && scan <= 50);
    if (letter)
        return key_extended(int(scan));
    if (scan >= 2 && scan <= 13) // 1 .. 9, 0, -, =
        return key_extended(int(scan) + 118);
    return key_nothing();
}

// F1 .. F10 and the other keys the table names, apart from the cursor keys.
static NamedKey named_key(unsigned vk)
{
    if (vk >= VK_F1 && vk <= VK_F10)
        return NamedKey(NAMED_F1 + int(vk - VK_F1));
    switch (vk) {
    case VK_RETURN: return NAMED_ENTER; // the keypad's Enter too
    case VK_ESCAPE: return NAMED_ESC;
    case VK_BACK: return NAMED_BACKSPACE;
    case VK_TAB: return NAMED_TAB;
    default: return NAMED_NONE;
    }
}

KeyCodes key_down_codes(unsigned vk, unsigned scan, bool shift, bool ctrl, bool alt)
{
    if (vk == VK_F11 || vk == VK_F12)
        return key_nothing(); // the window's own: full screen, saving
    int cursor = cursor_scan(vk);
    if (cursor != 0)
        return cursor_key_codes(cursor, ctrl, alt);
    NamedKey named = named_key(vk);
    if (named != NAMED_NONE)
        return named_key_codes(named, shift, ctrl, alt);
    if (alt && ctrl)
        return key_by_text(); // AltGr: the layout's third character, if any
    if (alt)
        return alt_key(scan);
    if (ctrl)
        return vk >= 'A' && vk <= 'Z' ? key_ordinary(1 + int(vk - 'A')) : key_nothing();
    return key_by_text();
}

KeyCodes typed_char_codes(unsigned ch)
{
    return ch >= 32 && ch <= 126 ? key_ordinary(int(ch)) : key_nothing();
}

OwnKey own_key(unsigned vk)
{
    switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN: return OWN_MODIFIER;
    case VK_F1: return OWN_F1;
    case VK_F2: return OWN_F2;
    case VK_F9: return OWN_F9;
    case VK_F11: return OWN_F11;
    case VK_F12: return OWN_F12;
    case VK_ADD: return OWN_KEYPAD_PLUS;
    case VK_SUBTRACT: return OWN_KEYPAD_MINUS;
    case VK_PRIOR: return OWN_PAGE_UP;
    case VK_NEXT: return OWN_PAGE_DOWN;
    case VK_HOME: return OWN_HOME;
    case VK_END: return OWN_END;
    default: return OWN_NONE;
    }
}
