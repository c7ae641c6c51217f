// The quit line's asking again: the first press arms, a second within the time ends, any
// other press or the time ends the asking; drawn over the shown picture alone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/keys.h"
#include "core/state.h"
#include "shell/quit_ask.h"

namespace {

ClickMap menu_lines()
{
    ClickMap map;
    map.box[0] = {390, 5, 597, 18, {KEY_ESC, 0}, 1, TX_MENU_ESC};
    map.box[1] = {390, 19, 597, 32, {KEY_ENTER, 0}, 1, TX_MENU_ENTER};
    map.count = 2;
    return map;
}

TEST(QuitAsk, ASecondPressWithinTheTimeEnds)
{
    const ClickMap map = menu_lines();
    const struct {
        const char* what;
        std::vector<int> ys;       // presses on the lines, at these times
        std::vector<int64_t> at;
        std::vector<bool> goes_on; // each press acts as its line's key
    } cases[] = {
        {"one press only asks", {11}, {1000}, {false}},
        {"two within the time end", {11, 11}, {1000, 3999}, {false, true}},
        {"the time up: asks again", {11, 11}, {1000, 4000}, {false, false}},
        {"a press elsewhere in between", {11, 25, 11}, {1000, 1500, 2000}, {false, true, false}},
        {"another line is its key at once", {25}, {1000}, {true}},
        {"the run's Esc line (another text) at once", {}, {}, {}},
    };
    for (const auto& c : cases) {
        QuitAsk q;
        for (size_t i = 0; i < c.ys.size(); i++)
            EXPECT_EQ(quit_ask_press(&q, map, 400, c.ys[i], TX_MENU_ESC_TAP_AGAIN, c.at[i]),
                      c.goes_on[i])
                << c.what << " press " << i;
    }
    ClickMap run = map;
    run.box[0].line = TX_RUN_ESC;
    QuitAsk q;
    EXPECT_TRUE(quit_ask_press(&q, run, 400, 11, TX_MENU_ESC_CLICK_AGAIN, 1000));
    EXPECT_FALSE(quit_asking(q));
}

TEST(QuitAsk, TheTimeEndsItOnceAndTheLineSaysSoMeanwhile)
{
    state_reset(); // the menu's colours
    const ClickMap map = menu_lines();
    QuitAsk q;
    EXPECT_EQ(quit_ask_wait_ms(q, 0), -1);
    EXPECT_FALSE(quit_ask_press(&q, map, 400, 11, TX_MENU_ESC_TAP_AGAIN, 1000));
    EXPECT_EQ(quit_ask_wait_ms(q, 1500), QUIT_ASK_MS - 500);

    static uint8_t picture[480][640], shown[480][640];
    std::memset(picture, 0, sizeof picture);
    std::memcpy(shown, picture, sizeof shown);
    quit_ask_over(q, map, &shown[0][0], LANG_EN);
    int changed_in_line = 0, changed_elsewhere = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (shown[y][x] != picture[y][x])
                (y >= 8 && y < 16 && x >= 390 ? changed_in_line : changed_elsewhere)++;
    EXPECT_GT(changed_in_line, 0);
    EXPECT_EQ(changed_elsewhere, 0);

    EXPECT_FALSE(quit_ask_expired(&q, 3999));
    EXPECT_TRUE(quit_ask_expired(&q, 4000));
    EXPECT_FALSE(quit_ask_expired(&q, 4001));
    std::memcpy(shown, picture, sizeof shown);
    quit_ask_over(q, map, &shown[0][0], LANG_EN);
    EXPECT_EQ(std::memcmp(shown, picture, sizeof shown), 0);
}

// The help's quit row asks as the menu's line does, drawn on that row alone; a press on
// another row goes on at once, and an asking begun on the menu's line is not the row's.
TEST(QuitAsk, TheHelpsQuitRowAsksToo)
{
    int16_t left, top;
    ASSERT_EQ(help_row_at(200, 203, HELP_SAVE_CTRL_S, &left, &top), TX_HELP_ESC);
    EXPECT_EQ(help_row_at(200, 155, HELP_SAVE_CTRL_S), TX_HELP_SPACE);
    EXPECT_EQ(help_row_at(50, 203, HELP_SAVE_CTRL_S), TEXT_COUNT);
    QuitAsk q;
    EXPECT_FALSE(quit_ask_help_press(&q, 200, 203, HELP_SAVE_CTRL_S, true, 1000));
    EXPECT_TRUE(q.in_help);
    EXPECT_EQ(q.again, TX_HELP_ESC_TAP_AGAIN);
    EXPECT_TRUE(quit_ask_help_press(&q, 200, 203, HELP_SAVE_CTRL_S, true, 2000));
    EXPECT_TRUE(quit_ask_help_press(&q, 200, 155, HELP_SAVE_CTRL_S, false, 3000));
    EXPECT_FALSE(quit_ask_press(&q, menu_lines(), 400, 11, TX_MENU_ESC_CLICK_AGAIN, 4000));
    EXPECT_FALSE(quit_ask_help_press(&q, 200, 203, HELP_SAVE_CTRL_S, false, 4500));

    static uint8_t picture[480][640], shown[480][640];
    std::memset(picture, 0, sizeof picture);
    help_over(&picture[0][0], &picture[0][0], LANG_EN, HELP_SAVE_CTRL_S);
    std::memcpy(shown, picture, sizeof shown);
    quit_ask_over(q, menu_lines(), &shown[0][0], LANG_EN, HELP_SAVE_CTRL_S);
    int changed_in_row = 0, changed_elsewhere = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (shown[y][x] != picture[y][x])
                (y >= top && y < top + 8 && x >= left ? changed_in_row : changed_elsewhere)++;
    EXPECT_GT(changed_in_row, 0);
    EXPECT_EQ(changed_elsewhere, 0);
}

} // namespace
