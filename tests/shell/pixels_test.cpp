// The picture's pixels for the showing back ends: the palette in both byte orders, rows
// with a pitch; only what changed since the picture before.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/graphics.h"
#include "shell/pixels.h"

namespace {

TEST(Pixels, BothOrdersOfThePalette)
{
    uint32_t argb[16], rgba[16];
    palette_pixels(PIXELS_ARGB, argb);
    palette_pixels(PIXELS_RGBA, rgba);
    EXPECT_EQ(argb[0], 0xff000000u);
    EXPECT_EQ(argb[6], 0xffaa5500u); // brown
    EXPECT_EQ(argb[9], 0xff5555ffu);
    uint8_t bytes[4];
    std::memcpy(bytes, &rgba[6], 4); // as the browser reads them
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0xaa, 0x55, 0x00, 0xff}));
}

TEST(Pixels, PictureThroughTheColoursIntoPitchedRows)
{
    static uint8_t picture[SCR_H][SCR_W];
    picture[0][0] = 1;
    picture[0][639] = 0x1f; // the low four bits: 15
    picture[479][5] = 9;
    uint32_t colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = 100 + i;
    const int pitch = SCR_W * 4 + 16; // rows with padding, as a texture may have
    std::vector<uint32_t> out(size_t(pitch / 4) * SCR_H, 7);
    picture_pixels(&picture[0][0], colours, out.data(), pitch);
    EXPECT_EQ(out[0], 101u);
    EXPECT_EQ(out[639], 115u);
    EXPECT_EQ(out[640], 7u); // padding untouched
    EXPECT_EQ(out[size_t(479) * (pitch / 4) + 5], 109u);
    EXPECT_EQ(out[size_t(479) * (pitch / 4) + 6], 100u);
}

// Each case changes some pixels of a random picture already converted: the pixels then are
// the new picture's whole conversion, padding untouched, and the span its changed rows.
TEST(Pixels, OnlyWhatChangedYetTheWholeNewPicture)
{
    struct Change {
        int y, x, n; // n pixels from (x, y) on, along the rows
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int first, last;
    };
    const Case cases[] = {
        {"nothing", {}, SCR_H, -1},
        {"the first pixel", {{0, 0, 1}}, 0, 0},
        {"the last pixel", {{SCR_H - 1, SCR_W - 1, 1}}, SCR_H - 1, SCR_H - 1},
        {"inside a run of 8", {{100, 13, 1}}, 100, 100},
        {"across two runs", {{7, 6, 4}}, 7, 7},
        {"a row whole", {{200, 0, SCR_W}}, 200, 200},
        {"two rows apart", {{30, 600, 3}, {90, 2, 1}}, 30, 90},
        {"rows wrapped into", {{10, 630, 20}}, 10, 11},
        {"everything", {{0, 0, SCR_W * SCR_H}}, 0, SCR_H - 1},
    };
    const int pitch = SCR_W * 4 + 16;
    uint32_t colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = 0xff000000u | uint32_t(i * 0x111111);
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::vector<uint8_t> picture(SCR_W * SCR_H), before;
        for (uint8_t& p : picture)
            p = uint8_t(random() % 16);
        before = picture;
        std::vector<uint32_t> out(size_t(pitch / 4) * SCR_H, 7);
        picture_pixels(picture.data(), colours, out.data(), pitch);
        for (const Change& ch : c.changes)
            for (int i = 0; i < ch.n; i++) {
                uint8_t& p = picture[size_t(ch.y) * SCR_W + ch.x + i];
                p = uint8_t((p + 1 + random() % 15) % 16); // another colour
            }
        std::vector<uint32_t> want(out.size(), 7);
        picture_pixels(picture.data(), colours, want.data(), pitch);
        const RowSpan span =
            picture_pixels_changed(picture.data(), before.data(), colours, out.data(), pitch);
        EXPECT_EQ(out, want) << c.what;
        EXPECT_EQ(before, picture) << c.what;
        EXPECT_EQ(span.first, c.first) << c.what;
        EXPECT_EQ(span.last, c.last) << c.what;
    }
}

} // namespace
