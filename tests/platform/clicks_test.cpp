// Clicks on the screen's own lines: each line shown gives its key, in both languages, a
// line drawn over gives none, and a session made of clicks and the wheel alone leaves the
// state its keys leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/keys.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/clicks.h"
#include "platform/graphics.h"
#include "platform/texts.h"
#include "tests/support/state_text.h"
#include "screen/panels.h"

namespace {

void run(const std::vector<ScriptKey>& keys)
{
    HeadlessOptions options;
    options.fixed_clock = true;
    options.clock = 777;
    options.keys = keys;
    EXPECT_EQ(headless_run(options), 0);
}

std::vector<ScriptKey> script(const std::string& text)
{
    std::vector<ScriptKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(text, &keys, &error)) << error;
    return keys;
}

// The codes of a click at the middle of character `col` of the line drawn at (x, y).
std::vector<int> click_at_char(int x, int y, int col, int dy = 4)
{
    uint8_t codes[2];
    const int n = click_codes(shown_clicks(), x + 8 * col + 4, y + dy, codes);
    return std::vector<int>(codes, codes + n);
}

struct Line {
    int x, y, col;
    std::vector<int> codes;
};

struct Screen {
    const char* keys; // the script that shows it
    std::vector<Line> lines;
};

const std::vector<int> none = {};

} // namespace

TEST(Clicks, EachLineShownActsAsItsKeyInEveryLanguage)
{
    const Screen screens[] = {
        {"",
         {{390, 8, 0, {KEY_ESC}}, {390, 22, 5, {KEY_ENTER}}, {390, 36, 20, {'m'}},
          {390, 50, 1, {KEY_SPACE}}, {390, 64, 6, {'w'}}, {390, 78, 24, {KEY_BACKSPACE}},
          // beside the lines, the status panel and the lattice: nothing
          {390, 22, -2, none}, {390, 115, 2, none}, {100, 100, 0, none}}},
        {"Space",
         {{390, 20, 0, {'x'}}, {390, 20, 8, {'x'}}, {390, 20, 9, {'f'}}, {390, 20, 26, {'f'}},
          {390, 34, 3, {'y'}}, {390, 34, 9, {'b'}}, {390, 48, 16, {'t'}},
          {390, 48, 17, {'h'}}, {390, 62, 16, {'m'}}, {390, 62, 17, {'k'}},
          {390, 81, 5, {KEY_ESC}}, {390, 6, 3, none}, {390, 20, 40, none}}},
        // the arrow prompt, its lines the arrows by halves: the key list before it is gone
        {"Space t",
         {{390, 65, 3, {KEY_ENTER}}, {390, 15, 0, {0, SCAN_LEFT}}, {390, 15, 15, {0, SCAN_LEFT}},
          {390, 15, 16, {0, SCAN_RIGHT}}, {390, 15, 20, {0, SCAN_RIGHT}},
          {390, 35, 2, {0, SCAN_DOWN}}, {390, 35, 16, {0, SCAN_UP}},
          {390, 24, 0, none}, {390, 81, 5, none}}},
        // back in the main menu after the editor: its lines again
        {"Space t Enter Esc", {{390, 22, 0, {KEY_ENTER}}, {390, 78, 5, {KEY_BACKSPACE}}}},
    };
    for (Lang lang : {LANG_PL, LANG_EN}) {
        set_text_lang(lang);
        for (const Screen& s : screens) {
            run(script(s.keys));
            for (const Line& l : s.lines)
                EXPECT_EQ(click_at_char(l.x, l.y, l.col), l.codes)
                    << "lang " << lang << " after '" << s.keys << "' at (" << l.x << ","
                    << l.y << ") char " << l.col;
        }
        // The run's notice: Esc on its Esc line, the key list gone.
        run(script(""));
        run_notice();
        EXPECT_EQ(click_at_char(420, 60, 3), std::vector<int>{KEY_ESC}) << lang;
        EXPECT_EQ(click_at_char(420, 25, 3), none) << lang;
        EXPECT_EQ(click_at_char(390, 22, 3), none) << lang;
    }
    set_text_lang(LANG_PL);
}

TEST(Clicks, LinesReachHalfWayToTheNextAndNotBeyond)
{
    run(script(""));
    // Enter's line is drawn at y 22..29; Esc's above at 8..15, m's below at 36..43.
    for (int y = 19; y <= 32; y++)
        EXPECT_EQ(click_at_char(390, 22, 0, y - 22), std::vector<int>{KEY_ENTER}) << y;
    EXPECT_EQ(click_at_char(390, 22, 0, 18 - 22), std::vector<int>{KEY_ESC});
    EXPECT_EQ(click_at_char(390, 22, 0, 33 - 22), std::vector<int>{'m'});
    // Below the last line, where the editor's Esc line reached, after the editor.
    run(script("Space Esc"));
    EXPECT_EQ(click_at_char(390, 78, 0, 88 - 78), std::vector<int>{KEY_BACKSPACE});
    EXPECT_EQ(click_at_char(390, 78, 0, 89 - 78), none);
}

// The codes of a click at the screen point (x, y).
std::vector<int> click_at(int x, int y)
{
    uint8_t codes[2];
    const int n = click_codes(shown_clicks(), x, y, codes);
    return std::vector<int>(codes, codes + n);
}

// The characters of the line's longest language: its box is as wide.
int longest_text(TextId id)
{
    int n = 0;
    for (int lang = 0; lang < LANG_COUNT; lang++)
        n = std::max(n, int(std::strlen(text_in(id, Lang(lang)))));
    return n;
}

