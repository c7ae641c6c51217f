// Translation of Win32 key messages into PC console key codes.
//
// Pure functions: no window state is read, so the table can be tested without a window.
#pragma once

#include "shell/keytable.h"
#include "shell/window_keys.h"

// A key press (WM_KEYDOWN or WM_SYSKEYDOWN, repeats included): the virtual key, the
// physical key's scan code (bits 16..23 of lParam) and the modifiers held. Ctrl and Alt
// together are AltGr, which types characters. F11 and F12 give nothing here; the window
// takes them.
KeyCodes key_down_codes(unsigned vk, unsigned scan, bool shift, bool ctrl, bool alt);

// A typed character (WM_CHAR, one UTF-16 unit): printable ASCII gives its code, anything
// else nothing.
KeyCodes typed_char_codes(unsigned ch);

// The keys that may be the window's own (shell/window_keys.h), by their virtual keys.
OwnKey own_key(unsigned vk);
