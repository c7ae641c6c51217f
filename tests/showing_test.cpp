// What the showing back ends share besides the type-ahead, without any OS: the canvas
// handover, the picture's scale and place in a window, its pixels, the title and its
// notes, and the window's own keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "shell/fit.h"
#include "platform/graphics.h"
#include "shell/handover.h"
#include "shell/pace.h"
#include "shell/pixels.h"
#include "shell/title.h"
#include "shell/window_keys.h"
#include "core/keys.h"

namespace {

// ---- handover ----

// The program draws a mark, copies and publishes; what the showing side takes is always
// the newest published, and the three pictures stay three.
TEST(Handover, TheShowingSideTakesTheNewestPublished)
{
    static Handover h; // three pictures: too large for the stack
    canvas_open();
    EXPECT_FALSE(handover_take(&h)); // nothing published yet
    for (int mark = 1; mark <= 5; mark++) {
        setfillstyle(SOLID_FILL, int16_t(mark));
        bar(0, 0, 0, 0);
        EXPECT_TRUE(handover_changed(h));
        handover_copy(&h);
        EXPECT_FALSE(handover_changed(h));
        handover_publish(&h);
        if (mark == 3)
            continue; // the showing side was slow: 3 is passed over for 4
        ASSERT_TRUE(handover_take(&h));
        EXPECT_EQ(handover_shown(h)[0][0], mark);
        EXPECT_FALSE(handover_take(&h)); // shown already
        EXPECT_NE(h.writing, h.ready);
        EXPECT_NE(h.writing, h.shown);
        EXPECT_NE(h.ready, h.shown);
    }
    canvas_close();
}

TEST(Handover, EveryStepShownAtSlowPacesOnly)
{
    EXPECT_FALSE(handover_every_step(PACE_UNLIMITED));
    EXPECT_TRUE(handover_every_step(1));
    EXPECT_TRUE(handover_every_step(EVERY_STEP_PACE));
    EXPECT_FALSE(handover_every_step(100));
}

// ---- scale and place ----

struct PlaceCase {
    int w, h;     // the window's area
    int scale;    // the picture's
    int x, y;     // its corner
};

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, LargestWholeScaleCentredBarsAroundIt)
{
    const PlaceCase& c = GetParam();
    Area p = picture_place(c.w, c.h);
    EXPECT_EQ(p.w, SCR_W * c.scale);
    EXPECT_EQ(p.h, SCR_H * c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    // The bars and the picture cover the area once, each pixel of it.
    std::vector<int> cover(size_t(c.w) * c.h, 0);
    Area bars[5]; // the four bars at most, and the picture after them
    int n = picture_bars(p, c.w, c.h, bars);
    if (p.x >= 0 && p.y >= 0) {
        bars[n++] = p;
        for (int i = 0; i < n; i++)
            for (int y = bars[i].y; y < bars[i].y + bars[i].h; y++)
                for (int x = bars[i].x; x < bars[i].x + bars[i].w; x++)
                    cover[size_t(y) * c.w + x]++;
        EXPECT_EQ(std::vector<int>(cover.size(), 1), cover);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fit, Place,
    testing::Values(PlaceCase{640, 480, 1, 0, 0}, PlaceCase{800, 480, 1, 80, 0},
                    PlaceCase{1279, 959, 1, 319, 239}, PlaceCase{1280, 960, 2, 0, 0},
                    PlaceCase{1600, 1200, 2, 160, 120}, PlaceCase{2000, 961, 2, 360, 0},
                    PlaceCase{1921, 1440, 3, 0, 0},
                    PlaceCase{600, 400, 1, -20, -40})); // smaller than the picture: 1, cut

TEST(Fit, FittingScaleIsZeroBelowTheScreen)
{
    EXPECT_EQ(fitting_scale(639, 480), 0);
    EXPECT_EQ(fitting_scale(640, 479), 0);
    EXPECT_EQ(fitting_scale(640, 480), 1);
    EXPECT_EQ(fitting_scale(1920, 1080), 2);
    EXPECT_EQ(fitting_scale(-5, 480), 0);
}

TEST(Fit, AreaPointsGoBackToScreenPoints)
{
    Area p = picture_place(1600, 1200); // scale 2 at (160, 120)
    int x = -1, y = -1;
    EXPECT_TRUE(picture_point(p, 160, 120, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(picture_point(p, 160 + 1279, 120 + 959, &x, &y));
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    EXPECT_TRUE(picture_point(p, 161 + 2 * 100, 121 + 2 * 50, &x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(picture_point(p, 159, 500, &x, &y)); // the bars
    EXPECT_FALSE(picture_point(p, 160 + 1280, 500, &x, &y));
    EXPECT_FALSE(picture_point(p, 500, 120 + 960, &x, &y));
}

// ---- pixels ----

TEST(Pixels, BothOrdersOfThePalette)
{
    uint32_t argb[16], rgba[16];
    palette_pixels(PIXELS_ARGB, argb);
    palette_pixels(PIXELS_RGBA, rgba);
    EXPECT_EQ(argb[0], 0xff000000u);
    EXPECT_EQ(argb[6], 0xffaa5500u); // brown
    EXPECT_EQ(argb[9], 0xff5555ffu);
    uint8_t bytes[4];
    std::memcpy(bytes, &rgba[6], 4); // as the browser reads them
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0xaa, 0x55, 0x00, 0xff}));
}

TEST(Pixels, PictureThroughTheColoursIntoPitchedRows)
{
    static uint8_t picture[SCR_H][SCR_W];
    picture[0][0] = 1;
    picture[0][639] = 0x1f; // the low four bits: 15
    picture[479][5] = 9;
    uint32_t colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = 100 + i;
    const int pitch = SCR_W * 4 + 16; // rows with padding, as a texture may have
    std::vector<uint32_t> out(size_t(pitch / 4) * SCR_H, 7);
    picture_pixels(&picture[0][0], colours, out.data(), pitch);
    EXPECT_EQ(out[0], 101u);
    EXPECT_EQ(out[639], 115u);
    EXPECT_EQ(out[640], 7u); // padding untouched
    EXPECT_EQ(out[size_t(479) * (pitch / 4) + 5], 109u);
    EXPECT_EQ(out[size_t(479) * (pitch / 4) + 6], 100u);
}

// ---- title ----

std::string text(Title* t, int pace, int64_t now_ms, Lang lang = LANG_PL)
{
    char out[256];
    title_text(t, pace, lang, now_ms, out, sizeof out);
    return out;
}

TEST(TitleNote, ShownForTwoSecondsThenThePace)
{
    Title t;
    std::string paced = "Model Isinga - 20 krokow/s - F1 pomoc, F2 English";
    EXPECT_EQ(text(&t, 20, 1000), paced);
    EXPECT_EQ(title_wait_ms(t, 1000), -1);
    title_note(&t, "zapisano: x", 1000);
    EXPECT_EQ(text(&t, 20, 1000), "zapisano: x");
    EXPECT_EQ(title_wait_ms(t, 1500), 1500);
    EXPECT_EQ(text(&t, 20, 1000 + NOTE_MS - 1), "zapisano: x");
    EXPECT_EQ(title_wait_ms(t, 1000 + NOTE_MS + 5), 0); // due: the title must change now
    EXPECT_EQ(text(&t, 20, 1000 + NOTE_MS), paced);
    EXPECT_EQ(title_wait_ms(t, 1000 + NOTE_MS), -1);
}

// ---- the window's own keys ----

struct KeyCase {
    OwnKey key;
    bool repeat, ctrl_or_alt;
    WindowAction action;
};

class OwnKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(OwnKeys, DecidedWhateverTheDesktop)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(window_key_action(c.key, c.repeat, c.ctrl_or_alt), c.action);
}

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
                    KeyCase{OWN_NONE, false, false, ACTION_NONE}));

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
        const uint8_t codes[2] = {0, c.scan};
        EXPECT_EQ(window_codes_action(codes, 2), c.action) << int(c.scan);
    }
}

