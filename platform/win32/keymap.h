// Translation of Win32 key messages into PC console key codes.
//
// Pure functions: no window state is read, so the table can be tested without a window.
#pragma once

#include <cstdint>

// What one key press or one typed character gives: no code, one code, or 0 and a scan
// code. `text` is set by a key press whose character (the WM_CHAR that follows it) should
// be delivered; a press that delivered its codes itself, or carried Ctrl or Alt alone,
// leaves it clear so the key counts once.
struct KeyCodes {
    int n;
    uint8_t c[2];
    bool text;
};

// A key press (WM_KEYDOWN or WM_SYSKEYDOWN, repeats included): the virtual key, the
// physical key's scan code (bits 16..23 of lParam) and the modifiers held. Ctrl and Alt
// together are AltGr, which types characters. F11 gives nothing here; the window takes it.
KeyCodes key_down_codes(unsigned vk, unsigned scan, bool shift, bool ctrl, bool alt);

// A typed character (WM_CHAR, one UTF-16 unit): printable ASCII gives its code, anything
// else nothing.
KeyCodes typed_char_codes(unsigned ch);
