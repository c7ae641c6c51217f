// The window's own keys (see window_keys.h).
#include "shell/window_keys.h"

#include "core/keys.h"
#include "shell/pace.h"
#include "shell/title.h"

// Turns a key, a typed character or a pair of console codes into a WindowAction, keeping no state
// of its own. ACTION_NONE leaves the key to the program, while ACTION_KEEP claims it without doing
// anything, which is how held keys are kept from toggling something again and again. The pace
// change works on the pacer and title its caller passes.
WindowAction window_key_action(OwnKey key, bool repeat, bool ctrl_or_alt)
{
    switch (key) {
    // Ctrl or Alt is tested before the repeat, so a held Ctrl+F1 stays the program's.
    case OWN_F1: return ctrl_or_alt ? ACTION_NONE : repeat ? ACTION_KEEP : ACTION_HELP;
    case OWN_F2: return ctrl_or_alt ? ACTION_NONE : repeat ? ACTION_KEEP : ACTION_LANGUAGE;
    case OWN_F11: return repeat ? ACTION_KEEP : ACTION_FULL_SCREEN;
    case OWN_F12: return repeat ? ACTION_KEEP : ACTION_SAVE;
    case OWN_KEYPAD_PLUS: return ctrl_or_alt ? ACTION_NONE : ACTION_FASTER;
    case OWN_KEYPAD_MINUS: return ctrl_or_alt ? ACTION_NONE : ACTION_SLOWER;
    // No repeat test: holding the key asks for another step each time.
    case OWN_PAGE_UP: return ctrl_or_alt ? ACTION_NONE : ACTION_T_UP;
    case OWN_PAGE_DOWN: return ctrl_or_alt ? ACTION_NONE : ACTION_T_DOWN;
    case OWN_HOME: return ctrl_or_alt ? ACTION_NONE : ACTION_H_UP;
    case OWN_END: return ctrl_or_alt ? ACTION_NONE : ACTION_H_DOWN;
    case OWN_F9: return ctrl_or_alt ? ACTION_NONE : repeat ? ACTION_KEEP : ACTION_RECORD;
    default: return ACTION_NONE;
    }
}

WindowAction help_key_action(OwnKey key, bool repeat)
{
    return repeat || key == OWN_MODIFIER ? ACTION_KEEP : ACTION_HELP;
}

WindowAction window_char_action(unsigned ch)
{
    return ch == '+' ? ACTION_FASTER : ch == '-' ? ACTION_SLOWER : ACTION_NONE;
}

WindowAction window_codes_action(const uint8_t* codes, int n)
{
    if (n == 1)
        return window_char_action(codes[0]);
    // The leading 0 marks an extended key; the second code alone would be an ordinary character.
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_F1)
        return ACTION_HELP;
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_F1 + 1)
        return ACTION_LANGUAGE;
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_PGUP)
        return ACTION_T_UP;
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_PGDN)
        return ACTION_T_DOWN;
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_HOME)
        return ACTION_H_UP;
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_END)
        return ACTION_H_DOWN;
    // F1 to F10 have consecutive scan codes, so F9 is 59 + 8 = 67.
    if (n == 2 && codes[0] == 0 && codes[1] == SCAN_F1 + 8)
        return ACTION_RECORD;
    return ACTION_NONE;
}

void window_change_pace(WindowAction action, Pacer* pacer, Title* title)
{
    // Anything but ACTION_FASTER slows the pace, so callers pass only the two pace actions.
    int pace = action == ACTION_FASTER ? pace_faster(pacer->pace) : pace_slower(pacer->pace);
    pace_set(pacer, pace);
    title_drop_note(title);
}

Lang other_language(Lang lang)
{
    return lang == LANG_PL ? LANG_EN : LANG_PL;
}
