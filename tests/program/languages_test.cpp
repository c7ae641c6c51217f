// The two languages side by side: a session's state the same in both, and a switch of
// language on any screen giving the screen the program draws in the new language.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/state_json.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/shown_texts.h"
#include "platform/texts.h"
#include "screen/panels.h"

namespace {

struct Session {
    const char* name;
    const char* keys;
};

// Every screen a user meets: the menu, the editor's list and each of its fields, the
// charts, a boundary drawn in its own colour, values in the editor's colour.
const Session sessions[] = {
    {"start-up", ""},
    {"after a run", "Space k 8*Down Enter Esc Enter"},
    {"editor", "Space"},
    {"editor, unknown key", "Space q"},
    {"field x", "Space x Up"},
    {"field y", "Space y Down"},
    {"field b", "Space b Right"},
    {"field f", "Space f Left"},
    {"field t", "Space t Up"},
    {"field h", "Space h Down"},
    {"field k", "Space k Up"},
    {"field m", "Space m Up"},
    {"edited, back in the list", "Space f Left Enter b Right Enter"},
    {"rigid antiferromagnet", "Space f Left Enter b Right Enter Esc"},
    {"chart 1", "Space k 8*Down Enter Esc Enter"},
    {"chart 2", "Space k 8*Down Enter Esc Enter w"},
    {"chart 3", "Space k 8*Down Enter Esc Enter w w"},
    {"chart 4", "Space k 8*Down Enter Esc Enter w w w"},
    {"chart 1 again, over chart 4", "Space k 8*Down Enter Esc Enter w w w w"},
    {"reset, the old chart kept", "Space k 8*Down Enter Esc Enter w m w"},
};

void run(const char* keys, Lang lang)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse_key_script(keys, &options.keys, &error)) << error;
    options.fixed_clock = true;
    options.clock = 777;
    options.lang = lang;
    ASSERT_EQ(headless_run(options), 0);
}

std::vector<uint8_t> screen()
{
    return std::vector<uint8_t>(&canvas[0][0], &canvas[0][0] + SCR_W * SCR_H);
}

std::string state()
{
    return state_json();
}

// The first differing pixel, for the message.
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i])
            return "(" + std::to_string(i % SCR_W) + ", " + std::to_string(i / SCR_W) + ")";
    return "none";
}

class Languages : public ::testing::Test {
protected:
    void TearDown() override { set_text_lang(LANG_PL); }
};

TEST_F(Languages, SessionStateIsTheSameInBoth)
{
    for (const Session& s : sessions) {
        run(s.keys, LANG_PL);
        std::string polish = state();
        run(s.keys, LANG_EN);
        EXPECT_EQ(state(), polish) << s.name;
    }
}

TEST_F(Languages, SwitchGivesTheScreenOfTheOtherLanguage)
{
    for (const Session& s : sessions)
        for (Lang from : {LANG_PL, LANG_EN}) {
            Lang to = from == LANG_PL ? LANG_EN : LANG_PL;
            run(s.keys, to);
            std::vector<uint8_t> native = screen();
            std::string native_state = state();
            run(s.keys, from);
            uint32_t before = canvas_generation;
            EXPECT_TRUE(retext(to)) << s.name;
            EXPECT_NE(canvas_generation, before) << s.name << ": not presented";
            EXPECT_EQ(text_lang(), to);
            std::vector<uint8_t> switched = screen();
            EXPECT_TRUE(switched == native)
                << s.name << ", " << lang_name(from) << " to " << lang_name(to)
                << ": first difference at " << first_difference(switched, native);
            EXPECT_EQ(state(), native_state) << s.name;
            // And back: the screen it started from.
            run(s.keys, from);
            std::vector<uint8_t> original = screen();
            retext(to);
            retext(from);
            EXPECT_TRUE(screen() == original) << s.name << ": there and back";
        }
}

// A run's notice switched between two steps, as the window does at a run's look at the
// keyboard.
TEST_F(Languages, SwitchDuringARunRedrawsTheNotice)
{
    run("", LANG_EN);
    run_notice();
    std::vector<uint8_t> native = screen();
    run("", LANG_PL);
    run_notice();
    retext(LANG_EN);
    EXPECT_TRUE(screen() == native) << first_difference(screen(), native);
}

TEST_F(Languages, SameLanguageChangesNothing)
{
    run("Space", LANG_PL);
    uint32_t before = canvas_generation;
    EXPECT_FALSE(retext(LANG_PL));
    EXPECT_EQ(canvas_generation, before);
}

} // namespace
