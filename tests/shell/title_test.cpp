// The window's title: its notes for two seconds, the pace, the help and the other
// language.
#include <gtest/gtest.h>

#include <string>

#include "shell/pace.h"
#include "shell/title.h"

namespace {

// Takes the title by pointer because asking for the text also changes it: a note whose time is up
// is dropped here, which the waits below depend on.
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
    // The note replaces the whole title, pace and key hints included. Set at 1000 with two seconds
    // to run, it is due at 3000, so at 1500 the wait is 1500 and at 2999 it still shows.
    title_note(&t, "zapisano: x", 1000);
    EXPECT_EQ(text(&t, 20, 1000), "zapisano: x");
    EXPECT_EQ(title_wait_ms(t, 1500), 1500);
    EXPECT_EQ(text(&t, 20, 1000 + NOTE_MS - 1), "zapisano: x");
    // Past its time the note still counts as pending, with a wait of 0 rather than a negative one,
    // until the text is next asked for. Only then does the wait return to -1, meaning nothing is
    // timed.
    EXPECT_EQ(title_wait_ms(t, 1000 + NOTE_MS + 5), 0); // due: the title must change now
    EXPECT_EQ(text(&t, 20, 1000 + NOTE_MS), paced);
    EXPECT_EQ(title_wait_ms(t, 1000 + NOTE_MS), -1);
}

TEST(TitleNote, TitleInTheWindowsLanguageNamesTheHelpAndTheOtherLanguage)
{
    Title t;
    EXPECT_EQ(text(&t, PACE_UNLIMITED, 0), "Model Isinga - F1 pomoc, F2 English");
    EXPECT_EQ(text(&t, 2, 0), "Model Isinga - 2 kroki/s - F1 pomoc, F2 English");
    EXPECT_EQ(text(&t, PACE_UNLIMITED, 0, LANG_EN), "Ising Model - F1 help, F2 polski");
    EXPECT_EQ(text(&t, 1, 0, LANG_EN), "Ising Model - 1 step/s - F1 help, F2 polski");
}

} // namespace
