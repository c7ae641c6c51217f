// Fingers as the mouse's buttons: a tap the left where it came down, a hold the right and
// nothing more, a wandering finger its left at once, two fingers nothing, the clock's
// wrap; and with the mouse's decision, a hold taking the help up or down.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "shell/touch.h"

namespace {

// One event of a case: a finger's (d down, m move, u up) or the clock's (t), and the
// press it must give: '-' none, 'L' or 'R' at (px, py).
struct Step {
    char kind;
    int finger;
    int x, y;
    uint32_t ms;
    char press;
    int px = 0, py = 0; // where, for a press
};

enum { MOST_STEPS = 8 };

struct TouchCase {
    const char* name;
    Step steps[MOST_STEPS];
};

const uint32_t LATE = 0xffffff00u; // 256 ms before the clock wraps

const TouchCase cases[] = {
    {"tap", {{'d', 1, 100, 100, 1000, '-'}, {'u', 1, 101, 100, 1120, 'L', 100, 100}}},
    {"tap that trembled",
     {{'d', 1, 100, 100, 0, '-'}, {'m', 1, 103, 97, 40, '-'}, {'m', 1, 98, 102, 80, '-'},
      {'u', 1, 104, 104, 300, 'L', 100, 100}}},
    {"tap lifted just before the hold",
     {{'d', 1, 50, 60, 0, '-'}, {'u', 1, 50, 60, TOUCH_HOLD_MS - 1, 'L', 50, 60}}},
    {"hold, told by the timer",
     {{'d', 1, 200, 150, 0, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS, 'R', 200, 150},
      {'m', 1, 300, 150, 700, '-'}, {'u', 1, 300, 150, 900, '-'}, {'t', 0, 0, 0, 1000, '-'}}},
    {"timer early, then on time",
     {{'d', 1, 200, 150, 0, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS - 1, '-'},
      {'t', 0, 0, 0, TOUCH_HOLD_MS, 'R', 200, 150}, {'u', 1, 200, 150, 600, '-'}}},
    {"hold whose timer was not told, at the lifting",
     {{'d', 1, 200, 150, 0, '-'}, {'u', 1, 201, 151, TOUCH_HOLD_MS, 'R', 200, 150}}},
    {"hold whose timer was not told, at the next move",
     {{'d', 1, 200, 150, 0, '-'}, {'m', 1, 202, 150, 600, 'R', 200, 150},
      {'u', 1, 202, 150, 800, '-'}}},
    {"hold within the slop",
     {{'d', 1, 200, 150, 0, '-'}, {'m', 1, 200 + TOUCH_SLOP, 150, 100, '-'},
      {'m', 1, 200, 150 - TOUCH_SLOP, 200, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS, 'R', 200, 150}}},
    {"hold that moved",
     {{'d', 1, 200, 150, 0, '-'}, {'m', 1, 206, 156, 200, 'L', 200, 150},
      {'t', 0, 0, 0, TOUCH_HOLD_MS, '-'}, {'u', 1, 260, 150, 900, '-'}}},
    {"hold that moved far and came back",
     {{'d', 1, 200, 150, 0, '-'}, {'m', 1, 200 + TOUCH_SLOP + 1, 150, 100, 'L', 200, 150},
      {'m', 1, 200, 150, 150, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS, '-'}, {'u', 1, 200, 150, 900, '-'}}},
    {"two fingers tapped",
     {{'d', 1, 100, 100, 0, '-'}, {'d', 2, 180, 100, 50, '-'}, {'u', 2, 180, 100, 120, '-'},
      {'u', 1, 100, 100, 150, '-'}}},
    {"two fingers held, then a tap",
     {{'d', 1, 100, 100, 0, '-'}, {'d', 2, 180, 100, 50, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS, '-'},
      {'u', 1, 100, 100, 900, '-'}, {'u', 2, 180, 100, 950, '-'},
      {'d', 3, 40, 40, 2000, '-'}, {'u', 3, 40, 40, 2100, 'L', 40, 40}}},
    {"a tap beside a finger held",
     {{'d', 1, 100, 100, 0, '-'}, {'t', 0, 0, 0, TOUCH_HOLD_MS, 'R', 100, 100},
      {'d', 2, 300, 200, 700, '-'}, {'u', 2, 300, 200, 800, 'L', 300, 200},
      {'u', 1, 100, 100, 900, '-'}}},
    {"a finger never seen coming down",
     {{'m', 4, 10, 10, 0, '-'}, {'u', 4, 10, 10, 50, '-'}, {'t', 0, 0, 0, 5000, '-'}}},
    {"the same finger down again: its lifting was lost",
     {{'d', 1, 100, 100, 0, '-'}, {'d', 1, 120, 130, 5000, '-'},
      {'u', 1, 120, 130, 5100, 'L', 120, 130}}},
    {"tap across the clock's wrap",
     {{'d', 1, 70, 80, LATE, '-'}, {'u', 1, 70, 80, LATE + 300, 'L', 70, 80}}},
    {"hold across the clock's wrap",
     {{'d', 1, 70, 80, LATE, '-'}, {'t', 0, 0, 0, LATE + 100, '-'},
      {'t', 0, 0, 0, LATE + TOUCH_HOLD_MS, 'R', 70, 80}}},
};

TouchPress apply(Touch& touch, const Step& s)
{
    if (s.kind == 't')
        return touch_time(touch, s.ms);
    const FingerPhase phase = s.kind == 'd' ? FINGER_DOWN : s.kind == 'm' ? FINGER_MOVE : FINGER_UP;
    return touch_finger(touch, {phase, 7, s.finger, s.x, s.y, s.ms});
}

TEST(Touch, TapsHoldsAndFingersByTheTable)
{
    for (const TouchCase& c : cases) {
        Touch touch{};
        for (int i = 0; i < MOST_STEPS && c.steps[i].kind != 0; i++) {
            const Step& s = c.steps[i];
            const TouchPress p = apply(touch, s);
            ASSERT_EQ(p.pressed, s.press != '-') << c.name << ", step " << i;
            if (!p.pressed)
                continue;
            EXPECT_EQ(p.button, s.press == 'L' ? MOUSE_LEFT : MOUSE_RIGHT) << c.name << ", step " << i;
            EXPECT_EQ(p.x, s.px) << c.name << ", step " << i;
            EXPECT_EQ(p.y, s.py) << c.name << ", step " << i;
        }
    }
}

// The same finger number on another screen is another finger.
TEST(Touch, FingersAreToldApartByTheirDevice)
{
    Touch touch{};
    EXPECT_FALSE(touch_finger(touch, {FINGER_DOWN, 1, 0, 100, 100, 0}).pressed);
    EXPECT_FALSE(touch_finger(touch, {FINGER_DOWN, 2, 0, 300, 100, 30}).pressed);
    EXPECT_FALSE(touch_finger(touch, {FINGER_UP, 2, 0, 300, 100, 90}).pressed);
    EXPECT_FALSE(touch_finger(touch, {FINGER_UP, 1, 0, 100, 100, 120}).pressed);
    EXPECT_FALSE(touch_time(touch, TOUCH_HOLD_MS).pressed);
}

// A map with one line, as the menu's "Enter" line is drawn.
ClickMap menu_map()
{
    ClickMap map;
    map.box[0] = {380, 20, 600, 33, {KEY_ENTER, 0}, 1, TX_MENU_ENTER};
    map.count = 1;
    return map;
}

// What the window does with a touch's press: the mouse's decision (shell/mouse.h).
MouseAction pressed(const TouchPress& p, const HelpView& help)
{
    EXPECT_TRUE(p.pressed);
    return mouse_press(p.button, p.x, p.y, menu_map(), help);
}

// A hold on the menu's line takes the help up and gives the program nothing; lifting
// the finger over the help presses nothing there. A hold during the help takes it down,
// whatever row is under the finger, and gives no key; a tap there is the row's key.
TEST(Touch, AHoldTakesTheHelpUpAndDownAndATapIsStillTheLine)
{
    const HelpView down = {false, LANG_PL, HELP_SAVE_F12};
    const HelpView up = {true, LANG_PL, HELP_SAVE_F12};
    Touch touch{};
    touch_finger(touch, {FINGER_DOWN, 1, 1, 390, 25, 0});
    MouseAction a = pressed(touch_time(touch, TOUCH_HOLD_MS), down);
    EXPECT_EQ(a.action, ACTION_HELP);
    EXPECT_EQ(a.keys.n, 0);
    EXPECT_FALSE(touch_finger(touch, {FINGER_UP, 1, 1, 390, 25, 800}).pressed);

    // Over the help's box, on a point a left press would take as a row's or the box's.
    touch_finger(touch, {FINGER_DOWN, 1, 2, HELP_LEFT + 40, HELP_TOP + 60, 2000});
    a = pressed(touch_time(touch, 2000 + TOUCH_HOLD_MS), up);
    EXPECT_EQ(a.action, ACTION_HELP);
    EXPECT_EQ(a.keys.n, 0);
    EXPECT_FALSE(touch_finger(touch, {FINGER_UP, 1, 2, HELP_LEFT + 40, HELP_TOP + 60, 2900}).pressed);

    // With the help down again, a tap on the line is its key.
    touch_finger(touch, {FINGER_DOWN, 1, 3, 390, 25, 4000});
    a = pressed(touch_finger(touch, {FINGER_UP, 1, 3, 391, 26, 4100}), down);
    EXPECT_EQ(a.action, ACTION_NONE);
    ASSERT_EQ(a.keys.n, 1);
    EXPECT_EQ(a.keys.c[0], KEY_ENTER);
}

} // namespace