// While the help is up every key but a modifier alone or a repeat takes it down.
TEST(WindowKeys, AnyKeyTakesTheHelpDown)
{
    for (OwnKey k : {OWN_NONE, OWN_F1, OWN_F2, OWN_F11, OWN_F12, OWN_KEYPAD_PLUS})
        EXPECT_EQ(help_key_action(k, false), ACTION_HELP) << k;
    EXPECT_EQ(help_key_action(OWN_NONE, true), ACTION_KEEP);
    EXPECT_EQ(help_key_action(OWN_MODIFIER, false), ACTION_KEEP);
    EXPECT_EQ(other_language(LANG_PL), LANG_EN);
    EXPECT_EQ(other_language(LANG_EN), LANG_PL);
}

TEST(WindowKeys, PlusAndMinusTypedAnywhereAreThePace)
{
    EXPECT_EQ(window_char_action('+'), ACTION_FASTER);
    EXPECT_EQ(window_char_action('-'), ACTION_SLOWER);
    for (unsigned ch : {unsigned('='), unsigned('_'), unsigned('x'), 0u, 43u + 256u})
        EXPECT_EQ(window_char_action(ch), ACTION_NONE) << ch;
}

TEST(TitleNote, TitleInTheWindowsLanguageNamesTheHelpAndTheOtherLanguage)
{
    Title t;
    EXPECT_EQ(text(&t, PACE_UNLIMITED, 0), "Model Isinga - F1 pomoc, F2 English");
    EXPECT_EQ(text(&t, 2, 0), "Model Isinga - 2 kroki/s - F1 pomoc, F2 English");
    EXPECT_EQ(text(&t, PACE_UNLIMITED, 0, LANG_EN), "Ising Model - F1 help, F2 polski");
    EXPECT_EQ(text(&t, 1, 0, LANG_EN), "Ising Model - 1 step/s - F1 help, F2 polski");
}

// The showing back ends' first pace: a default run watchable, every step of it shown,
// unlimited a few presses of + away.
TEST(Pace, DefaultRunCanBeWatched)
{
    const double steps = 1000 - 1; // K = 1000 from the new configuration's sample
    EXPECT_GE(steps / PACE_DEFAULT, 5.0);
    EXPECT_LE(steps / PACE_DEFAULT, 30.0);
    EXPECT_TRUE(handover_every_step(PACE_DEFAULT));
    int pace = PACE_DEFAULT, presses = 0;
    while (pace != PACE_UNLIMITED && presses < 10) {
        pace = pace_faster(pace);
        presses++;
    }
    EXPECT_LE(presses, 5);
}

TEST(WindowKeys, ANewPaceIsTheTitlesNews)
{
    Pacer p;
    Title t;
    title_note(&t, "zapisano: x", 0);
    window_change_pace(ACTION_SLOWER, &p, &t);
    EXPECT_EQ(p.pace, 1000);
    EXPECT_EQ(text(&t, p.pace, 1), "Model Isinga - 1000 krokow/s - F1 pomoc, F2 English");
    window_change_pace(ACTION_FASTER, &p, &t);
    EXPECT_EQ(p.pace, PACE_UNLIMITED);
}

} // namespace
