// The window thread's side of the input (shell/window_input) without any window: what
// reaches the program, what the window keeps, and the help in between.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "core/keys.h"
#include "shell/pace.h"
#include "core/keys.h"
#include "platform/canvas.h"
#include "platform/clicks.h"
#include "platform/shown_texts.h"
#include "platform/live_requests.h"
#include "shell/help.h"
#include "shell/showing.h"
#include "shell/window_input.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_host.h"

namespace {

// One thing the user does. KEY, HELD (a repeat) and KEY_CTRL carry the key and its code
// (0: the key gives none), TEXT a typed character, CLICK_ROW the help's row, WHEEL and
// TILT the notches; CODES the console's codes the page hands in (below 256 one code, else
// 0 and value - 256), ACT one of the page's own controls (a WindowAction).
enum Kind {
    KEY, HELD, KEY_CTRL, TEXT, RIGHT_CLICK, CLICK_OFF_PICTURE, CLICK_ROW, WHEEL, TILT,
    CODES, ACT
};

struct Event {
    Kind kind;
    OwnKey key;
    int value;
};

// A left click on the middle of the help's first character of row `id`.
void click_row(int id)
{
    enum { MOST = 40 };
    TextId ids[MOST];
    int16_t xs[MOST], ys[MOST];
    const int n = help_rows(showing_host().save_key, ids, xs, ys, MOST);
    for (int i = 0; i < n; i++)
        if (ids[i] == id) {
            input_click(MOUSE_LEFT, xs[i] + 3, ys[i] + 4);
            return;
        }
    ADD_FAILURE() << "no help row " << id;
}

struct InputCase {
    const char* what;
    std::vector<Event> events;
    std::vector<int> program_reads; // every code the program reads afterwards
    bool help_up;                   // at the end
    int shown_again, titles, full_screens;
    int pace;
    int saves = 0; // at the program's looks at the keys
    bool page = false; // on the page's kind of host: one thread, Ctrl+S
};

KeyCodes codes_of(int code)
{
    return code != 0 ? key_ordinary(code) : key_nothing();
}

void happen(const Event& e)
{
    switch (e.kind) {
    case KEY: input_key(e.key, false, false, codes_of(e.value)); break;
    case HELD: input_key(e.key, true, false, codes_of(e.value)); break;
    case KEY_CTRL: input_key(e.key, false, true, codes_of(e.value)); break;
    case TEXT: input_text(codes_of(e.value)); break;
    case RIGHT_CLICK: input_click(MOUSE_RIGHT, 320, 240); break;
    case CLICK_OFF_PICTURE: input_click(MOUSE_LEFT, -1, -1); break;
    case CLICK_ROW: click_row(e.value); break;
    case WHEEL: input_wheel(e.value, false, 320, 240); break;
    case TILT: input_wheel(e.value, true, 320, 240); break;
    case CODES: {
        const uint8_t codes[2] = {uint8_t(e.value < 256 ? e.value : 0), uint8_t(e.value - 256)};
        input_codes(codes, e.value < 256 ? 1 : 2);
        break;
    }
    case ACT: input_action(WindowAction(e.value)); break;
    }
}

// Every code waiting for the program, read the way a run does: test, then take.
std::vector<int> program_reads()
{
    std::vector<int> codes;
    while (showing_kbhit())
        codes.push_back(showing_getch());
    return codes;
}

bool help_over_picture()
{
    return std::memcmp(picture_with_help(), &showing_picture()[0][0], sizeof(Picture)) != 0;
}

const Event F1 = {KEY, OWN_F1, 0};
const Event PAGE_F1 = {CODES, OWN_NONE, 256 + SCAN_F1};
const Event PAGE_F2 = {CODES, OWN_NONE, 256 + SCAN_F1 + 1};

const InputCase cases[] = {
    {"a program's key reaches it", {{KEY, OWN_NONE, 'a'}}, {'a'}, false, 0, 0, 0,
     PACE_UNLIMITED},
    {"the key that takes the help down goes no further",
     {F1, {KEY, OWN_NONE, 'a'}}, {}, false, 2, 0, 0, PACE_UNLIMITED},
    {"a repeat or a modifier alone keeps the help up",
     {F1, {HELD, OWN_NONE, 'a'}, {KEY, OWN_MODIFIER, 0}}, {}, true, 1, 0, 0,
     PACE_UNLIMITED},
    {"a window's key under the help only takes it down",
     {F1, {KEY, OWN_F11, 0}, F1, {KEY, OWN_KEYPAD_MINUS, '-'}}, {}, false, 4, 0, 0,
     PACE_UNLIMITED},
    {"F11 is the window's", {{KEY, OWN_F11, 0}}, {}, false, 0, 0, 1, PACE_UNLIMITED},
    {"F12 saves at the program's next look, once a press, its repeats kept",
     {{KEY, OWN_F12, 0}, {HELD, OWN_F12, 0}}, {}, false, 0, 0, 0, PACE_UNLIMITED, 1},
    {"the help's F12 row saves and keeps the help up",
     {F1, {CLICK_ROW, OWN_NONE, TX_HELP_F12}}, {}, true, 1, 0, 0, PACE_UNLIMITED, 1},
    {"the keypad's - is the pace's", {{KEY, OWN_KEYPAD_MINUS, '-'}}, {}, false, 0, 1, 0,
     1000},
    {"the keypad's - with Ctrl or Alt is the program's",
     {{KEY_CTRL, OWN_KEYPAD_MINUS, '-'}}, {'-'}, false, 0, 0, 0, PACE_UNLIMITED},
    {"typed - is the pace's, other text the program's",
     {{TEXT, OWN_NONE, '-'}, {TEXT, OWN_NONE, 'x'}}, {'x'}, false, 0, 1, 0, 1000},
    {"F2 shows the title again, not the picture", {{KEY, OWN_F2, 0}}, {}, false, 0, 1, 0,
     PACE_UNLIMITED},
    {"the help's F2 row shows the help again in the other language",
     {F1, {CLICK_ROW, OWN_NONE, TX_HELP_F2}}, {}, true, 2, 1, 0, PACE_UNLIMITED},
    {"each notch of the wheel reaches the program",
     {{WHEEL, OWN_NONE, 2}, {TILT, OWN_NONE, -1}}, {0, SCAN_UP, 0, SCAN_UP, 0, SCAN_LEFT},
     false, 0, 0, 0, PACE_UNLIMITED},
    {"a turn that takes the help down goes no further",
     {F1, {WHEEL, OWN_NONE, -3}}, {}, false, 2, 0, 0, PACE_UNLIMITED},
    {"the right button takes the help up", {{RIGHT_CLICK, OWN_NONE, 0}}, {}, true, 1, 0, 0,
     PACE_UNLIMITED},
    {"a click off the help takes it down and reaches nothing",
     {{RIGHT_CLICK, OWN_NONE, 0}, {CLICK_OFF_PICTURE, OWN_NONE, 0}}, {}, false, 2, 0, 0,
     PACE_UNLIMITED},
    // The page hands in codes and its own controls; the shell decides as for the windows.
    {"page: a program's key reaches it", {{CODES, OWN_NONE, 'a'}, {CODES, OWN_NONE, 256 + SCAN_UP}},
     {'a', 0, SCAN_UP}, false, 0, 0, 0, PACE_UNLIMITED, 0, true},
    {"page: the key that takes the help down goes no further",
     {PAGE_F1, {CODES, OWN_NONE, 'a'}}, {}, false, 2, 0, 0, PACE_UNLIMITED, 0, true},
    {"page: a window's key under the help only takes it down",
     {PAGE_F1, PAGE_F2, PAGE_F1, {CODES, OWN_NONE, '-'}}, {}, false, 4, 0, 0,
     PACE_UNLIMITED, 0, true},
    {"page: typed - is the pace's", {{CODES, OWN_NONE, '-'}}, {}, false, 0, 1, 0, 1000, 0,
     true},
    {"page: its - button is the pace's, the help up or not",
     {PAGE_F1, {ACT, OWN_NONE, ACTION_SLOWER}}, {}, true, 1, 1, 0, 1000, 0, true},
    {"page: F2 shows the title again, not the picture", {PAGE_F2}, {}, false, 0, 1, 0,
     PACE_UNLIMITED, 0, true},
    {"page: its save saves at the program's next look", {{ACT, OWN_NONE, ACTION_SAVE}}, {},
     false, 0, 0, 0, PACE_UNLIMITED, 1, true},
    {"page: the help's Ctrl+S row saves and keeps the help up",
     {PAGE_F1, {CLICK_ROW, OWN_NONE, TX_HELP_CTRL_S}}, {}, true, 1, 0, 0, PACE_UNLIMITED, 1,
     true},
    {"page: the help's F2 row shows the help again in the other language",
     {{RIGHT_CLICK, OWN_NONE, 0}, {CLICK_ROW, OWN_NONE, TX_HELP_F2}}, {}, true, 2, 1, 0,
     PACE_UNLIMITED, 0, true},
    {"page: each notch of the wheel reaches the program", {{WHEEL, OWN_NONE, -1}},
     {0, SCAN_DOWN}, false, 0, 0, 0, PACE_UNLIMITED, 0, true},
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.what;
}

// The shared state, the window's input and the live requests as at a program's start:
// the tests run one after another in one process too, in any order.
class FreshInput : public testing::Test {
protected:
    void SetUp() override
    {
        showing_reset();
        input_start();
        live_clear();
    }
};

class WindowInput : public FreshInput, public testing::WithParamInterface<InputCase> {};
class WindowInputLive : public FreshInput {};
class WindowInputHost : public FreshInput {};

TEST_P(WindowInput, EachEventToTheWindowOrTheProgram)
{
    const InputCase& c = GetParam();
    SCOPED_TRACE(c.what);
    showing_start(c.page ? fake_host(true, HELP_SAVE_CTRL_S) : fake_host(), PACE_UNLIMITED,
                  LANG_PL);
    input_start();
    for (const Event& e : c.events)
        happen(e);
    EXPECT_EQ(help_over_picture(), c.help_up);
    EXPECT_EQ(fake_calls.shown_again, c.shown_again);
    EXPECT_EQ(fake_calls.titles, c.titles);
    EXPECT_EQ(fake_calls.full_screens, c.full_screens);
    EXPECT_EQ(showing_pace(), c.pace);
    EXPECT_EQ(program_reads(), c.program_reads);
    EXPECT_EQ(fake_calls.saves, c.saves);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowInput, testing::ValuesIn(cases), CaseName());

// The screen `line` tells (the main menu's Esc, a run's, the editor's) handed over and
// shown, as the window's thread has it.
void show_screen(TextId line)
{
    canvas_open();
    show_text(390, 8, line);
    showing_hand_over();
    showing_take_picture();
    canvas_close();
}

// The live keys, the wheel over the T and H line and the help's live rows post their
// requests in the main menu and a run, never in the editor; a waiting program's getch
// returns KEY_LIVE once for them, after the keys ahead of it.
TEST_F(WindowInputLive, KeysWheelAndHelpRowsPostWhereTheyAct)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_EN);
    input_start();
    live_clear();
    show_screen(TX_EDIT_ESC);
    EXPECT_TRUE(input_key(OWN_PAGE_UP, false, false, key_extended(SCAN_PGUP)));
    input_wheel(1, false, 430, 198);
    EXPECT_FALSE(live_pending());
    EXPECT_EQ(program_reads(), (std::vector<int>{0, SCAN_UP})); // the editor's arrow

    show_screen(TX_RUN_ESC);
    EXPECT_TRUE(input_key(OWN_PAGE_UP, false, false, key_extended(SCAN_PGUP)));
    EXPECT_TRUE(input_key(OWN_END, true, false, key_extended(SCAN_END)));
    input_wheel(-2, false, 600, 198);
    input_wheel(1, false, 430, 198);
    input_click(MOUSE_RIGHT, 320, 240);
    click_row(TX_HELP_LIVE_T); // its PgUp
    EXPECT_TRUE(program_reads().empty());
    const struct {
        LiveWhat what;
        int steps;
    } want[] = {{LIVE_T, 1}, {LIVE_H, -1}, {LIVE_H, -1}, {LIVE_H, -1}, {LIVE_T, 1}, {LIVE_T, 1}};
    for (const auto& w : want) {
        LiveRequest r;
        ASSERT_TRUE(live_take(&r));
        EXPECT_EQ(r.what, w.what);
        EXPECT_FALSE(r.to_value);
        EXPECT_EQ(r.steps, w.steps);
    }
    EXPECT_FALSE(live_pending());

    // The main menu waiting for a key: a key typed first, then the change.
    input_click(MOUSE_RIGHT, 320, 240); // the help down
    show_screen(TX_MENU_ESC);
    showing_press(key_ordinary('w'));
    input_key(OWN_HOME, false, false, key_extended(SCAN_HOME));
    EXPECT_EQ(showing_getch(), 'w');
    EXPECT_EQ(showing_getch(), KEY_LIVE);
    LiveRequest r;
    EXPECT_TRUE(live_take(&r));
    EXPECT_EQ(r.what, LIVE_H);
    // A news a run has taken already wakes nobody: the next getch waits for a key.
    input_key(OWN_PAGE_DOWN, false, false, key_extended(SCAN_PGDN));
    live_clear();
    fake_calls.during_wait = [] { showing_press(key_ordinary('m')); };
    EXPECT_EQ(showing_getch(), 'm');
    EXPECT_EQ(fake_calls.waits.size(), 1u);
}

