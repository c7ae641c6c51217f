// Tests of the parameter editor driven by key scripts: steps, bounds, Enter actions and
// what it shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/state.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "hosts/headless/headless.h"
#include "screen/editor.h"
#include "tests/support/screen_probe.h"

using namespace sim;

namespace {

const int WHITE = 15, YELLOW = 14, GREEN = 2;

// The state the editor may write.
struct Params {
    int16_t dl_x, dl_y, w_brz, ferr;
    float temp, h_zew;
    int16_t k;
    float m;
    int16_t m_zmian, dl;

    bool operator==(const Params& o) const
    {
        return dl_x == o.dl_x && dl_y == o.dl_y && w_brz == o.w_brz && ferr == o.ferr
            && temp == o.temp && h_zew == o.h_zew && k == o.k && m == o.m
            && m_zmian == o.m_zmian && dl == o.dl;
    }
};

std::ostream& operator<<(std::ostream& os, const Params& p)
{
    char s[200];
    std::snprintf(s, sizeof s, "LX %d LY %d brzeg %d ferr %d T %.9g H %.9g K %d M %.9g m_zmian %d dl %d",
                  p.dl_x, p.dl_y, p.w_brz, p.ferr, double(p.temp), double(p.h_zew), p.k,
                  double(p.m), p.m_zmian, p.dl);
    return os << s;
}

Params now()
{
    return {dl_x, dl_y, w_brz, ferr, temp, h_zew, m_licz_max, m_akt, m_zmian, dl};
}

std::vector<ScriptKey> keys_of(const std::string& script)
{
    std::vector<ScriptKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, &keys, &error)) << error;
    return keys;
}

class Editor : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_zmian = 0;  // as after the first pass of the main loop
        dl = 2;
    }
    // Queues the script; one that must end with the Esc that closes the editor gets a
    // key typed ahead after it, which shows that the editor read no further.
    void prepare(const std::string& script, bool to_esc = true)
    {
        headless_prepare(keys_of(to_esc ? script + " !Tab" : script));
    }
    void run_to_esc()
    {
        EXPECT_NO_THROW(zmiana());
        EXPECT_TRUE(kbhit());
        EXPECT_EQ(getch(), 9);
    }
    // The script runs dry while the editor waits for a key.
    void run_dry() { EXPECT_THROW(zmiana(), HeadlessEnd); }
    void edit(const std::string& script)
    {
        SCOPED_TRACE(script);
        prepare(script);
        run_to_esc();
    }
};

struct Case {
    const char* script;
    void (*start)();
    void (*change)(Params&);
};

void none() {}

