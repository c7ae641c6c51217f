// Win32 key presses and typed characters to PC console key codes, by the console's table.
#include "platform/win32/keymap.h"

#include <windows.h>

static KeyCodes nothing()
{
    return {0, {0, 0}, false};
}

static KeyCodes ordinary(int code)
{
    return {1, {uint8_t(code), 0}, false};
}

static KeyCodes extended(int scan)
{
    return {2, {0, uint8_t(scan)}, false};
}

// The key's character comes with the WM_CHAR that follows the press.
static KeyCodes by_text()
{
    return {0, {0, 0}, true};
}

// Scan code of a cursor key, 0 for any other. Windows itself turns the keypad's digits
// into these keys when Num Lock is off (and Shift into digits when it is on).
static int cursor_scan(unsigned vk)
{
    switch (vk) {
    case VK_HOME: return 71;
    case VK_UP: return 72;
    case VK_PRIOR: return 73;
    case VK_LEFT: return 75;
    case VK_RIGHT: return 77;
    case VK_END: return 79;
    case VK_DOWN: return 80;
    case VK_NEXT: return 81;
    case VK_INSERT: return 82;
    case VK_DELETE: return 83;
    default: return 0;
    }
}

// Ctrl with a cursor key: only these six have a code of their own.
static KeyCodes ctrl_cursor(int scan)
{
    switch (scan) {
    case 75: return extended(115);
    case 77: return extended(116);
    case 79: return extended(117);
    case 81: return extended(118);
    case 71: return extended(119);
    case 73: return extended(132);
    default: return nothing();
    }
}

// Alt with a letter, a digit, - or =. Windows hands over the physical key's PC scan code,
// so the letters' codes are that code whatever the layout.
static KeyCodes alt_key(unsigned scan)
{
    bool letter = (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
                  (scan >= 44 && scan <= 50);
    if (letter)
        return extended(int(scan));
    if (scan >= 2 && scan <= 13) // 1 .. 9, 0, -, =
        return extended(int(scan) + 118);
    return nothing();
}

KeyCodes key_down_codes(unsigned vk, unsigned scan, bool shift, bool ctrl, bool alt)
{
    int cursor = cursor_scan(vk);
    if (cursor != 0) {
        if (alt)
            return nothing();
        return ctrl ? ctrl_cursor(cursor) : extended(cursor);
    }
    if (vk >= VK_F1 && vk <= VK_F10) {
        int i = int(vk - VK_F1);
        return extended(alt ? 104 + i : ctrl ? 94 + i : shift ? 84 + i : 59 + i);
    }
    switch (vk) {
    case VK_F11: return nothing();
    case VK_F12: return alt || ctrl || shift ? nothing() : extended(134);
    case VK_RETURN: return alt || ctrl ? nothing() : ordinary(13);
    case VK_ESCAPE: return alt ? nothing() : ordinary(27);
    case VK_BACK: return alt ? nothing() : ordinary(ctrl ? 127 : 8);
    case VK_TAB: return alt || ctrl ? nothing() : shift ? extended(15) : ordinary(9);
    default: break;
    }
    if (alt && ctrl)
        return by_text(); // AltGr: the layout's third character, if any
    if (alt)
        return alt_key(scan);
    if (ctrl)
        return vk >= 'A' && vk <= 'Z' ? ordinary(1 + int(vk - 'A')) : nothing();
    return by_text();
}

KeyCodes typed_char_codes(unsigned ch)
{
    return ch >= 32 && ch <= 126 ? ordinary(int(ch)) : nothing();
}
