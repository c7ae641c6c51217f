// The help over the screen: every key in both languages, within its box, the picture
// around the box and the canvas untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "shell/help.h"
#include "platform/texts.h"

namespace {

enum { MOST = 40 };

TEST(Help, EveryRowFitsItsBoxInBothLanguages)
{
    for (HelpSave save : {HELP_SAVE_F12, HELP_SAVE_CTRL_S}) {
        TextId ids[MOST];
        int16_t xs[MOST], ys[MOST];
        int n = help_rows(save, ids, xs, ys, MOST);
        ASSERT_GT(n, 10);
        ASSERT_LE(n, MOST);
        for (int l = 0; l < LANG_COUNT; l++)
            for (int i = 0; i < n; i++) {
                const char* t = text_in(ids[i], Lang(l));
                int right = xs[i] + 8 * int(std::strlen(t)) - 1;
                // Inside the inner frame, with a pixel to spare; rows apart.
                EXPECT_GT(xs[i], HELP_LEFT + 3) << t;
                EXPECT_LT(right, HELP_RIGHT - 3) << t;
                EXPECT_GT(ys[i], HELP_TOP + 3) << t;
                EXPECT_LT(ys[i] + 7, HELP_BOTTOM - 3) << t;
                if (i > 0) {
                    EXPECT_GE(ys[i], ys[i - 1] + 9) << t;
                }
            }
    }
}

// Every key the program and the window take is named: the windows save by F12, the page
// by Ctrl+S.
TEST(Help, NamesEveryKey)
{
    for (HelpSave save : {HELP_SAVE_F12, HELP_SAVE_CTRL_S}) {
        TextId ids[MOST];
        int16_t xs[MOST], ys[MOST];
        int n = help_rows(save, ids, xs, ys, MOST);
        std::string all;
        for (int i = 0; i < n; i++)
            all += std::string(text_in(ids[i], LANG_EN)) + "\n";
        for (const char* key : {"Enter", "Esc", "Space", "  m ", "  w ", "Backspace",
                                "x y b f t h k m", "arrows", "+ -", "F11", "F1 ", "F2 ",
                                "PgUp PgDn", "Home End"})
            EXPECT_NE(all.find(key), std::string::npos) << key;
        EXPECT_EQ(all.find("F12") != std::string::npos, save == HELP_SAVE_F12);
        EXPECT_EQ(all.find("Ctrl+S") != std::string::npos, save == HELP_SAVE_CTRL_S);
    }
}

TEST(Help, DrawnOverACopyTheRestUntouched)
{
    std::vector<uint8_t> picture(size_t(SCR_W) * SCR_H);
    for (size_t i = 0; i < picture.size(); i++)
        picture[i] = uint8_t(i % 7 + 1);
    std::vector<uint8_t> before = picture, out(picture.size()), english(picture.size());
    help_over(picture.data(), out.data(), LANG_PL, HELP_SAVE_F12);
    help_over(picture.data(), english.data(), LANG_EN, HELP_SAVE_F12);
    EXPECT_EQ(picture, before);
    EXPECT_NE(out, english);
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++) {
            bool in_box = x >= HELP_LEFT && x <= HELP_RIGHT && y >= HELP_TOP && y <= HELP_BOTTOM;
            size_t i = size_t(y) * SCR_W + x;
            if (!in_box)
                ASSERT_EQ(out[i], picture[i]) << x << ", " << y;
            else
                ASSERT_TRUE(out[i] == 0 || out[i] == 7 || out[i] == 14 || out[i] == 15)
                    << x << ", " << y;
        }
    // In place gives the same.
    help_over(picture.data(), picture.data(), LANG_PL, HELP_SAVE_F12);
    EXPECT_EQ(picture, out);
}

} // namespace
