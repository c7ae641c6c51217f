// Every text fits where the screen puts it, in each language: every screen drawn (the
// menu, a run, the editor with each field at its widest values, the four charts, the
// refusal) and every text watched as it is drawn and as long as it stands.
//
// Linked with the linker's wrap of outtextxy and bar: each text the program draws and
// each area it clears comes here first. A text may only be drawn on cells of one colour
// (not across a frame line or another text); and at every wait for a key each text
// drawn stands as drawn (nothing drew across it) or has been cleared whole by the bars
// drawn since (a field's bar never leaves half of a longer word).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/texts.h"
#include "screen/panels.h"

// outtextxy(int16_t, int16_t, const char*) and bar(int16_t x 4) under their linker names,
// wrapped and real.
void wrapped_outtextxy(int16_t x, int16_t y, const char* text) __asm__("__wrap__Z9outtextxyssPKc");
void real_outtextxy(int16_t x, int16_t y, const char* text) __asm__("__real__Z9outtextxyssPKc");
void wrapped_bar(int16_t l, int16_t t, int16_t r, int16_t b) __asm__("__wrap__Z3barssss");
void real_bar(int16_t l, int16_t t, int16_t r, int16_t b) __asm__("__real__Z3barssss");

namespace {

struct Drawn {
    int x, y;
    std::string text;
    uint8_t color;
    size_t lit_total;                      // the pixels its glyphs light
    std::vector<std::pair<int, int>> lit;  // those no bar has cleared since
};

std::vector<Drawn> drawn;     // the texts that may still stand
std::vector<std::string> faults;

bool blank(char c)
{
    return c == ' ';
}

// Every pixel of the cell of character k is one colour.
bool cell_clean(int x, int y, int k)
{
    int cx = x + 8 * k;
    uint8_t first = canvas[y][cx];
    for (int row = 0; row < 8; row++)
        for (int col = 0; col < 8; col++)
            if (canvas[y + row][cx + col] != first)
                return false;
    return true;
}

bool cells_on_screen(int x, int y, const std::string& s)
{
    for (size_t k = 0; k < s.size(); k++)
        if (!blank(s[k]) && (x + 8 * int(k) < 0 || x + 8 * int(k) + 7 >= SCR_W || y < 0 ||
                             y + 7 >= SCR_H))
            return false;
    return true;
}

bool cells_overlap(const Drawn& a, int x, int y, const std::string& s)
{
    for (size_t i = 0; i < a.text.size(); i++) {
        if (blank(a.text[i]))
            continue;
        int ax = a.x + 8 * int(i);
        for (size_t k = 0; k < s.size(); k++)
            if (!blank(s[k]) && ax < x + 8 * int(k) + 8 && x + 8 * int(k) < ax + 8 &&
                a.y < y + 8 && y < a.y + 8)
                return true;
    }
    return false;
}

// The text stands as drawn: its glyphs in its colour, the rest of each cell one colour.
bool stands(const Drawn& d)
{
    for (size_t k = 0; k < d.text.size(); k++) {
        if (blank(d.text[k]))
            continue;
        const uint8_t* glyph = font8x8[static_cast<unsigned char>(d.text[k]) - FONT_FIRST];
        int cx = d.x + 8 * int(k);
        int background = -1;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                uint8_t px = canvas[d.y + row][cx + col];
                if (glyph[row] & (0x80 >> col)) {
                    if (px != d.color)
                        return false;
                } else if (background < 0) {
                    background = px;
                } else if (px != background) {
                    return false;
                }
            }
    }
    return true;
}

std::string where(int x, int y, const std::string& s)
{
    char at[32];
    std::snprintf(at, sizeof at, " at (%d, %d)", x, y);
    return "\"" + s + "\"" + at;
}

// At every wait for a key: what was drawn and not cleared stands whole; bars cleared a
// text whole or not at all.
void check_standing()
{
    for (const Drawn& d : drawn)
        if (d.lit.size() < d.lit_total)
            faults.push_back(where(d.x, d.y, d.text) + " is cleared in part");
        else if (!stands(d))
            faults.push_back(where(d.x, d.y, d.text) + " was drawn across");
}

std::vector<std::pair<int, int>> lit_pixels(int x, int y, const std::string& s)
{
    std::vector<std::pair<int, int>> lit;
    for (size_t k = 0; k < s.size(); k++) {
        if (blank(s[k]))
            continue;
        const uint8_t* glyph = font8x8[static_cast<unsigned char>(s[k]) - FONT_FIRST];
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (glyph[row] & (0x80 >> col))
                    lit.push_back({x + 8 * int(k) + col, y + row});
    }
    return lit;
}

} // namespace

void wrapped_outtextxy(int16_t x, int16_t y, const char* text)
{
    std::string s = text;
    if (canvas_is_open()) {
        if (!cells_on_screen(x, y, s)) {
            faults.push_back(where(x, y, s) + " leaves the screen");
        } else {
            for (size_t k = 0; k < s.size(); k++)
                if (!blank(s[k]) && !cell_clean(x, y, int(k))) {
                    faults.push_back(where(x, y, s) + " is drawn across something at '" +
                                     s.substr(k, 1) + "'");
                    break;
                }
            // What it covers was cleared before, or it was a fault reported above.
            drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                                       [&](const Drawn& d) { return cells_overlap(d, x, y, s); }),
                        drawn.end());
            std::vector<std::pair<int, int>> lit = lit_pixels(x, y, s);
            drawn.push_back({x, y, s, uint8_t(canvas_draw_color() & 15), lit.size(), lit});
        }
    }
    real_outtextxy(x, y, text);
}

