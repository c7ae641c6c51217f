// Translation of SDL key presses and typed text into PC console key codes.
//
// Pure functions: no SDL state is read, so the table can be tested without a display.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

#include "shell/keytable.h"
#include "shell/window_keys.h"

// A key press (SDL_KEYDOWN, repeats included): keycode, physical scancode, modifiers.
// F11 gives nothing here; the window handles it.
KeyCodes key_press_codes(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod);

// Typed text (SDL_TEXTINPUT, UTF-8): one printable ASCII character gives its code,
// anything else nothing.
KeyCodes typed_text_codes(const char* text);

// The keys that may be the window's own (shell/window_keys.h), by their SDL names.
OwnKey own_key(SDL_Keycode sym);
