// The pace of the showing back ends: the pace list, its title and its waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/handover.h"
#include "shell/pace.h"
#include "platform/texts.h"

namespace {

TEST(Pace, PlusAndMinusStepThroughTheList)
{
    std::vector<int> up = {PACE_UNLIMITED};
    int p = 1;
    for (int i = 0; i < 12; i++) {
        up.push_back(p);
        p = pace_faster(p);
    }
    EXPECT_EQ(up, (std::vector<int>{0, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 0, 0}));
    EXPECT_EQ(pace_slower(PACE_UNLIMITED), 1000);
    EXPECT_EQ(pace_slower(1000), 500);
    EXPECT_EQ(pace_slower(2), 1);
    EXPECT_EQ(pace_slower(1), 1);
}

TEST(Pace, CommandLineTakesTheListOnly)
{
    for (const char* good : {"1", "2", "20", "1000"}) {
        int p = -1;
        EXPECT_TRUE(pace_parse(good, &p)) << good;
        EXPECT_EQ(p, std::stoi(good));
    }
    int unlimited = -1;
    EXPECT_TRUE(pace_parse("unlimited", &unlimited));
    EXPECT_EQ(unlimited, PACE_UNLIMITED);
    for (const char* bad : {"", "0", "3", "020", "20x", " 20", "-1", "1e3", "10000", "x", "Unlimited", "unlimited "}) {
        int p = -1;
        EXPECT_FALSE(pace_parse(bad, &p)) << bad;
        EXPECT_EQ(p, -1) << bad;
    }
}

TEST(Pace, TitleNamesThePace)
{
    char t[64];
    pace_title(PACE_UNLIMITED, LANG_PL, t, sizeof t);
    EXPECT_STREQ(t, "Model Isinga");
    pace_title(20, LANG_PL, t, sizeof t);
    EXPECT_STREQ(t, "Model Isinga - 20 krokow/s");
    pace_title(1000, LANG_PL, t, 13);
    EXPECT_STREQ(t, "Model Isinga"); // cut short, still terminated
}

TEST(Pace, TitleSaysThePaceInEachLanguage)
{
    struct Case {
        Lang lang;
        int pace;
        const char* title;
    };
    const Case cases[] = {
        {LANG_PL, 1, "Model Isinga - 1 krok/s"},
        {LANG_PL, 2, "Model Isinga - 2 kroki/s"},
        {LANG_PL, 5, "Model Isinga - 5 krokow/s"},
        {LANG_PL, 1000, "Model Isinga - 1000 krokow/s"},
        {LANG_PL, PACE_UNLIMITED, "Model Isinga"},
        {LANG_EN, 1, "Ising Model - 1 step/s"},
        {LANG_EN, 2, "Ising Model - 2 steps/s"},
        {LANG_EN, 500, "Ising Model - 500 steps/s"},
        {LANG_EN, PACE_UNLIMITED, "Ising Model"},
    };
    for (const Case& c : cases) {
        char t[64];
        pace_title(c.pace, c.lang, t, sizeof t);
        EXPECT_STREQ(t, c.title);
    }
}

// A run's boundaries as a back end meets them: waits until due, then steps.
TEST(Pace, StepsAreSpreadEvenly)
{
    Pacer p;
    pace_set(&p, 50); // 20 ms
    int64_t now = 1000000;
    EXPECT_EQ(pace_wait_us(&p, now), 20000); // the first step counts from its end
    EXPECT_EQ(pace_wait_us(&p, now + 5000), 15000);
    EXPECT_EQ(pace_wait_us(&p, now + 20000), 0);
    // A step of 1 ms, and a wait that overslept by 2 ms: made up at the next one.
    EXPECT_EQ(pace_wait_us(&p, now + 21000), 19000);
    EXPECT_EQ(pace_wait_us(&p, now + 42000), 0);
    EXPECT_EQ(pace_wait_us(&p, now + 43000), 17000);
    // A step that took 50 ms: not made up, the next one a whole period on.
    EXPECT_EQ(pace_wait_us(&p, now + 110000), 0);
    EXPECT_EQ(pace_wait_us(&p, now + 111000), 19000);
    // The next run starts its own count.
    pace_run_ended(&p);
    EXPECT_EQ(pace_wait_us(&p, now + 500000), 20000);
}

TEST(Pace, UnlimitedNeverWaits)
{
    Pacer p;
    EXPECT_EQ(pace_wait_us(&p, 1), 0);
    pace_set(&p, 1);
    EXPECT_EQ(pace_wait_us(&p, 1000), 1000000);
    pace_set(&p, PACE_UNLIMITED);
    EXPECT_EQ(pace_wait_us(&p, 2000), 0);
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

} // namespace
