// An Esc that arrives during a run and that the run does not read stops only the run.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "platform/canvas.h"
#include "hosts/headless/headless.h"

using namespace sim;

namespace {

const char short_runs[] = "Space k 10*Down Enter Esc "; // K = 5: a run of four steps

struct EscCase {
    const char* keys;
    bool ends;     // the program ended by Esc (else the script ran dry in the menu)
    int16_t wykr;  // each w that reaches the menu advances the chart kind
    int16_t m_licz;
};

TEST(RunEnd, UnreadEscIsDroppedOtherKeysReachTheMenu)
{
    const EscCase cases[] = {
        // The run ends at K with the Esc still waiting: it goes, the w after it stays.
        {"Enter 8*!x !Esc !w", false, 2, 5},
        {"Enter 8*!x !Esc !Esc !w !w", false, 3, 5},
        // The Esc that stops the run is read; a second one pressed with it goes.
        {"Enter !Esc !Esc !w", false, 2, 2},
        // Extended keys waiting keep both their codes: Up does nothing, F1 nothing.
        {"Enter 8*!x !Esc !Up !F1 !w", false, 2, 5},
        // Keys pressed after the run, when the menu waits for them, act as ever.
        {"Enter 8*!x !Esc w Esc", true, 2, 5},
        {"Enter Esc", true, 1, 5},
    };
    for (const EscCase& c : cases) {
        HeadlessOptions options;
        std::string error;
        ASSERT_TRUE(parse_key_script(std::string(short_runs) + c.keys, &options.keys, &error))
            << error;
        options.fixed_clock = true;
        options.clock = 7;
        EXPECT_EQ(headless_run(options), 0) << c.keys;
        EXPECT_EQ(canvas_is_open(), !c.ends) << c.keys;
        EXPECT_EQ(wykr, c.wykr) << c.keys;
        EXPECT_EQ(m_licz, c.m_licz) << c.keys;
    }
}

} // namespace