const Case cases[] = {
    // LX and LY: steps 1 and 20, bounds 3..360; Enter asks for a new configuration
    {"x Right Enter Esc", none, [](Params& p) { p.dl_x = 181; p.m_zmian = 1; p.dl = 1; }},
    {"x Left Enter Esc", none, [](Params& p) { p.dl_x = 179; p.m_zmian = 1; p.dl = 1; }},
    {"x Up Enter Esc", none, [](Params& p) { p.dl_x = 200; p.m_zmian = 1; p.dl = 1; }},
    {"x Down Enter Esc", none, [](Params& p) { p.dl_x = 160; p.m_zmian = 1; p.dl = 1; }},
    {"x Up Enter Esc", [] { dl_x = 350; }, [](Params& p) { p.dl_x = 360; p.m_zmian = 1; p.dl = 1; }},
    {"x Left Enter Esc", [] { dl_x = 3; }, [](Params& p) { p.m_zmian = 1; p.dl = 1; }},
    {"x Down Enter Esc", [] { dl_x = 10; }, [](Params& p) { p.dl_x = 3; p.m_zmian = 1; p.dl = 1; }},
    {"x Right Enter Esc", [] { dl_x = 360; }, [](Params& p) { p.m_zmian = 1; p.dl = 1; }},
    {"y Right Right Down Enter Esc", none, [](Params& p) { p.dl_y = 162; p.m_zmian = 1; p.dl = 1; }},
    {"y Up Enter Esc", [] { dl_y = 341; }, [](Params& p) { p.dl_y = 360; p.m_zmian = 1; p.dl = 1; }},
    // K: steps 1 and 100, bounds 5..5000, no Enter action
    {"k Up Enter Esc", none, [](Params& p) { p.k = 1100; }},
    {"k Up Enter Esc", [] { m_licz_max = 5000; }, [](Params&) {}},
    {"k Up Enter Esc", [] { m_licz_max = 4950; }, [](Params& p) { p.k = 5000; }},
    {"k Down Enter Esc", [] { m_licz_max = 5; }, [](Params&) {}},
    {"k Left Enter Esc", [] { m_licz_max = 7; }, [](Params& p) { p.k = 6; }},
    {"k Right Enter Esc", none, [](Params& p) { p.k = 1001; }},
    // T: the float widened, the step added in double, the sum stored as float
    {"t Right Enter Esc", none, [](Params& p) { p.temp = float(0.6f + 0.001); }},
    {"t Left Enter Esc", none, [](Params& p) { p.temp = float(0.6f - 0.001); }},
    {"t Up Enter Esc", none, [](Params& p) { p.temp = float(0.6f + 0.05); }},
    {"t Down Enter Esc", none, [](Params& p) { p.temp = float(0.6f - 0.05); }},
    {"t Right Right Right Enter Esc", none,
     [](Params& p) { p.temp = float(float(float(0.6f + 0.001) + 0.001) + 0.001); }},
    {"t Left Enter Esc", [] { temp = 0.014f; }, [](Params&) {}},
    // adding in float instead would give 0.114000008 here, and 0.049999997 for H below
    {"t Up Up Enter Esc", [] { temp = 0.014f; }, [](Params& p) { p.temp = 0.114f; }},
    {"t Left Left Left Enter Esc", [] { temp = 0.014f; }, [](Params&) {}},
    {"t Down Enter Esc", [] { temp = 0.05f; }, [](Params& p) { p.temp = 0.014f; }},
    {"t Up Enter Esc", [] { temp = 9.98f; }, [](Params& p) { p.temp = 10.0f; }},
    {"t Right Enter Esc", [] { temp = 10.0f; }, [](Params&) {}},
    // H: steps 0.01 and 0.5, bounds -9..9
    {"h Right Enter Esc", none, [](Params& p) { p.h_zew = float(0.0f + 0.01); }},
    {"h Down Enter Esc", none, [](Params& p) { p.h_zew = -0.5f; }},
    {"h 5*Right Enter Esc", none, [](Params& p) { p.h_zew = 0.05f; }},
    {"h Up Enter Esc", [] { h_zew = 8.8f; }, [](Params& p) { p.h_zew = 9.0f; }},
    {"h Left Enter Esc", [] { h_zew = -9.0f; }, [](Params&) {}},
    {"h Down Enter Esc", [] { h_zew = -8.9f; }, [](Params& p) { p.h_zew = -9.0f; }},
    // M: steps 0.001 and 0.05, bounds -1..1; Enter asks for a new configuration
    {"m Up Enter Esc", [] { m_akt = 0.98f; }, [](Params& p) { p.m = 1.0f; p.m_zmian = 1; }},
    {"m Down Enter Esc", [] { m_akt = -1.0f; }, [](Params& p) { p.m_zmian = 1; }},
    {"m Right Enter Esc", none, [](Params& p) { p.m = float(0.0f + 0.001); p.m_zmian = 1; }},
    {"m Down Enter Esc", [] { m_akt = -0.97f; }, [](Params& p) { p.m = -1.0f; p.m_zmian = 1; }},
    // boundary and coupling: right sets, left clears, up and down do nothing
    {"b Right Enter Esc", none, [](Params& p) { p.w_brz = 1; }},
    {"b Left Enter Esc", [] { w_brz = 1; }, [](Params& p) { p.w_brz = 0; }},
    {"b Up Down Enter Esc", none, [](Params&) {}},
    {"f Left Enter Esc", none, [](Params& p) { p.ferr = -1; }},
    {"f Right Enter Esc", [] { ferr = -1; }, [](Params& p) { p.ferr = 1; }},
    {"f Up Down Enter Esc", none, [](Params&) {}},
    // Enter without a change still runs its action
    {"x Enter Esc", none, [](Params& p) { p.m_zmian = 1; p.dl = 1; }},
    {"y Enter Esc", none, [](Params& p) { p.m_zmian = 1; p.dl = 1; }},
    {"m Enter Esc", none, [](Params& p) { p.m_zmian = 1; }},
    {"k Enter Esc", none, [](Params&) {}},
    {"t Enter Esc", none, [](Params&) {}},
    // upper-case letters select nothing
    {"X Right Enter Esc", none, [](Params&) {}},
    {"Y Up Enter Esc", none, [](Params&) {}},
    {"T Up Enter Esc", none, [](Params&) {}},
    {"H Up Enter Esc", none, [](Params&) {}},
    {"K Up Enter Esc", none, [](Params&) {}},
    {"M Up Enter Esc", none, [](Params&) {}},
    {"B Right Enter Esc", none, [](Params&) {}},
    {"F Left Enter Esc", none, [](Params&) {}},
    {"X Esc", none, [](Params&) {}},
    {"T Esc", none, [](Params&) {}},
    // at the value level "M" "K" "H" "P" are the codes of right, left, up and down
    {"x M Enter Esc", none, [](Params& p) { p.dl_x = 181; p.m_zmian = 1; p.dl = 1; }},
    {"x K Enter Esc", none, [](Params& p) { p.dl_x = 179; p.m_zmian = 1; p.dl = 1; }},
    {"x H Enter Esc", none, [](Params& p) { p.dl_x = 200; p.m_zmian = 1; p.dl = 1; }},
    {"x P Enter Esc", none, [](Params& p) { p.dl_x = 160; p.m_zmian = 1; p.dl = 1; }},
    {"b M Enter Esc", none, [](Params& p) { p.w_brz = 1; }},
    // Esc and other codes inside a value loop do nothing
    {"x Esc Right Esc Enter Esc", none, [](Params& p) { p.dl_x = 181; p.m_zmian = 1; p.dl = 1; }},
    {"k Esc q 0 x Enter Esc", none, [](Params&) {}},
    // extended keys: the 0 selects nothing, the scan code is compared as a character
    {"0 116 Right Enter Esc", none, [](Params& p) { p.temp = float(0.6f + 0.001); }}, // Ctrl+Right
    {"0 120 Right Enter Esc", none, [](Params& p) { p.dl_x = 181; p.m_zmian = 1; p.dl = 1; }}, // Alt+1
    {"F6 Up Enter Esc", none, [](Params&) {}},  // scan code 64 is no letter
    {"Right Up Enter Esc", none, [](Params&) {}},
    // other keys at the parameter level, then several parameters in one session
    {"q 1 Enter Space x Right Enter Esc", none, [](Params& p) { p.dl_x = 181; p.m_zmian = 1; p.dl = 1; }},
    {"x Up Enter t Down Enter k Left Enter Esc", none,
     [](Params& p) { p.dl_x = 200; p.temp = float(0.6f - 0.05); p.k = 999; p.m_zmian = 1; p.dl = 1; }},
    {"Esc", none, [](Params&) {}},
};

