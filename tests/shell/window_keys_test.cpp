// The window's own keys, decided alike on every desktop: full screen, saving, the pace,
// the help, the language and the live keys.
#include <gtest/gtest.h>

#include <ostream>

#include "core/keys.h"
#include "shell/pace.h"
#include "shell/title.h"
#include "shell/window_keys.h"
#include "tests/support/case_name.h"

namespace {

// One press and the action it must give. ctrl_or_alt is a single flag, so the decision cannot
// depend on which of the two is held.
struct KeyCase {
    OwnKey key;
    bool repeat, ctrl_or_alt;
    WindowAction action;
};

// The key, as its case's name: "F11 held", "PageUp CtrlOrAlt".
void PrintTo(const KeyCase& c, std::ostream* out)
{
    // Indexed by the OwnKey value itself, so the names must stand in the enum's order; a key added
    // there needs its name at the same place here.
    static const char* const names[] = {"Other", "Modifier", "F1", "F2", "F11", "F12",
                                        "KeypadPlus", "KeypadMinus", "PageUp", "PageDown",
                                        "Home", "End", "F9"};
    *out << names[c.key] << (c.repeat ? " held" : "") << (c.ctrl_or_alt ? " CtrlOrAlt" : "");
}

class OwnKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(OwnKeys, DecidedWhateverTheDesktop)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(window_key_action(c.key, c.repeat, c.ctrl_or_alt), c.action);
}

// A held F1, F2, F11 or F12 gives ACTION_KEEP, so one long press does not switch back and forth or
// save again, while a held keypad plus or PageUp acts at each repeat. Ctrl or Alt turns the tested
// keys into ACTION_NONE except F11 and F12, which stay the window's.
INSTANTIATE_TEST_SUITE_P(
    WindowKeys, OwnKeys,
    testing::Values(KeyCase{OWN_F11, false, false, ACTION_FULL_SCREEN},
                    KeyCase{OWN_F11, false, true, ACTION_FULL_SCREEN},
                    KeyCase{OWN_F11, true, false, ACTION_KEEP},
                    KeyCase{OWN_F12, false, true, ACTION_SAVE},
                    KeyCase{OWN_F12, true, false, ACTION_KEEP},
                    KeyCase{OWN_KEYPAD_PLUS, false, false, ACTION_FASTER},
                    KeyCase{OWN_KEYPAD_PLUS, true, false, ACTION_FASTER},
                    KeyCase{OWN_KEYPAD_MINUS, false, false, ACTION_SLOWER},
                    KeyCase{OWN_KEYPAD_MINUS, false, true, ACTION_NONE},
                    KeyCase{OWN_F1, false, false, ACTION_HELP},
                    KeyCase{OWN_F1, true, false, ACTION_KEEP},
                    KeyCase{OWN_F1, false, true, ACTION_NONE}, // Ctrl+F1, Alt+F1 = 0 104 "h"
                    KeyCase{OWN_F2, false, false, ACTION_LANGUAGE},
                    KeyCase{OWN_F2, true, false, ACTION_KEEP},
                    KeyCase{OWN_F2, false, true, ACTION_NONE},
                    KeyCase{OWN_PAGE_UP, false, false, ACTION_T_UP},
                    KeyCase{OWN_PAGE_UP, true, false, ACTION_T_UP}, // held: T goes on
                    KeyCase{OWN_PAGE_DOWN, false, false, ACTION_T_DOWN},
                    KeyCase{OWN_HOME, false, false, ACTION_H_UP},
                    KeyCase{OWN_END, false, false, ACTION_H_DOWN},
                    KeyCase{OWN_PAGE_UP, false, true, ACTION_NONE}, // Ctrl+PgUp 0 132
                    KeyCase{OWN_END, false, true, ACTION_NONE},
                    KeyCase{OWN_NONE, false, false, ACTION_NONE}),
    CaseName());

// The page is handed the console's codes: PgUp PgDn Home End are its live keys, their
// Ctrl forms the program's.
TEST(WindowKeys, ThePagesLiveKeysByTheirCodes)
{
    const struct {
        uint8_t scan;
        WindowAction action;
    } cases[] = {{SCAN_PGUP, ACTION_T_UP}, {SCAN_PGDN, ACTION_T_DOWN}, {SCAN_HOME, ACTION_H_UP},
                 {SCAN_END, ACTION_H_DOWN}, {132, ACTION_NONE}, {SCAN_UP, ACTION_NONE}};
    for (const auto& c : cases) {
        // An extended key comes as two codes, 0 and then its scan code.
        const uint8_t codes[2] = {0, c.scan};
        // The cast makes a failure print the scan code as a number; a uint8_t would print as a
        // character.
        EXPECT_EQ(window_codes_action(codes, 2), c.action) << int(c.scan);
    }
}

// While the help is up every key but a modifier alone or a repeat takes it down.
TEST(WindowKeys, AnyKeyTakesTheHelpDown)
{
    // The key's own action is not done as well: F11 gives ACTION_HELP here, not
    // ACTION_FULL_SCREEN.
    for (OwnKey k : {OWN_NONE, OWN_F1, OWN_F2, OWN_F11, OWN_F12, OWN_KEYPAD_PLUS})
        EXPECT_EQ(help_key_action(k, false), ACTION_HELP) << k;
    // If repeats counted, holding the key that brought the help up would take it down again.
    EXPECT_EQ(help_key_action(OWN_NONE, true), ACTION_KEEP);
    EXPECT_EQ(help_key_action(OWN_MODIFIER, false), ACTION_KEEP);
    EXPECT_EQ(other_language(LANG_PL), LANG_EN);
    EXPECT_EQ(other_language(LANG_EN), LANG_PL);
}

TEST(WindowKeys, PlusAndMinusTypedAnywhereAreThePace)
{
    EXPECT_EQ(window_char_action('+'), ACTION_FASTER);
    EXPECT_EQ(window_char_action('-'), ACTION_SLOWER);
    // 43 is '+', so 43 + 256 = 299 has the same low byte: cutting the character to eight bits
    // would wrongly make it ACTION_FASTER.
    for (unsigned ch : {unsigned('='), unsigned('_'), unsigned('x'), 0u, 43u + 256u})
        EXPECT_EQ(window_char_action(ch), ACTION_NONE) << ch;
}

TEST(WindowKeys, ANewPaceIsTheTitlesNews)
{
    Pacer p;
    Title t;
    // Noted at 0 and read at 1, so it is the pace change, not time passing, that must take the
    // note out of the title.
    title_note(&t, "zapisano: x", 0);
    window_change_pace(ACTION_SLOWER, &p, &t);
    EXPECT_EQ(p.pace, 1000);
    char title[256];
    title_text(&t, p.pace, LANG_PL, 1, title, sizeof title);
    EXPECT_STREQ(title, "Model Isinga - 1000 krokow/s - F1 pomoc, F2 English");
    // Back up the one step taken above: from 1000 the next faster pace is no limit.
    window_change_pace(ACTION_FASTER, &p, &t);
    EXPECT_EQ(p.pace, PACE_UNLIMITED);
}

} // namespace