// The window is given its title only when it changed, and a finger's place, a fraction of
// the window, lands on the window's points, at its edge when the finger strays past it.
TEST_F(WindowInputHost, TitleOnlyWhenChangedAndFingersWithinTheWindow)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_EN);
    input_start();
    char title[256];
    input_title_changed(title, sizeof title);
    EXPECT_FALSE(input_title_changed(title, sizeof title));
    showing_change_pace(ACTION_SLOWER);
    EXPECT_TRUE(input_title_changed(title, sizeof title));
    EXPECT_FALSE(input_title_changed(title, sizeof title));
    EXPECT_EQ(input_next_look_ms(), -1); // nothing timed

    EXPECT_FALSE(input_finger(FINGER_DOWN, 1, 2, 1.5f, -0.25f, 800, 600, 100).pressed);
    const TouchPress tap = input_finger(FINGER_UP, 1, 2, 1.5f, -0.25f, 800, 600, 150);
    EXPECT_TRUE(tap.pressed);
    EXPECT_EQ(tap.button, MOUSE_LEFT);
    EXPECT_EQ(tap.x, 799);
    EXPECT_EQ(tap.y, 0);
    EXPECT_FALSE(input_finger(FINGER_DOWN, 1, 2, 0.5f, 0.5f, 0, 0, 200).pressed); // no window
}

} // namespace
