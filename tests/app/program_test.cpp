// The program run in-process: start-up, the frame, the key table and the run loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "platform/canvas.h"
#include "hosts/headless/headless.h"

using namespace sim;

namespace {

int run_keys(const std::string& script, HeadlessOptions options = {})
{
    std::string error;
    if (!parse_key_script(script, &options.keys, &error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    options.fixed_clock = true;
    options.clock = 12345;
    return headless_run(options);
}

TEST(Program, StartUpDrawsTheFixedFrame)
{
    ASSERT_EQ(run_keys(""), 0);
    // The outlines, lines and their ends, in white.
    for (int x = 0; x <= 369; x++) {
        EXPECT_EQ(canvas[0][x], 15) << x;
        EXPECT_EQ(canvas[369][x], 15) << x;
    }
    for (int y = 0; y <= 369; y++) {
        EXPECT_EQ(canvas[y][0], 15) << y;
        EXPECT_EQ(canvas[y][369], 15) << y;
    }
    for (int x = 375; x <= 639; x++) {
        EXPECT_EQ(canvas[0][x], 15) << x;
        EXPECT_EQ(canvas[240][x], 15) << x;
        EXPECT_EQ(canvas[95][x], 15) << x;
        EXPECT_EQ(canvas[247][x], 15) << x;
    }
    for (int y = 0; y <= 240; y++) {
        EXPECT_EQ(canvas[y][375], 15) << y;
        EXPECT_EQ(canvas[y][639], 15) << y;
    }
    // The gaps between the regions stay background.
    for (int x = 370; x <= 374; x++)
        for (int y = 0; y < SCR_H; y++)
            EXPECT_EQ(canvas[y][x], 0) << x << "," << y;
    for (int y = 241; y <= 246; y++)
        for (int x = 375; x < SCR_W; x++)
            EXPECT_EQ(canvas[y][x], 0) << x << "," << y;
}

TEST(Program, RefusalTouchesNeitherScreenNorRandomSources)
{
    HeadlessOptions options;
    options.no_vga = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_keys("Enter Esc", options), 27);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n\n\a----------\n\rProgram pracuje tylko z grafika VGA!");
    EXPECT_EQ(x1, 0.0);
    EXPECT_EQ(m_zmian, 1);
    EXPECT_EQ(m_licz, 0);
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++)
            ASSERT_EQ(canvas[y][x], 0);
}

TEST(Program, EscEndsWithZeroAndClosesTheGraphicsMode)
{
    EXPECT_EQ(run_keys("Esc w"), 0);
    EXPECT_FALSE(canvas_is_open());
    EXPECT_EQ(wykr, 1); // the key after Esc was never read
}

struct KeyCase {
    const char* script;
    int16_t wykr;
    int16_t m_licz;
    int16_t m_zmian;
};

TEST(Program, KeyTable)
{
    const KeyCase cases[] = {
        {"", 1, 1, 0},
        {"w", 2, 1, 0},
        {"w w w w", 1, 1, 0},
        {"W M", 1, 1, 0},            // upper case does nothing
        {"Up Down Left Right", 1, 1, 0}, // 0 and a scan code that is in no row
        {"0 119", 2, 1, 0},          // Ctrl+Home: the scan code of "w"
        {"m", 1, 0, 0},              // reset: no sample
        {"m w", 2, 0, 0},            // kind advances, nothing to draw
        {"m 0 109", 1, 0, 0},        // Alt+F6: the scan code of "m"
        {"m Backspace", 1, 1, 0},    // new configuration recorded as sample 0
        {"Enter", 1, 1000, 0},       // runs up to K
        {"w w Enter", 1, 1000, 0},   // a run shows chart 1
        {"Enter Enter", 1, 1000, 0}, // finished run: reset and K steps again
        {"Enter 3*!x !Esc", 1, 5, 0},  // keys typed during a run: one per step
        {"Enter !Esc", 1, 2, 0},     // the step in progress completes and counts
        {"Enter !x", 1, 1000, 0},    // other keys are dropped
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(run_keys(c.script), 0) << c.script;
        EXPECT_EQ(wykr, c.wykr) << c.script;
        EXPECT_EQ(m_licz, c.m_licz) << c.script;
        EXPECT_EQ(m_zmian, c.m_zmian) << c.script;
    }
}

TEST(Program, InterruptedRunContinuesFromWhereItStopped)
{
    EXPECT_EQ(run_keys("Enter !4*x !Esc Enter !Esc"), 0);
    EXPECT_EQ(m_licz, 7); // 1 + 5 steps, then 1 more without a reset
}

TEST(Program, ScriptRunningDryEndsWithZeroAndKeepsTheScreen)
{
    EXPECT_EQ(run_keys("w"), 0);
    EXPECT_TRUE(canvas_is_open()); // ended while waiting, not by Esc
    EXPECT_EQ(canvas[0][0], 15);
}

} // namespace

namespace {

TEST(Program, ExtendedKeyWithTheScanCodeOfSpaceOpensTheEditor)
{
    // Alt+D is 0, 32: the 0 costs a pass, the 32 opens the editor like Space.
    EXPECT_EQ(run_keys("0 32 x Right Enter Esc"), 0);
    EXPECT_EQ(dl_x, 181);
    EXPECT_EQ(m_zmian, 0); // the new configuration was made when the editor returned
    EXPECT_EQ(m_licz, 1);
    EXPECT_EQ(dl, 1);      // a side above 180 keeps 1-pixel cells
}

} // namespace
