// The mouse's decisions: the right button the help, a click on a help row its key in
// either language, the help's click never reaching the screen behind it, the wheel.
#include <gtest/gtest.h>

#include <cstring>

#include "core/keys.h"
#include "shell/mouse.h"

namespace {

enum { MOST = 40 };

// The screen point of character `column` of the help's row showing `id`.
bool row_point(TextId id, int column, HelpSave save, int* x, int* y)
{
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    const int n = help_rows(save, ids, xs, ys, MOST);
    for (int i = 0; i < n; i++)
        if (ids[i] == id) {
            *x = xs[i] + 8 * column + 3;
            *y = ys[i] + 4;
            return true;
        }
    return false;
}

// A map with one line, as the menu's "Enter" line is drawn.
ClickMap menu_map()
{
    ClickMap map;
    map.box[0] = {380, 20, 600, 33, {KEY_ENTER, 0}, 1, TX_MENU_ENTER};
    map.count = 1;
    return map;
}

struct RowCase {
    TextId row;
    int column;
    WindowAction action;
    int n;
    uint8_t code0, code1;
};

const RowCase row_cases[] = {
    {TX_HELP_ENTER, 20, ACTION_HELP, 1, KEY_ENTER, 0},
    {TX_HELP_RUN_ESC, 3, ACTION_HELP, 1, KEY_ESC, 0},
    {TX_HELP_SPACE, 30, ACTION_HELP, 1, KEY_SPACE, 0},
    {TX_HELP_M, 2, ACTION_HELP, 1, 'm', 0},
    {TX_HELP_W, 2, ACTION_HELP, 1, 'w', 0},
    {TX_HELP_BACKSPACE, 5, ACTION_HELP, 1, KEY_BACKSPACE, 0},
    {TX_HELP_ESC, 15, ACTION_HELP, 1, KEY_ESC, 0},
    // the letters by their columns, the column before each its own
    {TX_HELP_LETTERS, 2, ACTION_HELP, 1, 'x', 0},
    {TX_HELP_LETTERS, 3, ACTION_HELP, 1, 'y', 0},
    {TX_HELP_LETTERS, 4, ACTION_HELP, 1, 'y', 0},
    {TX_HELP_LETTERS, 9, ACTION_HELP, 1, 't', 0},
    {TX_HELP_LETTERS, 10, ACTION_HELP, 1, 't', 0},
    {TX_HELP_LETTERS, 16, ACTION_HELP, 1, 'm', 0},
    {TX_HELP_LETTERS, 25, ACTION_HELP, 0, 0, 0},
    {TX_HELP_ARROWS, 5, ACTION_HELP, 0, 0, 0},
    {TX_HELP_CONFIRM, 3, ACTION_HELP, 1, KEY_ENTER, 0},
    {TX_HELP_EDITOR_ESC, 3, ACTION_HELP, 1, KEY_ESC, 0},
    {TX_HELP_PACE, 2, ACTION_FASTER, 0, 0, 0},
    {TX_HELP_PACE, 4, ACTION_SLOWER, 0, 0, 0},
    {TX_HELP_PACE, 14, ACTION_FASTER, 0, 0, 0},
    {TX_HELP_PACE, 38, ACTION_SLOWER, 0, 0, 0},
    {TX_HELP_LIVE_T, 2, ACTION_T_UP, 0, 0, 0},
    {TX_HELP_LIVE_T, 7, ACTION_T_DOWN, 0, 0, 0},
    {TX_HELP_LIVE_T, 14, ACTION_T_UP, 0, 0, 0},
    {TX_HELP_LIVE_T, 40, ACTION_T_DOWN, 0, 0, 0},
    {TX_HELP_LIVE_H, 3, ACTION_H_UP, 0, 0, 0},
    {TX_HELP_LIVE_H, 8, ACTION_H_DOWN, 0, 0, 0},
    {TX_HELP_F11, 3, ACTION_FULL_SCREEN, 0, 0, 0},
    {TX_HELP_F12, 20, ACTION_SAVE, 0, 0, 0},
    {TX_HELP_F1, 3, ACTION_HELP, 0, 0, 0},
    {TX_HELP_F2, 3, ACTION_LANGUAGE, 0, 0, 0},
    {TX_HELP_TITLE, 3, ACTION_HELP, 0, 0, 0},
    {TX_HELP_CLOSE, 3, ACTION_HELP, 0, 0, 0},
};

TEST(Mouse, AClickOnAHelpRowIsItsKeyInEitherLanguage)
{
    for (int l = 0; l < LANG_COUNT; l++)
        for (const RowCase& c : row_cases) {
            int x, y;
            ASSERT_TRUE(row_point(c.row, c.column, HELP_SAVE_F12, &x, &y));
            const MouseAction a =
                mouse_press(MOUSE_LEFT, x, y, menu_map(), {true, Lang(l), HELP_SAVE_F12});
            const char* text = text_in(c.row, Lang(l));
            EXPECT_EQ(a.action, c.action) << text << " column " << c.column;
            ASSERT_EQ(a.keys.n, c.n) << text << " column " << c.column;
            if (c.n > 0) {
                EXPECT_EQ(a.keys.c[0], c.code0) << text << " column " << c.column;
            }
        }
}

// A row reaches from its first pixel row (two above its glyphs, rows 12 apart) to its
// last: a click there is the row's as one on its middle is.
TEST(Mouse, EachHelpRowReachesFromItsFirstPixelRowToItsLast)
{
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    const int n = help_rows(HELP_SAVE_F12, ids, xs, ys, MOST);
    const HelpView help = {true, LANG_PL, HELP_SAVE_F12};
    int told = 0; // rows whose key a click off them would not give
    for (int i = 0; i < n; i++) {
        const int x = xs[i] + 8 * 3 + 3;
        const MouseAction middle = mouse_press(MOUSE_LEFT, x, ys[i] + 4, menu_map(), help);
        for (int y : {ys[i] - 2, ys[i] + 9}) {
            const MouseAction a = mouse_press(MOUSE_LEFT, x, y, menu_map(), help);
            EXPECT_EQ(a.action, middle.action) << text_in(ids[i], LANG_PL) << " y " << y;
            ASSERT_EQ(a.keys.n, middle.keys.n) << text_in(ids[i], LANG_PL) << " y " << y;
            if (a.keys.n > 0) {
                EXPECT_EQ(a.keys.c[0], middle.keys.c[0]) << text_in(ids[i], LANG_PL);
            }
        }
        told += middle.action != ACTION_HELP || middle.keys.n > 0;
    }
    EXPECT_GE(told, 10);
}

TEST(Mouse, ThePageSavesByItsCtrlSRow)
{
    int x, y;
    ASSERT_FALSE(row_point(TX_HELP_F12, 3, HELP_SAVE_CTRL_S, &x, &y));
    ASSERT_TRUE(row_point(TX_HELP_CTRL_S, 3, HELP_SAVE_CTRL_S, &x, &y));
    EXPECT_EQ(mouse_press(MOUSE_LEFT, x, y, menu_map(), {true, LANG_EN, HELP_SAVE_CTRL_S}).action,
              ACTION_SAVE);
}

// With the help up, a click where the screen behind it has a line (inside the box or
// beyond it, or on the bars) takes the help down and gives the program nothing.
TEST(Mouse, TheHelpKeepsClicksFromTheScreenBehindIt)
{
    const HelpView up = {true, LANG_PL, HELP_SAVE_F12};
    const int points[][2] = {{390, 25}, {HELP_LEFT + 1, 200}, {600, 450}, {-1, -1}};
    for (const auto& p : points) {
        const MouseAction a = mouse_press(MOUSE_LEFT, p[0], p[1], menu_map(), up);
        EXPECT_EQ(a.action, ACTION_HELP) << p[0] << ", " << p[1];
        EXPECT_EQ(a.keys.n, 0) << p[0] << ", " << p[1];
    }
    // Without it, the line's key.
    const MouseAction a = mouse_press(MOUSE_LEFT, 390, 25, menu_map(), {false, LANG_PL, HELP_SAVE_F12});
    EXPECT_EQ(a.action, ACTION_NONE);
    ASSERT_EQ(a.keys.n, 1);
    EXPECT_EQ(a.keys.c[0], KEY_ENTER);
    EXPECT_EQ(mouse_press(MOUSE_LEFT, 10, 10, menu_map(), {false, LANG_PL, HELP_SAVE_F12}).keys.n, 0);
}

TEST(Mouse, TheRightButtonTakesTheHelpUpAndDownAnywhere)
{
    for (bool shown : {false, true})
        for (int x : {-1, 10, 390}) {
            const MouseAction a =
                mouse_press(MOUSE_RIGHT, x, x < 0 ? -1 : 25, menu_map(), {shown, LANG_EN, HELP_SAVE_F12});
            EXPECT_EQ(a.action, ACTION_HELP);
            EXPECT_EQ(a.keys.n, 0);
        }
}

TEST(Mouse, TheWheelIsTheArrowsUnlessTheHelpIsUp)
{
    const HelpView down = {false, LANG_PL, HELP_SAVE_F12}, up = {true, LANG_PL, HELP_SAVE_F12};
    const struct {
        bool forward, tilted;
        uint8_t scan;
    } cases[] = {{true, false, SCAN_UP}, {false, false, SCAN_DOWN},
                 {true, true, SCAN_RIGHT}, {false, true, SCAN_LEFT}};
    for (const auto& c : cases) {
        MouseAction a = mouse_wheel(c.forward, c.tilted, 320, 240, menu_map(), down);
        EXPECT_EQ(a.action, ACTION_NONE);
        ASSERT_EQ(a.keys.n, 2);
        EXPECT_EQ(a.keys.c[0], 0);
        EXPECT_EQ(a.keys.c[1], c.scan);
        a = mouse_wheel(c.forward, c.tilted, 320, 240, menu_map(), up);
        EXPECT_EQ(a.action, ACTION_HELP);
        EXPECT_EQ(a.keys.n, 0);
    }
}

// A map with the one line that tells the screen: the main menu's Esc, a run's, the
// editor's.
ClickMap screen_map(TextId line)
{
    ClickMap map;
    map.box[0] = {380, 5, 600, 18, {KEY_ESC, 0}, 1, line};
    map.count = 1;
    return map;
}

// Over the status panel's " T: ...  H: ..." line the wheel steps T or H by halves, in the
// main menu and a run; the editor keeps its arrows there, and so do the lines around.
TEST(Mouse, TheWheelOverTheTAndHLineStepsThemInTheMenuAndARun)
{
    const HelpView down = {false, LANG_EN, HELP_SAVE_F12};
    const struct {
        TextId screen;
        int x, y;
        bool up;
        WindowAction want;
    } cases[] = {
        {TX_MENU_ESC, 430, 198, true, ACTION_T_UP},
        {TX_MENU_ESC, 376, 186, false, ACTION_T_DOWN},
        {TX_RUN_ESC, 517, 210, true, ACTION_T_UP},
        {TX_RUN_ESC, 518, 198, true, ACTION_H_UP},
        {TX_MENU_ESC, 600, 198, false, ACTION_H_DOWN},
        {TX_MENU_ESC, 638, 200, true, ACTION_H_UP},
        {TX_MENU_ESC, 430, 185, true, ACTION_NONE}, // the boundary's line above
        {TX_MENU_ESC, 430, 211, true, ACTION_NONE}, // the step count's below
        {TX_MENU_ESC, 375, 198, true, ACTION_NONE}, // the panel's frame
        {TX_MENU_ESC, -1, -1, true, ACTION_NONE},   // off the picture
        {TX_EDIT_ESC, 430, 198, true, ACTION_NONE}, // the editor's arrows
    };
    for (const auto& c : cases) {
        const MouseAction a = mouse_wheel(c.up, false, c.x, c.y, screen_map(c.screen), down);
        EXPECT_EQ(a.action, c.want) << c.x << "," << c.y;
        EXPECT_EQ(a.keys.n, c.want == ACTION_NONE ? 2 : 0) << c.x << "," << c.y;
        // Tilted it stays Right and Left.
        EXPECT_EQ(mouse_wheel(c.up, true, c.x, c.y, screen_map(c.screen), down).action,
                  ACTION_NONE);
    }
}

} // namespace
