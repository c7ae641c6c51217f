// Key presses and typed text become the console's key codes, each key counted once.
#include "hosts/sdl/keymap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the two halves of keyboard input: key_press_codes for a key press with its modifiers, and
// typed_text_codes for the text that may follow it. A character has to come from just one of them,
// so the rows that leave a key to its text expect no codes from the press. Both tests walk a
// table, turn the returned KeyCodes into a vector with codes_of and name the failing row in the
// message.
struct Press {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scan;
    uint16_t mod;
    // One code for a plain key, 0 and a second code for an extended one. Empty with text false
    // means that the press gives nothing at all, as for F11 or Ctrl+Alt+D.
    std::vector<int> codes;
    bool text; // the key's character is left to the text event
};

std::vector<int> codes_of(const KeyCodes& k)
{
    // Copies just the first n entries of c, so whatever lies beyond n is not compared; n of 0
    // gives an empty vector.
    return std::vector<int>(k.c, k.c + k.n);
}

// Ctrl with a letter gives its place in the alphabet, from 1 for A to 26 for Z. Function keys
// count up from a base that depends on the modifier: F1 is 59 and F10 is 59 + 9 = 68, while
// Shift+F1 starts again at 84. Keypad 8 is the Up arrow with Num Lock off, and also with Num Lock
// and Shift together. Left and right modifier keys count alike.
const Press presses[] = {
    {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {}, true},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, {}, true},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, {}, true},
    {"keypad 4, Num Lock on", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM, {}, true},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {13}, false},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, {13}, false},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}, false},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}, false},
    {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, {127}, false},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {9}, false},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT, {0, 15}, false},
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, {1}, false},
    {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, {26}, false},
    // Ctrl+letter follows the layout's letter, Alt+letter the physical key.
    {"Ctrl+A on AZERTY", SDLK_a, SDL_SCANCODE_Q, KMOD_LCTRL, {1}, false},
    {"Alt+A on AZERTY", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, {0, 16}, false},
    {"Alt+D", SDLK_d, SDL_SCANCODE_D, KMOD_LALT, {0, 32}, false},
    {"Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, {0, 16}, false},
    {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, {0, 50}, false},
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, {0, 120}, false},
    {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, {0, 129}, false},
    {"Alt+=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, {0, 131}, false},
    {"Alt+[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LALT, {}, false},
    {"Ctrl+Alt+D", SDLK_d, SDL_SCANCODE_D, KMOD_LALT | KMOD_LCTRL, {}, false},
    {"Ctrl+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, {}, false},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, {0, 72}, false},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, {0, 75}, false},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, {0, 77}, false},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}, false},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}, false},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}, false},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}, false},
    {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}, false},
    {"keypad 8, Num Lock on, Shift", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT,
     {0, 72}, false},
    {"keypad 5, Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, {}, true},
    {"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LCTRL, {0, 116}, false},
    {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RCTRL, {0, 115}, false},
    {"Ctrl+Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, {0, 119}, false},
    {"Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, {0, 132}, false},
    {"Ctrl+Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, {}, false},
    {"Alt+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT, {}, false},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {0, 59}, false},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, {0, 68}, false},
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, {0, 84}, false},
    {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, {0, 103}, false},
    {"Alt+F6", SDLK_F6, SDL_SCANCODE_F6, KMOD_LALT, {0, 109}, false},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, {}, false},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, {}, false},
    {"Shift+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LSHIFT, {}, false},
};

TEST(KeyPress, GivesConsoleCodes)
{
    for (const Press& p : presses) {
        KeyCodes k = key_press_codes(p.sym, p.scan, p.mod);
        EXPECT_EQ(codes_of(k), p.codes) << p.name;
        // Checked apart from the codes because an empty list is ambiguous: "a" and Alt+[ both give
        // no codes, but only "a" may still deliver its character through the text event. A true
        // flag on Alt+D would let one press count twice, as 0, 32 and then 'd'.
        EXPECT_EQ(k.text, p.text) << p.name;
    }
}

struct Typed {
    const char* text;
    std::vector<int> codes;
};

// The accepted characters run from 32, the space, to 126, the tilde; 127 is already outside. A
// letter with a diacritic arrives as two UTF-8 bytes and must give nothing, rather than two stray
// codes.
const Typed typed[] = {
    {"d", {'d'}},
    {"M", {'M'}},
    {" ", {32}},
    {"~", {126}},
    {"5", {'5'}},
    {"\xc4\x85", {}}, // a Polish letter with a diacritic
    {"\xc3\xb3", {}},
    {"\x7f", {}},
    {"ab", {}}, // no key types two characters
    {"", {}},
};

TEST(TypedText, GivesPrintableAsciiOnly)
{
    // The empty string is a row too: it must give no codes, not a code of 0, which would read as
    // the first half of an extended key.
    for (const Typed& t : typed)
        EXPECT_EQ(codes_of(typed_text_codes(t.text)), t.codes) << t.text;
}

} // namespace
