// Tests of the menu panel and the status panel: texts, colours, formats and live values.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "platform/canvas.h"
#include "screen/layout.h"
#include "screen/panels.h"
#include "tests/support/engine_support.h"
#include "tests/support/screen_probe.h"

using namespace sim;

namespace {

struct Text {
    int x, y;
    const char* s;
    int colour;
};

const int WHITE = 15, YELLOW = 14, LIGHT_RED = 12;

const Text key_list[] = {
    {390, 8, "Esc   -wyjscie z programu", WHITE},
    {390, 22, "Enter -relaksacja", WHITE},
    {390, 36, "M     -zerowanie magnetyzacji", WHITE},
    {390, 50, "Space -zmiana parametrow", WHITE},
    {390, 64, "W     -zmiana wykresu ", WHITE},
    {390, 78, "<-    -nowy rozklad spinow", WHITE},
};

const Text labels[] = {
    {390, 115, " M:             <M>:", WHITE},
    {390, 155, " LX:             LY:", WHITE},
    {500, 175, " Brzeg:", WHITE},
    {390, 195, " T:              H:", WHITE},
    {390, 215, " Krok relaksacji:      / ", WHITE},
    {390, 135, " E:             Chi: ", WHITE},
};

class Panels : public ScreenTest {
protected:
    // Checks every text and that nothing else is lit in the two panels.
    void expect_panels(const std::vector<Text>& texts)
    {
        Allowed allowed;
        for (const Text& t : texts) {
            EXPECT_EQ(text_fault(t.x, t.y, t.s, t.colour), "");
            allowed.text(t.x, t.y, t.s);
        }
        EXPECT_EQ(allowed.lit_outside(376, 1, 638, 94), "");
        EXPECT_EQ(allowed.lit_outside(376, 96, 638, 239), "");
    }
};

// Key list and labels in white; the boundary word and the values after it in `c`.
std::vector<Text> menu_texts(int c, const char* border, const char* lx, const char* ly,
                             const char* coupling, const char* t, const char* h, const char* k)
{
    std::vector<Text> v(std::begin(key_list), std::end(key_list));
    v.insert(v.end(), std::begin(labels), std::end(labels));
    v.push_back({572, 175, border, c});
    v.push_back({433, 155, lx, c});
    v.push_back({561, 155, ly, c});
    v.push_back({390, 175, coupling, c});
    v.push_back({425, 195, t, c});
    v.push_back({555, 195, h, c});
    v.push_back({586, 215, k, c});
    return v;
}

TEST_F(Panels, MenuWithDefaultsOverOldContent)
{
    junk(376, 1, 638, 94);
    junk(376, 96, 638, 239);
    ekr_menu();
    expect_panels(menu_texts(WHITE, "period.", "180", "180", " Ferro", " 0.600", "0.00", "1000"));
}

// The boundary word's colour stays in force for every value drawn after it.
TEST_F(Panels, RigidBoundaryColoursTheValuesOnly)
{
    w_brz = 1;
    ferr = -1;
    dl_x = 3;
    dl_y = 360;
    temp = 10.0f;
    h_zew = -9.0f;
    m_licz_max = 5;
    ekr_menu();
    expect_panels(menu_texts(YELLOW, "sztywn.", "3", "360", " Antyferro", "10.000", "-9.00", "5"));
}

TEST_F(Panels, ParameterFormats)
{
    struct Case {
        float t, h;
        const char* ts;
        const char* hs;
    } cases[] = {
        {0.6f, 0.0f, " 0.600", "0.00"},
        {10.0f, 0.5f, "10.000", "0.50"},
        {0.014f, -9.0f, " 0.014", "-9.00"},
        {9.95f, 9.0f, " 9.950", "9.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ts);
        temp = c.t;
        h_zew = c.h;
        ekr_menu();
        EXPECT_EQ(text_fault(425, 195, c.ts, WHITE), "");
        EXPECT_EQ(text_fault(555, 195, c.hs, WHITE), "");
        Allowed allowed;
        allowed.text(425, 195, c.ts);
        allowed.text(555, 195, c.hs);
        allowed.text(390, 195, " T:              H:");
        EXPECT_EQ(allowed.lit_outside(376, 194, 638, 204), "");
    }
}

// The frame lines around the panels are never painted over.
TEST_F(Panels, FrameSurvives)
{
    draw_frame();
    ekr_menu();
    ekr_aktual();
    EXPECT_TRUE(all(375, 0, 639, 0, WHITE));
    EXPECT_TRUE(all(375, 95, 639, 95, WHITE));
    EXPECT_TRUE(all(375, 240, 639, 240, WHITE));
    EXPECT_TRUE(all(375, 0, 375, 240, WHITE));
    EXPECT_TRUE(all(639, 0, 639, 240, WHITE));
}

struct Live {
    float m, m_abs, m_2;
    double e;
    float h;
    int16_t count;
    const char *ms, *mabs, *es, *chis, *counts;
};

// E is shown shifted by 4 + |H|, Chi as <M^2> - <|M|>^2, both nudged by 1e-6 so that
// a value that rounds to zero shows without a minus sign.
const Live live_cases[] = {
    // after a reset: both means 0
    {0.0f, 0.0f, 0.0f, 0.0, 0.0f, 1, "0.0000", "0.0000", "4.0000", "0.0000", "1"},
    // aligned ferromagnet, periodic, along the field
    {1.0f, 1.0f, 1.0f, -4.0, 0.0f, 1000, "1.0000", "1.0000", "0.0000", "0.0000", "1000"},
    {1.0f, 1.0f, 1.0f, -4.5, 0.5f, 5000, "1.0000", "1.0000", "0.0000", "0.0000", "5000"},
    {-1.0f, 1.0f, 1.0f, -3.5, -0.5f, 2, "-1.0000", "1.0000", "1.0000", "0.0000", "2"},
    {0.5f, 0.5f, 0.5f, -4.0, 0.0f, 12, "0.5000", "0.5000", "0.0000", "0.2500", "12"},
    // <M^2> one float below <|M|>^2: a tiny negative difference still shows as zero
    {0.3f, 0.3f, 0.09f, 4.0, 9.0f, 3, "0.3000", "0.3000", "17.0000", "0.0000", "3"},
};

TEST_F(Panels, LiveValues)
{
    for (const Live& c : live_cases) {
        SCOPED_TRACE(c.ms);
        m_akt = c.m;
        m_sr_abs = c.m_abs;
        m_sr_2 = c.m_2;
        energ = c.e;
        h_zew = c.h;
        m_licz = c.count;
        junk(411, 114, 490, 124);
        junk(550, 114, 638, 124);
        junk(411, 134, 490, 144);
        junk(550, 134, 638, 144);
        junk(526, 214, 571, 224);
        ekr_aktual();
        const Text t[] = {
            {422, 115, c.ms, LIGHT_RED},  {561, 115, c.mabs, LIGHT_RED},
            {422, 135, c.es, LIGHT_RED},  {561, 135, c.chis, LIGHT_RED},
            {537, 215, c.counts, LIGHT_RED},
        };
        Allowed allowed;
        for (const Text& x : t) {
            EXPECT_EQ(text_fault(x.x, x.y, x.s, x.colour), "");
            allowed.text(x.x, x.y, x.s);
        }
        EXPECT_EQ(allowed.lit_outside(376, 96, 638, 239), "");
    }
}

// The float case above must really be one where <M^2> < <|M|>^2 in double.
TEST(PanelsCase, ChiCaseIsNegativeBeforeTheNudge)
{
    EXPECT_LT(double(0.09f) - double(0.3f) * double(0.3f), 0.0);
}

// ekr_aktual touches its five bars only: the labels and parameters stay as they were.
TEST_F(Panels, LiveValuesTouchTheirBarsOnly)
{
    const int bars[][4] = {
        {411, 114, 490, 124}, {550, 114, 638, 124}, {411, 134, 490, 144},
        {550, 134, 638, 144}, {526, 214, 571, 224},
    };
    ekr_menu();
    static uint8_t before[SCR_H][SCR_W];
    std::memcpy(before, canvas, sizeof canvas);
    m_akt = -1.0f;
    m_licz = 5000;
    ekr_aktual();
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++) {
            bool in_bar = false;
            for (const auto& b : bars)
                in_bar = in_bar || (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]);
            if (!in_bar) {
                ASSERT_EQ(canvas[y][x], before[y][x]) << x << "," << y;
            }
        }
    EXPECT_EQ(text_fault(422, 115, "-1.0000", LIGHT_RED), "");
    EXPECT_EQ(text_fault(537, 215, "5000", LIGHT_RED), "");
}

class RunNotice : public ScreenTest {};

// The notice against the same texts drawn on a blank panel, whatever the glyphs.
TEST_F(RunNotice, ReplacesTheMenuPanel)
{
    prepare(10, 10);
    outtextxy(420, 25, "  Trwa relaksacja!");
    outtextxy(420, 60, " Esc  - przerwanie");
    static uint8_t want[SCR_H][SCR_W];
    std::memcpy(want, canvas, sizeof canvas);

    prepare(10, 10);
    setfillstyle(SOLID_FILL, 5);
    bar(370, 0, 639, 100);
    setcolor(3);
    run_notice();
    for (int y = 1; y <= 94; y++)
        for (int x = 376; x <= 638; x++)
            ASSERT_EQ(canvas[y][x], want[y][x]) << x << "," << y;
    EXPECT_EQ(canvas[0][376], 5); // the panel box outline is not part of the panel
    EXPECT_EQ(canvas[95][376], 5);
}

} // namespace
