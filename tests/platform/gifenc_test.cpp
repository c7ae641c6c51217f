// The GIF encoder and the recorder, read back by an independent decoder (Pillow).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gifenc.h"
#include "platform/graphics.h"
#include "platform/output.h"
#include "platform/recorder.h"
#include "tests/support/files.h"
#include "tests/support/gif_decode.h"

namespace {

const size_t SCREEN = size_t(SCR_W) * size_t(SCR_H);

struct TempDir {
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/ising-gif-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// A reproducible picture of 16 colours: noise where `noise`, else wide bands.
std::vector<uint8_t> picture(uint32_t seed, bool noise)
{
    std::vector<uint8_t> p(SCREEN);
    uint32_t s = seed * 2654435761u + 1;
    for (size_t i = 0; i < SCREEN; i++) {
        s = s * 1664525u + 1013904223u;
        p[i] = uint8_t(noise ? s >> 28 : (i / SCR_W / 37 + seed) % 16);
    }
    return p;
}

GifDecoded decode_bytes(const std::string& bytes)
{
    TempDir dir;
    std::string path = dir.path + "/a.gif";
    EXPECT_EQ(output_write(path, bytes), 0);
    return decode_gif(path);
}

// A one-frame file of w x h pixels with n colours, decoded: the pixels it gives back.
void expect_round_trip(const std::vector<uint8_t>& pixels, int w, int h, int n)
{
    std::vector<Rgb> colours(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        colours[size_t(i)] = Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    GifWriter g;
    gif_begin(&g, w, h, colours.data(), n);
    gif_frame(&g, pixels.data(), 5);
    GifDecoded d = decode_bytes(gif_file(g));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.w, w);
    EXPECT_EQ(d.h, h);
    EXPECT_EQ(d.frames[0].rgb, rgb_of(pixels.data(), pixels.size(), colours.data()));
}

} // namespace

// Every picture the decoder composes is the one fed, with its delay; a frame that changes
// nothing lengthens the one before; the animation loops.
TEST(Gif, FramesAndDelaysComeBack)
{
    std::vector<std::vector<uint8_t>> fed;
    fed.push_back(picture(1, false));
    fed.push_back(fed.back());
    for (int y = 100; y < 140; y++)
        for (int x = 200; x < 330; x++)
            fed.back()[size_t(y) * SCR_W + size_t(x)] = uint8_t((x ^ y) & 15);
    fed.push_back(fed.back()); // unchanged
    fed.push_back(fed.back());
    fed.back()[SCREEN - 1] ^= 5; // the last pixel alone
    fed.push_back(fed.back());
    fed.back()[0] ^= 3; // the first alone
    fed.push_back(picture(2, true));
    const int delays[] = {2, 3, 4, 5, 6, 7};

    GifWriter g;
    gif_begin(&g, SCR_W, SCR_H, palette, 16);
    for (size_t k = 0; k < fed.size(); k++)
        gif_frame(&g, fed[k].data(), delays[k]);
    EXPECT_EQ(g.frames, 5);
    GifDecoded d = decode_bytes(gif_file(g));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.loop, 0);
    ASSERT_EQ(d.frames.size(), 5u);
    const size_t kept[] = {0, 1, 3, 4, 5};
    const int want_delay[] = {2, 3 + 4, 5, 6, 7};
    for (size_t k = 0; k < 5; k++) {
        EXPECT_EQ(d.frames[k].delay_cs, want_delay[k]) << "frame " << k;
        EXPECT_TRUE(d.frames[k].rgb == rgb_of(fed[kept[k]].data(), SCREEN)) << "frame " << k;
    }
}

// Only the changed rectangle is stored: a one-pixel change costs a few dozen bytes.
TEST(Gif, ChangedRectangleOnly)
{
    std::vector<uint8_t> p = picture(3, true);
    GifWriter g;
    gif_begin(&g, SCR_W, SCR_H, palette, 16);
    gif_frame(&g, p.data(), 2);
    size_t first = g.bytes.size();
    p[SCR_W * 240 + 320] ^= 1;
    gif_frame(&g, p.data(), 2);
    EXPECT_LT(g.bytes.size() - first, 40u);
}

