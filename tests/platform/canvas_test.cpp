// Contract tests of the drawing operations, read back from the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "hosts/headless/headless.h"

namespace {

struct Canvas : ::testing::Test {
    void SetUp() override { canvas_open(); }
};

// Number of pixels of the whole screen that hold colour c.
int count_color(uint8_t c)
{
    int n = 0;
    for (auto& row : canvas)
        n += int(std::count(row, row + SCR_W, c));
    return n;
}

// Pixels that differ from "c inside (l, t)-(r, b), 0 elsewhere".
int rect_mismatches(int l, int t, int r, int b, uint8_t c)
{
    int bad = 0;
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++) {
            bool in = x >= l && x <= r && y >= t && y <= b;
            bad += canvas[y][x] != (in ? c : 0);
        }
    return bad;
}

struct BarCase {
    int16_t left, top, right, bottom;
    int l, t, r, b;  // what is filled after clipping; l > r when nothing is
};

const BarCase bar_cases[] = {
    {10, 20, 10, 20, 10, 20, 10, 20},          // one pixel
    {3, 4, 7, 9, 3, 4, 7, 9},                  // both corners included
    {0, 0, 639, 479, 0, 0, 639, 479},          // the whole screen
    {639, 479, 639, 479, 639, 479, 639, 479},  // the last pixel
    {630, 470, 700, 500, 630, 470, 639, 479},  // clipped at 639 and 479
    {-5, -7, 2, 3, 0, 0, 2, 3},                // clipped at negative coordinates
    {-32768, -32768, 32767, 32767, 0, 0, 639, 479},
    {-10, -10, -1, -1, 1, 0, 0, 0},            // wholly off the screen
    {640, 0, 700, 10, 1, 0, 0, 0},
    {0, 480, 10, 490, 1, 0, 0, 0},
};

TEST_F(Canvas, BarFillsItsRectangleCornersIncludedAndClips)
{
    for (const BarCase& k : bar_cases) {
        canvas_open();
        setfillstyle(SOLID_FILL, 9);
        bar(k.left, k.top, k.right, k.bottom);
        EXPECT_EQ(rect_mismatches(k.l, k.t, k.r, k.b, 9), 0)
            << "bar(" << k.left << ", " << k.top << ", " << k.right << ", " << k.bottom << ")";
    }
}

TEST_F(Canvas, ColourNumbersUseTheirLowFourBits)
{
    const int16_t numbers[] = {60, 56, 58, 62, 63, 16, 0, 15, -1};
    for (int16_t n : numbers) {
        canvas_open();
        setfillstyle(SOLID_FILL, n);
        bar(0, 0, 1, 0);
        setcolor(n);
        line(0, 1, 1, 1);
        outtextxy(0, 2, "|");
        uint8_t want = uint8_t(n & 15);
        EXPECT_EQ(canvas[0][0], want) << "fill " << n;
        EXPECT_EQ(canvas[1][1], want) << "line " << n;
        EXPECT_EQ(canvas[2][2], want) << "text " << n;
    }
}

TEST_F(Canvas, RectangleIsAnOutlineThroughAllFourCorners)
{
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    setcolor(14);
    rectangle(10, 20, 15, 30);
    for (int y = 15; y <= 35; y++)
        for (int x = 5; x <= 20; x++) {
            bool inside = x >= 10 && x <= 15 && y >= 20 && y <= 30;
            bool edge = inside && (x == 10 || x == 15 || y == 20 || y == 30);
            EXPECT_EQ(canvas[y][x], edge ? 14 : 5) << x << "," << y;
        }
    // The screen's own border: every edge pixel, nothing more.
    canvas_open();
    rectangle(0, 0, 639, 479);
    EXPECT_EQ(count_color(15), 2 * 640 + 2 * 478);
    EXPECT_EQ(canvas[0][639], 15);
    EXPECT_EQ(canvas[479][0], 15);
    EXPECT_EQ(canvas[479][639], 15);
    EXPECT_EQ(canvas[1][1], 0);
}

