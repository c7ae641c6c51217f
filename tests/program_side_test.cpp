// The window back ends' program side (shell/showing) without any window: the keys
// typed first, F12 and F2 at a look at the keys, an Esc ending a paced wait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/experiment.h"
#include "shell/pace.h"
#include "shell/showing.h"
#include "platform/texts.h"

namespace {

int notes;
std::vector<int64_t> waits;
bool esc_while_waiting;

KeyCodes code(uint8_t c)
{
    KeyCodes k{};
    k.n = 1;
    k.c[0] = c;
    return k;
}

} // namespace

// ---- a back end of its own ----

void host_picture_ready() {}

void host_note_ready()
{
    notes++;
}

void host_program_woken() {}

void host_pace_wait(std::unique_lock<std::mutex>& hold, std::condition_variable&, int64_t us)
{
    waits.push_back(us);
    if (esc_while_waiting) {
        hold.unlock();
        showing_press(code(27));
        hold.lock();
    }
}

namespace {

// Each test runs in a process of its own (ctest), so the shared state starts afresh.
TEST(ProgramSide, TheFirstCodesComeBeforeKeysTypedEarlierOnce)
{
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

TEST(ProgramSide, F12SavesAtTheNextLookAndTheTitleSaysSo)
{
    char dir[] = "/tmp/program_side_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    showing_start(PACE_UNLIMITED, LANG_PL);
    showing_ask_to_save();
    EXPECT_EQ(notes, 0); // the window's thread never saves
    EXPECT_EQ(showing_kbhit(), 0);
    EXPECT_EQ(notes, 1);
    char title[256];
    EXPECT_GT(showing_title(title, sizeof title), 0); // the note's end is timed
    EXPECT_EQ(std::string(title).rfind("zapisano: ", 0), 0u) << title;
    showing_kbhit();
    EXPECT_EQ(notes, 1); // once a press
    EXPECT_EQ(std::system((std::string("rm -rf ") + dir).c_str()), 0);
}

TEST(ProgramSide, F2ChangesTheProgramsLanguageAtItsNextLook)
{
    showing_start(PACE_UNLIMITED, LANG_PL);
    showing_switch_language();
    EXPECT_EQ(showing_lang(), LANG_EN);
    EXPECT_EQ(text_lang(), LANG_PL);
    showing_kbhit();
    EXPECT_EQ(text_lang(), LANG_EN);
}

// At one step a second a look after a step waits a second; an Esc typed meanwhile ends
// the wait at once.
TEST(ProgramSide, AnEscEndsAPacedWait)
{
    showing_start(1, LANG_PL);
    esc_while_waiting = true;
    EXPECT_EQ(showing_kbhit(), 1);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GT(waits[0], 900000);
    EXPECT_EQ(showing_getch(), 27);
    showing_run_ended();
}

} // namespace
