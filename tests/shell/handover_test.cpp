// The canvas handed from the program to the showing side: the newest picture published,
// and which paces show every step.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "shell/handover.h"
#include "shell/pace.h"

namespace {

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

} // namespace