// A drawn line holds exactly one pixel for every step along its longer axis, each the
// nearest to the ideal line, the end points among them.
void expect_line(int x1, int y1, int x2, int y2)
{
    canvas_open();
    line(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
    SCOPED_TRACE("line(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " +
                 std::to_string(x2) + ", " + std::to_string(y2) + ")");
    int dx = x2 - x1, dy = y2 - y1;
    int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(canvas[y1][x1], 15);
    EXPECT_EQ(canvas[y2][x2], 15);
    EXPECT_EQ(count_color(15), steps + 1);
    bool x_major = std::abs(dx) >= std::abs(dy);
    for (int i = 0; i <= steps; i++) {
        // Step i of the ideal line; its coordinate along the longer axis is whole.
        double t = steps ? double(i) / steps : 0;
        double ix = x1 + t * dx, iy = y1 + t * dy;
        int lit = 0;
        for (int j = 0; j < (x_major ? SCR_H : SCR_W); j++) {
            int x = x_major ? int(std::lround(ix)) : j;
            int y = x_major ? j : int(std::lround(iy));
            if (canvas[y][x] != 15)
                continue;
            lit++;
            EXPECT_LE(std::fabs(x_major ? y - iy : x - ix), 0.5) << "at " << x << "," << y;
        }
        EXPECT_EQ(lit, 1) << "step " << i;
    }
}

TEST_F(Canvas, LinesInEveryDirectionIncludeBothEndPoints)
{
    const int ends[][2] = {
        {7, 3}, {3, 7}, {-3, 7}, {-7, 3}, {-7, -3}, {-3, -7}, {3, -7}, {7, -3},  // octants
        {11, 4}, {-5, 13}, {200, -199},
        {10, 0}, {-10, 0}, {0, 10}, {0, -10}, {6, 6}, {-6, 6}, {0, 0},
    };
    for (auto& e : ends)
        expect_line(320, 240, 320 + e[0], 240 + e[1]);
    expect_line(0, 0, 639, 479);
    expect_line(639, 0, 0, 479);
}

TEST_F(Canvas, LinesAreClippedPixelByPixel)
{
    line(-10, 100, 20, 100);
    EXPECT_EQ(rect_mismatches(0, 100, 20, 100, 15), 0);

    canvas_open();
    line(-30000, 240, 30000, 240);
    EXPECT_EQ(rect_mismatches(0, 240, 639, 240, 15), 0);

    // Steep, leaving through the bottom edge: the part on screen is where it would be.
    canvas_open();
    line(600, 470, 607, 491);
    EXPECT_EQ(count_color(15), 10);
    for (int y = 470; y <= 479; y++)  // the pixel nearest to x = 600 + (y - 470) / 3
        EXPECT_EQ(canvas[y][600 + (y - 470 + 1) / 3], 15) << y;

    canvas_open();
    line(-5, -5, -1, -9);
    line(700, 10, 640, 20);
    EXPECT_EQ(count_color(0), SCR_W * SCR_H);
}

TEST_F(Canvas, CleardeviceMakesTheWholeScreenColourZero)
{
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 479);
    cleardevice();
    EXPECT_EQ(count_color(0), SCR_W * SCR_H);
}

TEST_F(Canvas, OpeningClearsTheScreenAndRestoresTheDefaults)
{
    setcolor(3);
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, 639, 479);
    canvas_open();
    EXPECT_EQ(count_color(0), SCR_W * SCR_H);
    bar(0, 0, 0, 0);
    line(1, 0, 1, 0);
    outtextxy(2, 1, "|");
    EXPECT_EQ(canvas[0][0], 15);
    EXPECT_EQ(canvas[0][1], 15);
    EXPECT_EQ(canvas[1][4], 15);
}

struct TextCase {
    int16_t x, y;
    const char* text;
};

const TextCase text_cases[] = {
    {100, 50, "Ab%"},    // inside the screen
    {0, 0, "<M>"},       // at the origin
    {628, 100, "xyz"},   // cut at 639, the last character wholly off
    {300, 474, "gj_"},   // cut at 479, descenders off
    {-12, -3, "Wq!"},    // cut at negative coordinates
};

