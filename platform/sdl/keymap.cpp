// Key presses and typed text to PC console key codes, by the console's own table.
#include "platform/sdl/keymap.h"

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

// The key's character comes with the text event that follows the press.
static KeyCodes by_text()
{
    return {0, {0, 0}, true};
}

// Scan code of a cursor key, 0 for any other key. The keypad's keys move the cursor
// when Num Lock is off, and Shift turns them back into digits, as on the PC.
static int cursor_scan(SDL_Keycode sym, uint16_t mod)
{
    switch (sym) {
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: break;
    }
    bool digits = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
    if (digits)
        return 0;
    switch (sym) {
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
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

KeyCodes key_press_codes(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod)
{
    bool alt = (mod & KMOD_ALT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;

    int cursor = cursor_scan(sym, mod);
    if (cursor != 0) {
        if (alt)
            return nothing();
        return ctrl ? ctrl_cursor(cursor) : extended(cursor);
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        int i = int(sym - SDLK_F1);
        return extended(alt ? 104 + i : ctrl ? 94 + i : shift ? 84 + i : 59 + i);
    }
    switch (sym) {
    case SDLK_F11: return nothing();
    case SDLK_F12: return alt || ctrl || shift ? nothing() : extended(134);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt || ctrl ? nothing() : ordinary(13);
    case SDLK_ESCAPE: return alt ? nothing() : ordinary(27);
    case SDLK_BACKSPACE: return alt ? nothing() : ordinary(ctrl ? 127 : 8);
    case SDLK_TAB: return alt || ctrl ? nothing() : shift ? extended(15) : ordinary(9);
    default: break;
    }
    if (alt) {
        int s = ctrl ? 0 : alt_scan(scan);
        return s != 0 ? extended(s) : nothing();
    }
    if (ctrl)
        return sym >= SDLK_a && sym <= SDLK_z ? ordinary(1 + int(sym - SDLK_a)) : nothing();
    return by_text();
}

KeyCodes typed_text_codes(const char* text)
{
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c >= 32 && c <= 126 && text[1] == '\0')
        return ordinary(c);
    return nothing();
}