void wrapped_bar(int16_t l, int16_t t, int16_t r, int16_t b)
{
    if (canvas_is_open()) {
        // In place: a run clears the panel's numbers at every step, with some fifty texts
        // standing (copying them all made this test take minutes under the sanitizers).
        auto cleared = [&](const std::pair<int, int>& p) {
            return p.first >= l && p.first <= r && p.second >= t && p.second <= b;
        };
        for (Drawn& d : drawn)
            if (d.x <= r && d.x + 8 * int(d.text.size()) > l && d.y <= b && d.y + 8 > t)
                d.lit.erase(std::remove_if(d.lit.begin(), d.lit.end(), cleared), d.lit.end());
        drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                                   [](const Drawn& d) { return d.lit.empty(); }),
                    drawn.end());
    }
    real_bar(l, t, r, b);
}

namespace {

struct Screen {
    const char* name;
    const char* keys;
    bool widest_too; // also after setting the widest values
};

// The longest values: LX 360 (dl 1), H -9.00, T 10.000, K 5000, the antiferromagnet on
// the rigid boundary. The field screens then draw each value of their field twice.
const char widest[] =
    "Space x 20*Up Enter h 40*Down Enter t 250*Up Enter k 50*Up Enter f Left Enter "
    "b Right Enter Esc ";

const Screen screens[] = {
    {"menu", "", true},
    {"run", "Enter", true},
    {"editor", "Space", true},
    {"editor, unknown key", "Space q", true},
    {"field x", "Space x Up Down Left", true},
    {"field y", "Space y Up Down Left", true},
    {"field b", "Space b Right Left Right Left", true},
    {"field f", "Space f Left Right Left Right", true},
    {"field t", "Space t 250*Up Down 400*Down", true},
    {"field h", "Space h 40*Down Up 40*Up", true},
    {"field k", "Space k 50*Up Down 60*Down", true},
    {"field m", "Space m 40*Down Up 40*Up", true},
    {"chart 1", "Space k 8*Down Enter Esc Enter", false},
    {"chart 2", "Space k 8*Down Enter Esc Enter w", false},
    {"chart 3", "Space k 8*Down Enter Esc Enter w w", false},
    {"chart 4", "Space k 8*Down Enter Esc Enter w w w", false},
    // Aligned by the field: a thousand samples in one bin, a four-digit count.
    {"chart 4, four-digit count", "Space h 20*Up Enter Esc Enter w w w", false},
    {"charts at 360 x 360", "Space x 20*Up Enter y 20*Up Enter k 8*Down Enter Esc Enter w w w w", false},
    {"charts on 3 x 3", "Space x 10*Down Enter y 10*Down Enter k 8*Down Enter Esc Enter w w w w", false},
};

class TextFit : public ::testing::TestWithParam<Lang> {};

TEST_P(TextFit, EveryScreenHoldsItsTexts)
{
    for (const Screen& screen : screens) {
        for (bool wide : {false, true}) {
            if (wide && !screen.widest_too)
                continue;
            std::string keys = std::string(wide ? widest : "") + screen.keys;
            HeadlessOptions options;
            std::string error;
            ASSERT_TRUE(parse_key_script(keys, &options.keys, &error)) << error;
            options.fixed_clock = true;
            options.clock = 4242;
            options.lang = GetParam();
            drawn.clear();
            faults.clear();
            headless_set_getch_hook(check_standing);
            EXPECT_EQ(headless_run(options), 0);
            headless_set_getch_hook(nullptr);
            check_standing();
            EXPECT_EQ(canvas_clipped, 0u) << screen.name;
            for (const std::string& f : faults)
                ADD_FAILURE() << lang_name(GetParam()) << ", " << screen.name
                              << (wide ? " (widest values)" : "") << ": " << f;
        }
    }
}

// The run notice in place of the key list, beside the status panel as a run leaves it.
TEST_P(TextFit, RunNoticeHoldsItsTexts)
{
    HeadlessOptions options;
    options.fixed_clock = true;
    options.lang = GetParam();
    headless_run(options); // the screen at start-up, left open
    drawn.clear();
    faults.clear();
    ekr_menu();
    ekr_aktual();
    run_notice();
    ekr_aktual();
    check_standing();
    for (const std::string& f : faults)
        ADD_FAILURE() << lang_name(GetParam()) << ": " << f;
    set_text_lang(LANG_PL);
}

// The refusal: the console's own lines, none wider than 79 columns.
TEST_P(TextFit, RefusalFitsALineOfTheConsole)
{
    const char* text = text_in(TX_REFUSAL, GetParam());
    size_t column = 0;
    for (const char* c = text; *c; c++) {
        column = *c == '\n' || *c == '\r' ? 0 : column + (*c != '\a');
        EXPECT_LE(column, 79u) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFit, ::testing::Values(LANG_PL, LANG_EN),
                         [](const ::testing::TestParamInfo<Lang>& p) {
                             return std::string(lang_name(p.param));
                         });

} // namespace
