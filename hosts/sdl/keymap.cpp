// Key presses and typed text to PC console key codes, by the console's own table.
#include "hosts/sdl/keymap.h"

#include "core/keys.h"

// Scan code of a cursor key, 0 for any other key. The keypad's keys move the cursor
// when Num Lock is off, and Shift turns them back into digits, as on the PC.
static int cursor_scan(SDL_Keycode sym, uint16_t mod)
{
    switch (sym) {
    case SDLK_HOME: return SCAN_HOME;
    case SDLK_UP: return SCAN_UP;
    case SDLK_PAGEUP: return SCAN_PGUP;
    case SDLK_LEFT: return SCAN_LEFT;
    case SDLK_RIGHT: return SCAN_RIGHT;
    case SDLK_END: return SCAN_END;
    case SDLK_DOWN: return SCAN_DOWN;
    case SDLK_PAGEDOWN: return SCAN_PGDN;
    case SDLK_INSERT: return SCAN_INS;
    case SDLK_DELETE: return SCAN_DEL;
    default: break;
    }
    bool digits = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
    if (digits)
        return 0;
    switch (sym) {
    case SDLK_KP_7: return SCAN_HOME;
    case SDLK_KP_8: return SCAN_UP;
    case SDLK_KP_9: return SCAN_PGUP;
    case SDLK_KP_4: return SCAN_LEFT;
    case SDLK_KP_6: return SCAN_RIGHT;
    case SDLK_KP_1: return SCAN_END;
    case SDLK_KP_2: return SCAN_DOWN;
    case SDLK_KP_3: return SCAN_PGDN;
    case SDLK_KP_0: return SCAN_INS;
    case SDLK_KP_PERIOD: return SCAN_DEL;
    default: return 0;
    }
}

// Alt with a letter, a digit, - or =: the physical key's scan code, whatever the layout.
static int alt_scan(SDL_Scancode scan)
{
    static const uint8_t letters[26] = {
        30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // A .. M
        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // N .. Z
    };
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z)
        return letters[scan - SDL_SCANCODE_A];
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_0) // 1 .. 9, then 0
        return 120 + (scan - SDL_SCANCODE_1);
    if (scan == SDL_SCANCODE_MINUS)
        return 130;
    if (scan == SDL_SCANCODE_EQUALS)
        return 131;
    return 0;
}

// F1 .. F10 and the other keys the table names, apart from the cursor keys.
static NamedKey named_key(SDL_Keycode sym)
{
    if (sym >= SDLK_F1 && sym <= SDLK_F10)
        return NamedKey(NAMED_F1 + int(sym - SDLK_F1));
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return NAMED_ENTER;
    case SDLK_ESCAPE: return NAMED_ESC;
    case SDLK_BACKSPACE: return NAMED_BACKSPACE;
    case SDLK_TAB: return NAMED_TAB;
    default: return NAMED_NONE;
    }
}

KeyCodes key_press_codes(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod)
{
    bool alt = (mod & KMOD_ALT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;

    if (sym == SDLK_F11 || sym == SDLK_F12)
        return key_nothing(); // the window's own: full screen, saving
    int cursor = cursor_scan(sym, mod);
    if (cursor != 0)
        return cursor_key_codes(cursor, ctrl, alt);
    NamedKey named = named_key(sym);
    if (named != NAMED_NONE)
        return named_key_codes(named, shift, ctrl, alt);
    if (alt) {
        int s = ctrl ? 0 : alt_scan(scan);
        return s != 0 ? key_extended(s) : key_nothing();
    }
    if (ctrl)
        return sym >= SDLK_a && sym <= SDLK_z ? key_ordinary(1 + int(sym - SDLK_a))
                                              : key_nothing();
    return key_by_text();
}

KeyCodes typed_text_codes(const char* text)
{
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c >= 32 && c <= 126 && text[1] == '\0')
        return key_ordinary(c);
    return key_nothing();
}

OwnKey own_key(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE: return OWN_MODIFIER;
    case SDLK_F1: return OWN_F1;
    case SDLK_F2: return OWN_F2;
    case SDLK_F9: return OWN_F9;
    case SDLK_F11: return OWN_F11;
    case SDLK_F12: return OWN_F12;
    case SDLK_KP_PLUS: return OWN_KEYPAD_PLUS;
    case SDLK_KP_MINUS: return OWN_KEYPAD_MINUS;
    case SDLK_PAGEUP: return OWN_PAGE_UP;
    case SDLK_PAGEDOWN: return OWN_PAGE_DOWN;
    case SDLK_HOME: return OWN_HOME;
    case SDLK_END: return OWN_END;
    default: return OWN_NONE;
    }
}
