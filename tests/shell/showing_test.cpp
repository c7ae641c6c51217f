// The window back ends' program side (shell/showing) without any window: the keys
// typed first, F12 and F2 at a look at the keys, an Esc ending a paced wait.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/experiment.h"
#include "shell/pace.h"
#include "shell/showing.h"
#include "platform/texts.h"
#include "tests/support/fake_host.h"

namespace {

KeyCodes code(uint8_t c)
{
    KeyCodes k{};
    k.n = 1;
    k.c[0] = c;
    return k;
}

// The shared state as at a program's start: the tests run one after another in one
// process too, in any order.
class ProgramSide : public testing::Test {
protected:
    void SetUp() override { showing_reset(); }
};

TEST_F(ProgramSide, TheFirstCodesComeBeforeKeysTypedEarlierOnce)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_PL);
    Experiment e;
    char why[160];
    ASSERT_EQ(experiment_set(&e, "k", "7", why, sizeof why), EXPERIMENT_SET);
    uint8_t codes[EXPERIMENT_MAX_CODES];
    const int n = experiment_keys(e, codes);
    ASSERT_GT(n, 0);
    showing_prepare(e);
    showing_press(code('a'));
    std::vector<int> read, typed(codes, codes + n);
    for (int i = 0; i <= n; i++)
        read.push_back(showing_getch());
    typed.push_back('a');
    EXPECT_EQ(read, typed);
    showing_press(code('b'));
    EXPECT_EQ(showing_getch(), 'b'); // not typed again
}

TEST_F(ProgramSide, F12SavesAtTheNextLookAndTheTitleSaysSo)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_PL);
    showing_ask_to_save();
    EXPECT_EQ(fake_calls.saves, 0); // the window's thread never saves
    EXPECT_EQ(showing_kbhit(), 0);
    EXPECT_EQ(fake_calls.saves, 1);
    EXPECT_EQ(fake_calls.notes, 1);
    char title[256];
    EXPECT_GT(showing_title(title, sizeof title), 0); // the note's end is timed
    EXPECT_STREQ(title, "zapisano");
    showing_kbhit();
    EXPECT_EQ(fake_calls.saves, 1); // once a press
}

TEST_F(ProgramSide, F2ChangesTheProgramsLanguageAtItsNextLook)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_PL);
    showing_switch_language();
    EXPECT_EQ(showing_lang(), LANG_EN);
    EXPECT_EQ(text_lang(), LANG_PL);
    showing_kbhit();
    EXPECT_EQ(text_lang(), LANG_EN);
}

// Keys outside a run beyond the queue: the windows' program reads them all as they come,
// the page's, which cannot read while they come, keeps the queue's 64.
TEST_F(ProgramSide, KeysBeyondTheQueueWaitOnlyWhereTheProgramReadsAsTheyCome)
{
    for (bool one_thread : {false, true}) {
        showing_start(fake_host(one_thread), PACE_UNLIMITED, LANG_PL);
        for (int i = 0; i < 100; i++)
            showing_press(code('m'));
        int read = 0;
        while (showing_kbhit()) {
            EXPECT_EQ(showing_getch(), 'm');
            read++;
        }
        EXPECT_EQ(read, one_thread ? 64 : 100) << one_thread;
        showing_run_ended();
    }
}

// getch waiting with nothing queued tells how many codes it took (the page's probe).
TEST_F(ProgramSide, IdleCodesWhileGetchWaits)
{
    showing_start(fake_host(), PACE_UNLIMITED, LANG_PL);
    EXPECT_EQ(showing_idle_codes(), -1);
    fake_calls.during_wait = [] {
        EXPECT_EQ(showing_idle_codes(), 1);
        showing_press(code('b'));
    };
    showing_press(code('a'));
    EXPECT_EQ(showing_getch(), 'a');
    EXPECT_EQ(showing_getch(), 'b');
    EXPECT_EQ(showing_idle_codes(), -1);
}

// At one step a second a look after a step waits a second; an Esc typed meanwhile ends
// the wait at once.
TEST_F(ProgramSide, AnEscEndsAPacedWait)
{
    showing_start(fake_host(), 1, LANG_PL);
    fake_calls.during_wait = [] { showing_press(code(27)); };
    EXPECT_EQ(showing_kbhit(), 1);
    ASSERT_EQ(fake_calls.waits.size(), 1u);
    EXPECT_GT(fake_calls.waits[0], 900000);
    EXPECT_EQ(showing_getch(), 27);
    showing_run_ended();
}

} // namespace