TEST_F(Editor, KeySequences)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        program_reset();
        m_zmian = 0;
        dl = 2;
        c.start();
        Params want = now();
        c.change(want);
        edit(c.script);
        EXPECT_EQ(now(), want);
    }
}

// The clamped T is the float nearest 0.014, which lies above the double 0.014.
TEST(EditorCase, ClampedTemperatureIsAboveTheDoubleBound)
{
    EXPECT_GT(double(0.014f), 0.014);
}

TEST_F(Editor, KeyListWhileWaitingForAParameter)
{
    prepare("", false);
    junk(376, 1, 638, 94);
    junk(376, 96, 638, 239);
    run_dry();
    const struct {
        int y;
        const char* s;
    } lines[] = {
        {6, " Zmiana wartosci parametrow"},  {20, "X -LX    F -ferro/antyferro"},
        {34, "Y -LY    B -war. brzegowy"},    {48, "T -temperatura   H -pole zewn."},
        {62, "M -magnetyzacja  K -l. krokow"}, {81, "   Esc - powrot do menu "},
    };
    Allowed allowed;
    for (const auto& l : lines) {
        EXPECT_EQ(text_fault(390, l.y, l.s, WHITE), "");
        allowed.text(390, l.y, l.s);
    }
    EXPECT_EQ(allowed.lit_outside(376, 1, 638, 94), "");
    EXPECT_TRUE(all(376, 96, 638, 239, 5)); // the status panel is not touched
}