TEST(Clicks, ALineReachesItsLastPixelColumnAndNoFurther)
{
    run(script(""));
    const int esc_end = 390 + 8 * longest_text(TX_MENU_ESC); // Esc's line at (390, 8)
    EXPECT_EQ(click_at(esc_end - 1, 12), std::vector<int>{KEY_ESC});
    EXPECT_EQ(click_at(esc_end, 12), none);
    EXPECT_EQ(click_at(390, 12), std::vector<int>{KEY_ESC});
    EXPECT_EQ(click_at(389, 12), none);
    // The editor's "X ... F ..." line at (390, 20): x to the end of column 8, then f.
    run(script("Space"));
    EXPECT_EQ(click_at(390 + 8 * 9 - 1, 24), std::vector<int>{'x'});
    EXPECT_EQ(click_at(390 + 8 * 9, 24), std::vector<int>{'f'});
    const int xf_end = 390 + 8 * longest_text(TX_EDIT_X_F);
    EXPECT_EQ(click_at(xf_end - 1, 24), std::vector<int>{'f'});
    EXPECT_EQ(click_at(xf_end, 24), none);
}

// A line's pad (the rows above and below its glyphs) is the click's, not the line: a bar
// there, a row or two off the glyphs, leaves the line.
TEST(Clicks, ABarOnALinesPadOnlyLeavesIt)
{
    run(script(""));
    setfillstyle(SOLID_FILL, 0);
    bar(390, 30, 400, 31); // Enter's glyphs are at 22..29, m's at 36..43
    bar(390, 20, 400, 21); // and Esc's at 8..15
    EXPECT_EQ(click_at_char(390, 22, 0), std::vector<int>{KEY_ENTER});
    EXPECT_EQ(click_at_char(390, 36, 0), std::vector<int>{'m'});
    EXPECT_EQ(click_at_char(390, 8, 0), std::vector<int>{KEY_ESC});
    bar(390, 32, 400, 32); // the last row of Enter's pad: m's line's glyphs start at 36
    EXPECT_EQ(click_at_char(390, 22, 0), std::vector<int>{KEY_ENTER});
    EXPECT_EQ(click_at_char(390, 36, 0), std::vector<int>{'m'});
}

TEST(Clicks, ABarOverALineTakesItAway)
{
    run(script(""));
    setfillstyle(SOLID_FILL, 0);
    bar(390, 29, 400, 29); // the last row of Enter's glyphs
    EXPECT_EQ(click_at_char(390, 22, 5), none);
    bar(600, 12, 610, 12); // a row between two lines' glyphs, beside the rest
    EXPECT_EQ(click_at_char(390, 8, 0), std::vector<int>{KEY_ESC});
    bar(10, 40, 5, 30); // an empty bar covers nothing
    EXPECT_EQ(click_at_char(390, 36, 0), std::vector<int>{'m'});
    cleardevice();
    EXPECT_EQ(shown_clicks().count, 0);
}

// A user with a mouse only: every click taken from the map of the screen then shown.
TEST(Clicks, ASessionOfClicksAndTheWheelLeavesTheStateOfItsKeys)
{
    struct Act {
        int x, y; // a click there; y < 0: the wheel, up for -1, down for -2
    };
    const Act session[] = {
        {395, 53}, // Space: the editor
        {395, 23}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2},
        {395, 68}, // x, 8 x Down, Enter: LX 20
        {395, 37}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2},
        {395, 68}, // y, the same: LY 20
        {540, 51}, {0, -1}, {400, 18}, {395, 38}, {530, 38}, {530, 18}, {530, 18},
        {395, 68}, // h, Up, Left, Down, Up, Right, Right, Enter: H 0.51
        {540, 65}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2}, {0, -2},
        {0, -2}, {395, 68}, // k, 9 x Down, Enter: K 100
        {420, 84}, // Esc: the main menu
        {395, 25}, // Enter: a run of 99 steps
        {395, 67}, {395, 67}, // w twice: the correlation along Y
        {395, 81}, // Backspace: a new configuration
        {395, 39}, // m: the statistics reset
    };
    const char* keys = "Space x 8*Down Enter y 8*Down Enter h Up Left Down Up Right Right Enter k 9*Down Enter Esc "
                       "Enter w w Backspace m";
    std::vector<ScriptKey> clicked;
    for (const Act& a : session) {
        run(clicked);
        uint8_t codes[2];
        const int n = a.y < 0 ? wheel_codes(a.y == -1, codes)
                              : click_codes(shown_clicks(), a.x, a.y, codes);
        ASSERT_GT(n, 0) << "nothing at (" << a.x << "," << a.y << ") after "
                        << clicked.size() << " codes";
        for (int i = 0; i < n; i++)
            clicked.push_back({codes[i], false});
    }
    run(clicked);
    const std::string by_clicks = state_text();
    run(script(keys));
    EXPECT_EQ(by_clicks, state_text());
}

// Which screen stands, as the page's strip asks it: the editor's field letters only while
// the editor shows them, the menu's keys only in the menu.
TEST(Clicks, TheMapTellsWhetherTheEditorsLettersAreShown)
{
    const struct {
        const char* keys;
        bool x, space;
    } cases[] = {
        {"", false, true},
        {"Space", true, false},
        {"Space t", false, false}, // the arrow prompt: no letters, no menu
        {"Space t Enter", true, false},
        {"Space Esc", false, true},
    };
    for (const auto& c : cases) {
        run(script(c.keys));
        EXPECT_EQ(click_map_holds(shown_clicks(), 'x'), c.x) << c.keys;
        EXPECT_EQ(click_map_holds(shown_clicks(), KEY_SPACE), c.space) << c.keys;
        EXPECT_FALSE(click_map_holds(shown_clicks(), 0)) << c.keys; // the arrows' two codes
    }
}
