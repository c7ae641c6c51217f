// The picture's pixels for the showing back ends: the palette in both byte orders, rows
// with a pitch.
#include <gtest/gtest.h>

#include <cstring>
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

} // namespace