void expect_prompt()
{
    const struct {
        int y;
        const char* s;
    } lines[] = {
        {15, "     Uzyj strzalek do"},
        {35, " zmiany wartosci parametru"},
        {65, " Enter  - zatwierdzenie"},
    };
    Allowed allowed;
    for (const auto& l : lines) {
        EXPECT_EQ(text_fault(390, l.y, l.s, WHITE), "");
        allowed.text(390, l.y, l.s);
    }
    EXPECT_EQ(allowed.lit_outside(376, 1, 638, 94), "");
}

// The prompt replaces the key list for every key, Esc included, and stays on return.
TEST_F(Editor, ArrowPromptAfterEveryKey)
{
    edit("Esc");
    expect_prompt();
    prepare("k Right", false);
    run_dry();
    expect_prompt();
}

struct Field {
    const char* script;
    void (*start)();
    int l, t, r, b;  // field bar
    int x, y;
    const char* text;
};

const Field fields[] = {
    {"x", none, 422, 154, 482, 164, 433, 155, "180"},
    {"x Right", none, 422, 154, 482, 164, 433, 155, "181"},
    {"x", [] { dl_x = 3; }, 422, 154, 482, 164, 433, 155, "3"},
    {"y", [] { dl_y = 360; }, 550, 154, 638, 164, 561, 155, "360"},
    {"b", none, 561, 174, 638, 184, 572, 175, "period."},
    {"b Right", none, 561, 174, 638, 184, 572, 175, "sztywn."},
    {"f", none, 380, 174, 482, 184, 390, 175, " Ferro"},
    {"f Left", none, 380, 174, 482, 184, 390, 175, " Antyferro"},
    {"t", none, 411, 194, 482, 204, 425, 195, " 0.600"},
    {"t Right", none, 411, 194, 482, 204, 425, 195, " 0.601"},
    {"t", [] { temp = 10.0f; }, 411, 194, 482, 204, 425, 195, "10.000"},
    {"t Left", [] { temp = 0.014f; }, 411, 194, 482, 204, 425, 195, " 0.014"},
    {"h", none, 543, 194, 630, 204, 555, 195, "0.00"},
    {"h Down", [] { h_zew = -8.5f; }, 543, 194, 630, 204, 555, 195, "-9.00"},
    {"k", none, 584, 214, 638, 224, 586, 215, "1000"},
    {"k Up", [] { m_licz_max = 4999; }, 584, 214, 638, 224, 586, 215, "5000"},
    {"m", none, 411, 114, 490, 124, 422, 115, "0.0000"},
    {"m Down", [] { m_akt = -0.99f; }, 411, 114, 490, 124, 422, 115, "-1.0000"},
};

// At the value level the field is redrawn in its bar, in green, after every key.
TEST_F(Editor, FieldsInTheirBars)
{
    for (const Field& f : fields) {
        SCOPED_TRACE(f.script);
        program_reset();
        f.start();
        prepare(f.script, false);
        junk(376, 96, 638, 239);
        run_dry();
        EXPECT_EQ(text_fault(f.x, f.y, f.text, GREEN), "");
        Allowed allowed;
        allowed.text(f.x, f.y, f.text);
        EXPECT_EQ(allowed.lit_outside(f.l, f.t, f.r, f.b), "");
        // outside the bar the status panel keeps what it had
        EXPECT_EQ(count(376, 96, 638, 239, 5), 263 * 144 - (f.r - f.l + 1) * (f.b - f.t + 1));
        expect_prompt();
    }
}

void expect_frame(int right, int bottom, int colour)
{
    EXPECT_TRUE(all(3, 3, right, 3, colour));
    EXPECT_TRUE(all(3, bottom, right, bottom, colour));
    EXPECT_TRUE(all(3, 3, 3, bottom, colour));
    EXPECT_TRUE(all(right, 3, right, bottom, colour));
    EXPECT_TRUE(all(4, 4, right - 1, 4, colour));
    EXPECT_TRUE(all(4, bottom - 1, right - 1, bottom - 1, colour));
    EXPECT_TRUE(all(4, 4, 4, bottom - 1, colour));
    EXPECT_TRUE(all(right - 1, 4, right - 1, bottom - 1, colour));
}

