// Win32 key presses and typed characters become the console's key codes, each key once.
#include "hosts/win32/keymap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

// Separate bits, so a row can hold several at once: CTRL | ALT is 6, and the loop's & picks each
// one out again as zero or nonzero.
enum { NONE = 0, SHIFT = 1, CTRL = 2, ALT = 4 };

// An empty codes list has two meanings, told apart by text: true leaves the key to its character,
// false means the press gives nothing at all.
struct Press {
    const char* name;
    unsigned vk, scan;
    int mods;
    // In order of delivery; keys without a character give 0 first and then a second code, as Up
    // gives {0, 72}.
    std::vector<int> codes;
    bool text; // the key's character is left to the WM_CHAR that follows
};

// Copies the first k.n entries only, so one vector comparison checks count, order and values, and
// a count of 0 becomes an empty vector.
std::vector<int> codes_of(const KeyCodes& k)
{
    return std::vector<int>(k.c, k.c + k.n);
}

// vk and scan are given separately because the second code can follow either. In the Alt+digit
// rows it is the scan code plus 118 (2 gives 120, 11 gives 129); for function keys it is the scan
// code plus 25 with Shift (59 gives 84), 35 with Ctrl (68 gives 103) and 45 with Alt (64 gives
// 109).
const Press presses[] = {
    {"a", 'A', 30, NONE, {}, true},
    {"Shift+a", 'A', 30, SHIFT, {}, true},
    {"Space", VK_SPACE, 57, NONE, {}, true},
    {"keypad 4, Num Lock on", VK_NUMPAD4, 75, NONE, {}, true},
    {"Enter", VK_RETURN, 28, NONE, {13}, false},
    {"Esc", VK_ESCAPE, 1, NONE, {27}, false},
    {"Backspace", VK_BACK, 14, NONE, {8}, false},
    {"Ctrl+Backspace", VK_BACK, 14, CTRL, {127}, false},
    {"Tab", VK_TAB, 15, NONE, {9}, false},
    {"Shift+Tab", VK_TAB, 15, SHIFT, {0, 15}, false},
    {"Ctrl+A", 'A', 30, CTRL, {1}, false},
    {"Ctrl+Z", 'Z', 44, CTRL, {26}, false},
    // Ctrl+letter follows the layout's letter, Alt+letter the physical key.
    {"Ctrl+A on AZERTY", 'A', 16, CTRL, {1}, false},
    {"Alt+A on AZERTY", 'A', 16, ALT, {0, 16}, false},
    {"Alt+D", 'D', 32, ALT, {0, 32}, false},
    {"Alt+M", 'M', 50, ALT, {0, 50}, false},
    {"Alt+1", '1', 2, ALT, {0, 120}, false},
    {"Alt+0", '0', 11, ALT, {0, 129}, false},
    {"Alt+-", VK_OEM_MINUS, 12, ALT, {0, 130}, false},
    {"Alt+=", VK_OEM_PLUS, 13, ALT, {0, 131}, false},
    {"Alt+[ has no code", VK_OEM_4, 26, ALT, {}, false},
    // AltGr is Ctrl and Alt together: the layout's character comes as WM_CHAR.
    {"AltGr+Q", 'Q', 16, CTRL | ALT, {}, true},
    {"Ctrl+Space has no code", VK_SPACE, 57, CTRL, {}, false},
    {"Up", VK_UP, 72, NONE, {0, 72}, false},
    {"keypad 8, Num Lock off", VK_UP, 72, NONE, {0, 72}, false},
    {"Home", VK_HOME, 71, NONE, {0, 71}, false},
    {"PgDn", VK_NEXT, 81, NONE, {0, 81}, false},
    {"Ins", VK_INSERT, 82, NONE, {0, 82}, false},
    {"Del", VK_DELETE, 83, NONE, {0, 83}, false},
    {"Ctrl+Left", VK_LEFT, 75, CTRL, {0, 115}, false},
    {"Ctrl+Right", VK_RIGHT, 77, CTRL, {0, 116}, false},
    {"Ctrl+End", VK_END, 79, CTRL, {0, 117}, false},
    {"Ctrl+PgDn", VK_NEXT, 81, CTRL, {0, 118}, false},
    {"Ctrl+Home", VK_HOME, 71, CTRL, {0, 119}, false},
    {"Ctrl+PgUp", VK_PRIOR, 73, CTRL, {0, 132}, false},
    {"Ctrl+Up has no code", VK_UP, 72, CTRL, {}, false},
    {"Alt+Up has no code", VK_UP, 72, ALT, {}, false},
    {"F1", VK_F1, 59, NONE, {0, 59}, false},
    {"F10", VK_F10, 68, NONE, {0, 68}, false},
    {"Shift+F1", VK_F1, 59, SHIFT, {0, 84}, false},
    {"Ctrl+F10", VK_F10, 68, CTRL, {0, 103}, false},
    {"Alt+F6", VK_F6, 64, ALT, {0, 109}, false},
    {"F11 is the window's", VK_F11, 87, NONE, {}, false},
    {"F12 is the window's", VK_F12, 88, NONE, {}, false},
    {"Shift+F12 has no code", VK_F12, 88, SHIFT, {}, false},
    {"Alt+Enter has no code", VK_RETURN, 28, ALT, {}, false},
    {"Alt+Esc has no code", VK_ESCAPE, 1, ALT, {}, false},
    {"Shift alone", VK_SHIFT, 42, SHIFT, {}, true},
};

TEST(Win32Keymap, PressesGiveTheConsoleCodes)
{
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the name tells
    // which row failed.
    for (const Press& p : presses) {
        KeyCodes k = key_down_codes(p.vk, p.scan, p.mods & SHIFT, p.mods & CTRL, p.mods & ALT);
        EXPECT_EQ(codes_of(k), p.codes) << p.name;
        EXPECT_EQ(k.text, p.text) << p.name;
    }
}

// The accepted range is 32 to 126, tried at both ends. Enter, Esc and Backspace already give 13,
// 27 and 8 on the press, so their characters must give nothing or the key would count twice.
TEST(Win32Keymap, OnlyPrintableAsciiIsTyped)
{
    const struct {
        // Wider than a byte on purpose: 0xd83d cut to its low byte would be 0x3d, a printable '='.
        unsigned ch;
        std::vector<int> codes;
    } chars[] = {
        {' ', {32}}, {'a', {97}}, {'W', {87}}, {'~', {126}}, {'+', {43}},
        {'\r', {}}, {27, {}}, {8, {}}, {127, {}}, {0x105, {}}, // a with ogonek
        {0xd83d, {}}, // half of a pair beyond the first plane
    };
    for (const auto& c : chars)
        EXPECT_EQ(codes_of(typed_char_codes(c.ch)), c.codes) << c.ch;
}

} // namespace
