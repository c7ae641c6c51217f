// The window's key queue, fed with SDL events: each key once, in order, bounded; + and -
// taken by the window for the pace.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "shell/pace.h"
#include "hosts/sdl/window.h"
#include "shell/showing.h"

namespace {

class KeyQueue : public testing::Test {
protected:
    void TearDown() override
    {
        while (kbhit())
            getch();
        run_ended();
    }
};

void press(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod, const char* text)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    window_event(e);
    if (text != nullptr) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text, sizeof t.text.text);
        window_event(t);
    }
}

void release(SDL_Keycode sym, SDL_Scancode scan)
{
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    window_event(e);
}

// Every code waiting now, read the way a run does: test, then take.
std::vector<int> waiting()
{
    std::vector<int> codes;
    while (kbhit())
        codes.push_back(getch());
    return codes;
}

TEST_F(KeyQueue, KeyWithTextCountsOnce)
{
    press(SDLK_d, SDL_SCANCODE_D, KMOD_LALT, "d");
    press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a");
    press(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, nullptr);
    press(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, nullptr);
    press(SDLK_b, SDL_SCANCODE_B, KMOD_NONE, "b");
    press(SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LALT, "[");
    press(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, nullptr);
    press(SDLK_e, SDL_SCANCODE_E, KMOD_NONE, "\xc4\x99");
    EXPECT_EQ(waiting(), (std::vector<int>{0, 32, 'a', 1, 0, 75, 'b'}));
}

TEST_F(KeyQueue, TextAfterAnotherEventStillCounts)
{
    // An input method may deliver its text on its own, after other events.
    press(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, nullptr);
    release(SDLK_LEFT, SDL_SCANCODE_LEFT);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "x", sizeof t.text.text);
    window_event(t);
    EXPECT_EQ(waiting(), (std::vector<int>{0, 75, 'x'}));
}

TEST_F(KeyQueue, WaitingTestDoesNotConsume)
{
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 27);
    EXPECT_FALSE(kbhit());
}

TEST_F(KeyQueue, FullQueueInARunDropsWholeKeys)
{
    kbhit(); // a run's look at the keys
    for (int i = 0; i < 63; i++)
        press(SDLK_x, SDL_SCANCODE_X, KMOD_NONE, "x");
    press(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, nullptr); // does not fit: both codes dropped
    press(SDLK_y, SDL_SCANCODE_Y, KMOD_NONE, "y");       // fits
    press(SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, "z");       // full
    std::vector<int> codes = waiting();
    ASSERT_EQ(codes.size(), 64u);
    EXPECT_EQ(codes[62], 'x');
    EXPECT_EQ(codes[63], 'y');
    // Room again after reading.
    press(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, nullptr);
    EXPECT_EQ(waiting(), (std::vector<int>{0, 72}));
    run_ended();
}

TEST_F(KeyQueue, MenuAndEditorLoseNoKeyOfAFlood)
{
    std::vector<int> typed;
    for (int i = 0; i < 3000; i++) {
        bool arrow = i % 7 == 3;
        if (arrow)
            press(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, nullptr);
        else
            press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a");
        if (arrow)
            typed.insert(typed.end(), {0, 75});
        else
            typed.push_back('a');
    }
    std::vector<int> read;
    while (read.size() < typed.size())
        read.push_back(getch()); // as the editor reads: blocking, no run
    EXPECT_EQ(read, typed);
    EXPECT_FALSE(kbhit());
    run_ended();
}

TEST_F(KeyQueue, PlusAndMinusSetThePaceAndNeverReachTheProgram)
{
    ASSERT_EQ(showing_pace(), PACE_UNLIMITED);
    // Main keyboard by its text, whatever the layout; the keypad by its keys.
    press(SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, "-");
    EXPECT_EQ(showing_pace(), 1000);
    press(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, "-");
    EXPECT_EQ(showing_pace(), 500);
    press(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, "+");
    EXPECT_EQ(showing_pace(), 1000);
    press(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, "+");
    EXPECT_EQ(showing_pace(), PACE_UNLIMITED);
    press(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, "+");
    EXPECT_EQ(showing_pace(), PACE_UNLIMITED);
    // Alt+- and Alt+= are keys of the console, not the pace.
    press(SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LALT, "-");
    press(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, "=");
    EXPECT_EQ(showing_pace(), PACE_UNLIMITED);
    EXPECT_EQ(waiting(), (std::vector<int>{0, 130, 0, 131}));
}

TEST_F(KeyQueue, RunEndDropsTheEscsBehindAFullQueueToo)
{
    for (int i = 0; i < 70; i++) { // 64 in the queue, the rest behind it
        press(SDLK_x, SDL_SCANCODE_X, KMOD_NONE, "x");
        if (i % 10 == 9)
            press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
    }
    run_ended();
    EXPECT_EQ(waiting(), std::vector<int>(70, 'x'));
}

TEST_F(KeyQueue, RunEndDropsTheEscsOnly)
{
    press(SDLK_x, SDL_SCANCODE_X, KMOD_NONE, "x");
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
    press(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, nullptr);
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
    run_ended();
    EXPECT_EQ(waiting(), (std::vector<int>{'x', 0, 72}));
}

} // namespace
