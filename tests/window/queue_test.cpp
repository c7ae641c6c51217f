// The window's key queue, fed with SDL events: each key once, in order, bounded.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"

namespace {

class KeyQueue : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        while (kbhit())
            getch();
        SDL_Quit();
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
    SDL_PushEvent(&e);
    if (text != nullptr) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text, sizeof t.text.text);
        SDL_PushEvent(&t);
    }
}

void release(SDL_Keycode sym, SDL_Scancode scan)
{
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    SDL_PushEvent(&e);
}

// Every code waiting now, read the way a run does: test, then take.
std::vector<int> waiting()
{
    std::vector<int> codes;
    SDL_Delay(25); // past the time after which the waiting-key test looks at events again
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
    SDL_PushEvent(&t);
    EXPECT_EQ(waiting(), (std::vector<int>{0, 75, 'x'}));
}

TEST_F(KeyQueue, WaitingTestDoesNotConsume)
{
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
    SDL_Delay(25);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 27);
    EXPECT_FALSE(kbhit());
}

TEST_F(KeyQueue, FullQueueDropsWholeKeys)
{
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
}

} // namespace