TEST_F(Canvas, TextPlacesCharacterKAtXPlus8KInTheCurrentColour)
{
    for (const TextCase& k : text_cases) {
        canvas_open();
        setfillstyle(SOLID_FILL, 3);
        bar(0, 0, 639, 479);
        setcolor(14);
        outtextxy(k.x, k.y, k.text);
        int n = int(std::string(k.text).size());
        int bad = 0;
        for (int y = 0; y < SCR_H; y++)
            for (int x = 0; x < SCR_W; x++) {
                int col = x - k.x, row = y - k.y;
                bool lit = false;
                if (col >= 0 && col < 8 * n && row >= 0 && row < 8) {
                    unsigned char c = static_cast<unsigned char>(k.text[col / 8]);
                    lit = font8x8[c - FONT_FIRST][row] & (0x80 >> col % 8);
                }
                // Blank pixels of a character cell keep the colour under them.
                bad += canvas[y][x] != (lit ? 14 : 3);
            }
        EXPECT_EQ(bad, 0) << "outtextxy(" << k.x << ", " << k.y << ", \"" << k.text << "\")";
    }
}

TEST_F(Canvas, ClosingKeepsThePicture)
{
    bar(5, 5, 5, 5);
    canvas_close();
    EXPECT_FALSE(canvas_is_open());
    EXPECT_EQ(canvas[5][5], 15);
}

struct Op {
    const char* name;
    std::function<void()> call;
};

const std::vector<Op>& drawing_ops()
{
    static const std::vector<Op> ops = {
        {"cleardevice", [] { cleardevice(); }},
        {"setcolor", [] { setcolor(2); }},
        {"setfillstyle", [] { setfillstyle(SOLID_FILL, 2); }},
        {"setlinestyle", [] { setlinestyle(SOLID_LINE, 0, 1); }},
        {"settextstyle", [] { settextstyle(1, 0, 4); }},
        {"bar", [] { bar(1, 1, 2, 2); }},
        {"rectangle", [] { rectangle(1, 1, 2, 2); }},
        {"line", [] { line(1, 1, 2, 2); }},
        {"outtextxy", [] { outtextxy(1, 1, "a"); }},
    };
    return ops;
}

TEST_F(Canvas, EveryDrawingCallTellsTheBackEndToPresent)
{
    for (const Op& op : drawing_ops()) {
        uint32_t before = canvas_generation;
        op.call();
        EXPECT_NE(canvas_generation, before) << op.name;
    }
}

// Without the graphics mode every drawing call ends the program, touching nothing.
// The headless back end ends it by unwinding to headless_run with the status.
TEST_F(Canvas, DrawingWithoutGraphicsModeEndsTheProgramWith255)
{
    for (const Op& op : drawing_ops()) {
        canvas_open();
        canvas_close();
        int status = -1;
        testing::internal::CaptureStdout();
        try {
            op.call();
        } catch (const HeadlessEnd& end) {
            status = end.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "BGI Error: Graphics not initialized (use 'initgraph')\n\n")
            << op.name;
        EXPECT_EQ(status, 255) << op.name;
        EXPECT_EQ(count_color(0), SCR_W * SCR_H) << op.name;
    }
}

} // namespace

// The help and the quit line draw into a picture of their own by the same drawing as the
// screen's: the same pixels, and the screen untouched by them.
namespace {

TEST_F(Canvas, APictureOfItsOwnIsDrawnAsTheScreenIsAndLeavesIt)
{
    static uint8_t own[SCR_H][SCR_W];
    ::Canvas c = canvas_over(&own[0][0]);
    draw_clear(c);
    c.fill = 3;
    draw_bar(c, -4, 10, 200, 300);
    c.color = 14;
    draw_rectangle(c, 20, 30, 630, 470);
    draw_line(c, 639, 0, 0, 479);
    draw_text(c, 628, 100, "Ab%xyz");
    EXPECT_EQ(c.clipped, 6u); // the bar and the five characters at or past the edge
    EXPECT_EQ(count_color(0), SCR_W * SCR_H) << "the screen was drawn on";

    setfillstyle(SOLID_FILL, 3);
    bar(-4, 10, 200, 300);
    setcolor(14);
    rectangle(20, 30, 630, 470);
    line(639, 0, 0, 479);
    outtextxy(628, 100, "Ab%xyz");
    EXPECT_EQ(std::memcmp(own, canvas, sizeof own), 0);
    canvas_clipped = 0;
}

} // namespace