// Enter on the boundary draws the rigid frame in yellow, or erases it, changed or not.
TEST_F(Editor, BoundaryFrame)
{
    edit("b Right Enter Esc");
    expect_frame(366, 366, YELLOW);
    int frame = count(0, 0, 369, 369, YELLOW);
    EXPECT_EQ(frame, 4 * 363 + 4 * 361);
    prepare("b Enter Esc");
    EXPECT_EQ(count(0, 0, 369, 369, YELLOW), 0);
    run_to_esc();
    expect_frame(366, 366, YELLOW);
    EXPECT_EQ(count(0, 0, 369, 369, YELLOW), frame);
    prepare("b Left Enter Esc");
    junk(3, 3, 366, 366);
    run_to_esc();
    expect_frame(366, 366, 0);
    EXPECT_EQ(count(5, 5, 364, 364, 5), 360 * 360);
}

// After a new size the frame follows it, with the cell size back at 1.
TEST_F(Editor, BoundaryFrameAfterANewSize)
{
    edit("x Up Enter y Down Enter b Right Enter Esc");
    expect_frame(206, 166, YELLOW);
    EXPECT_EQ(count(0, 0, 369, 369, YELLOW), 4 * 203 + 4 * 163 - 8);
}

// A 4 x 4 lattice of +1 with a periodic border of copies, corners and the cells
// beyond the frame marked so that a write to them shows.
void aligned_4x4()
{
    dl_x = dl_y = 4;
    for (int x = 0; x < 7; x++)
        for (int y = 0; y < 7; y++)
            is[x][y] = 7;
    for (int x = 0; x <= 5; x++)
        for (int y = 0; y <= 5; y++)
            is[x][y] = 1;
    is[0][0] = is[0][5] = is[5][0] = is[5][5] = 7;
    energ = 99.0;
}

int border_cells_equal(int v)
{
    int n = 0;
    for (int i = 1; i <= 4; i++)
        n += (is[i][0] == v) + (is[i][5] == v) + (is[0][i] == v) + (is[5][i] == v);
    return n;
}

bool untouched_outside_the_border()
{
    for (int x = 0; x < 7; x++)
        for (int y = 0; y < 7; y++) {
            bool lattice = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            bool border = (x == 0 || x == 5) != (y == 0 || y == 5) && x <= 5 && y <= 5;
            if (lattice && is[x][y] != 1)
                return false;
            if (!lattice && !border && is[x][y] != 7)
                return false;
        }
    return true;
}

// Enabled once the engine lands: the energy and the border fill are its own.
TEST_F(Editor, EnterRecomputesTheEnergy)
{
    const struct {
        const char* script;
        double energ;
    } edits[] = {
        {"f Left Enter Esc", 4.0},
        {"h Up Enter Esc", -4.5},
        {"h Enter Esc", -4.0},
        {"t Down Enter Esc", -4.0},
        {"f Enter Esc", -4.0},
        {"k Up Enter Esc", 99.0},
        {"x Enter Esc", 99.0},
        {"m Enter Esc", 99.0},
    };
    for (const auto& c : edits) {
        SCOPED_TRACE(c.script);
        program_reset();
        aligned_4x4();
        edit(c.script);
        EXPECT_EQ(energ, c.energ);
    }
}

TEST_F(Editor, EnterOnTheBoundaryRefillsTheBorder)
{
    aligned_4x4();
    dl = 6;
    edit("b Right Enter Esc");
    EXPECT_EQ(border_cells_equal(0), 16);
    EXPECT_TRUE(untouched_outside_the_border());
    // corners 2, edges 3, inside 4: 48 over 16 cells
    EXPECT_EQ(energ, -3.0);
    expect_frame(30, 30, YELLOW);

    edit("b Left Enter Esc");
    EXPECT_EQ(border_cells_equal(1), 16);
    EXPECT_TRUE(untouched_outside_the_border());
    EXPECT_EQ(energ, -4.0);
    EXPECT_EQ(count(0, 0, 369, 369, YELLOW), 0);

    // unchanged, and still refilled
    for (int i = 1; i <= 4; i++)
        is[i][0] = is[i][5] = is[0][i] = is[5][i] = 0;
    energ = 99.0;
    edit("b Enter Esc");
    EXPECT_EQ(border_cells_equal(1), 16);
    EXPECT_EQ(energ, -4.0);
}

} // namespace