// LZW at its edges: one pixel; runs that never repeat; noise that fills the table to 12
// bits again and again (cleared each time); one colour, where each code is the one just
// made; the smallest palette (2-bit codes) and the largest (8-bit).
TEST(Gif, LzwEdges)
{
    expect_round_trip({7}, 1, 1, 16);
    expect_round_trip({1}, 1, 1, 2);

    // Every pair of neighbours differs and no run of two repeats until all 256 pairs came.
    std::vector<uint8_t> distinct;
    for (int a = 0; a < 16; a++)
        for (int b = 0; b < 16; b++)
            if (a != b) {
                distinct.push_back(uint8_t(a));
                distinct.push_back(uint8_t(b));
            }
    expect_round_trip(distinct, int(distinct.size()), 1, 16);

    std::vector<uint8_t> noise = picture(4, true);
    std::string data = gif_lzw(noise.data(), noise.size(), 4);
    // More codes than one table holds: it was cleared on the way.
    EXPECT_GT(data.size() * 8 / 12, 3 * 4096u);
    expect_round_trip(noise, SCR_W, SCR_H, 16);

    expect_round_trip(std::vector<uint8_t>(SCREEN, 9), SCR_W, SCR_H, 16);

    std::vector<uint8_t> two(3001);
    for (size_t i = 0; i < two.size(); i++)
        two[i] = uint8_t(i * i / 7 % 2);
    expect_round_trip(two, 3001, 1, 2);

    std::vector<uint8_t> wide(256 * 64);
    for (size_t i = 0; i < wide.size(); i++)
        wide[i] = uint8_t(i * 31 % 256 ^ i / 256);
    expect_round_trip(wide, 256, 64, 256);
}

// Times become delays in hundredths, each at least 2; a picture less than 2 cs after the
// one waiting takes its place; the last is held until the stop.
TEST(Recorder, TimesBecomeDelays)
{
    std::vector<std::vector<uint8_t>> p;
    for (uint32_t k = 0; k < 5; k++)
        p.push_back(picture(10 + k, false));
    Recorder r;
    const int64_t t0 = 5000000;
    recorder_start(&r, p[0].data(), t0);
    EXPECT_TRUE(recorder_frame(&r, p[1].data(), t0 + 20000));  // 2 cs
    EXPECT_TRUE(recorder_frame(&r, p[2].data(), t0 + 90000));  // 7 cs later
    EXPECT_TRUE(recorder_frame(&r, p[3].data(), t0 + 100000)); // 1 cs: replaces p[2]
    EXPECT_TRUE(recorder_frame(&r, p[4].data(), t0 + 500000));
    GifDecoded d = decode_bytes(recorder_finish(&r, t0 + 1500000));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.frames.size(), 4u);
    const size_t shown[] = {0, 1, 3, 4};
    const int delay[] = {2, 7, 41, 100};
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(d.frames[k].delay_cs, delay[k]) << k;
        EXPECT_TRUE(d.frames[k].rgb == rgb_of(p[shown[k]].data(), SCREEN)) << k;
    }
    EXPECT_FALSE(r.on);
    EXPECT_FALSE(recorder_frame(&r, p[0].data(), t0)); // stopped: nothing taken
}

// Past its bound a recording takes no more pictures and keeps, whole, those before.
TEST(Recorder, BoundStopsAndKeeps)
{
    const size_t bound = 600000;
    Recorder r;
    std::vector<uint8_t> first = picture(20, true);
    recorder_start(&r, first.data(), 0, bound);
    std::vector<std::vector<uint8_t>> fed = {first};
    int64_t t = 0;
    while (recorder_frame(&r, picture(21 + uint32_t(fed.size()), true).data(), t += 20000))
        fed.push_back(picture(21 + uint32_t(fed.size()), true));
    EXPECT_TRUE(r.full);
    ASSERT_GE(fed.size(), 2u);
    std::string file = recorder_finish(&r, t + 20000);
    EXPECT_LE(file.size(), bound);
    GifDecoded d = decode_bytes(file);
    ASSERT_EQ(d.error, "");
    // The picture waiting when the bound was met did not fit; those before it did.
    ASSERT_EQ(d.frames.size(), fed.size() - 1);
    for (size_t k = 0; k < d.frames.size(); k++)
        EXPECT_TRUE(d.frames[k].rgb == rgb_of(fed[k].data(), SCREEN)) << k;
}

// Written through the one writer, never over a name that is taken: NAME-2.gif next.
TEST(Recorder, WritesUnderAFreeName)
{
    TempDir dir;
    std::string path = dir.path + "/run.gif";
    ASSERT_EQ(output_write(path, "keep"), 0);
    std::vector<uint8_t> p = picture(30, false);
    Recorder r;
    recorder_start(&r, p.data(), 0);
    std::string written;
    ASSERT_EQ(recorder_write(&r, 1000000, path, &written), 0);
    EXPECT_EQ(written, dir.path + "/run-2.gif");
    EXPECT_EQ(slurp(path), "keep");
    GifDecoded d = decode_gif(written);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.frames[0].delay_cs, 100);
    EXPECT_EQ(listing(dir.path), "run-2.gif\nrun.gif\n");

    // A folder that is not there: its errno, and nothing written.
    recorder_start(&r, p.data(), 0);
    EXPECT_EQ(recorder_write(&r, 1000000, dir.path + "/none/x.gif", &written), ENOENT);
    EXPECT_EQ(listing(dir.path), "run-2.gif\nrun.gif\n");
}
