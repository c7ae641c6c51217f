// The showing back ends' recording (shell/recording.h): the key's start and stop, the
// pictures fed, the name and the keeping, the title, the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "app/save.h"
#include "platform/graphics.h"
#include "platform/texts.h"
#include "shell/recording.h"
#include "shell/window_keys.h"
#include "tests/support/files.h"
#include "tests/support/gif_decode.h"

namespace {

const size_t SCREEN = size_t(SCR_W) * size_t(SCR_H);

struct Kept {
    std::string name, gif;
    int times = 0;
};
Kept kept;

std::string keep(const std::string& name, const std::string& gif)
{
    kept.name = name;
    kept.gif = gif;
    kept.times++;
    return "kept";
}

std::vector<uint8_t> picture(uint8_t colour)
{
    return std::vector<uint8_t>(SCREEN, colour);
}

struct TempDir {
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/ising-recording-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

GifDecoded decode_kept()
{
    TempDir dir;
    std::string path = dir.path + "/a.gif";
    EXPECT_EQ(recording_write_file(path, kept.gif), text_of(TX_SAVED) + path);
    return decode_gif(path);
}

// As at a program's start: none running, none asked for, not ended, nothing kept.
class Recording : public testing::Test {
protected:
    void SetUp() override
    {
        recording_reset();
        kept = Kept();
    }
};

} // namespace

// The key starts a recording at the next picture; each picture after it is a frame held
// until the next; the key again stops it and keeps it under the moment's name.
TEST_F(Recording, KeyStartsAtThePictureAndStopsAndKeeps)
{
    std::vector<uint8_t> a = picture(1), b = picture(2), c = picture(3);
    EXPECT_EQ(recording_picture(a.data(), 0, keep), ""); // before the key: not taken
    EXPECT_EQ(recording_since_us(), -1);
    EXPECT_EQ(recording_toggle(1000000, keep), "");
    EXPECT_EQ(recording_since_us(), -1); // no picture yet
    recording_picture(a.data(), 2000000, keep);
    EXPECT_EQ(recording_since_us(), 2000000);
    recording_picture(b.data(), 2100000, keep);
    recording_picture(c.data(), 2400000, keep);
    EXPECT_EQ(kept.times, 0);
    EXPECT_EQ(recording_toggle(2600000, keep), "kept");
    EXPECT_EQ(recording_since_us(), -1);
    EXPECT_EQ(kept.times, 1);
    EXPECT_TRUE(std::regex_match(kept.name, std::regex("ising-20\\d{6}-\\d{6}\\.gif")))
        << kept.name;
    GifDecoded d = decode_kept();
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_EQ(d.frames[0].delay_cs, 10);
    EXPECT_EQ(d.frames[1].delay_cs, 30);
    EXPECT_EQ(d.frames[2].delay_cs, 20);
    EXPECT_EQ(d.frames[2].rgb, rgb_of(c.data(), SCREEN));
    // Stopped: later pictures go nowhere.
    recording_picture(a.data(), 3000000, keep);
    EXPECT_EQ(kept.times, 1);
}

// The key twice before a picture came: nothing starts, nothing is kept.
TEST_F(Recording, KeyTwiceBeforeAPictureIsNone)
{
    std::vector<uint8_t> a = picture(1);
    recording_toggle(0, keep);
    recording_toggle(10, keep);
    recording_picture(a.data(), 20, keep);
    EXPECT_EQ(recording_since_us(), -1);
    EXPECT_EQ(kept.times, 0);
}

// The program's end keeps a recording running, once; none starts after it.
TEST_F(Recording, EndKeepsTheRunningOneAndStartsNoMore)
{
    std::vector<uint8_t> a = picture(4), b = picture(5);
    recording_toggle(0, keep);
    recording_picture(a.data(), 0, keep);
    recording_picture(b.data(), 500000, keep);
    EXPECT_TRUE(recording_end(700000, keep));
    EXPECT_EQ(kept.times, 1);
    GifDecoded d = decode_kept();
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.frames[1].rgb, rgb_of(b.data(), SCREEN));
    EXPECT_FALSE(recording_end(800000, keep));
    recording_toggle(900000, keep);
    recording_picture(a.data(), 1000000, keep);
    EXPECT_EQ(recording_since_us(), -1);
    EXPECT_EQ(kept.times, 1);
}

// The windows' keep: F12's rule for a name that is taken, and its note for a folder that
// refuses, with nothing left behind.
TEST_F(Recording, WriteFileTakesAFreeNameOrSaysWhy)
{
    set_text_lang(LANG_PL);
    TempDir dir;
    const std::string path = dir.path + "/ising-20270101-120000.gif";
    EXPECT_EQ(recording_write_file(path, "GIF1"), "zapisano: " + path);
    EXPECT_EQ(recording_write_file(path, "GIF2"),
              "zapisano: " + dir.path + "/ising-20270101-120000-2.gif");
    EXPECT_EQ(slurp(path), "GIF1");
    EXPECT_EQ(recording_write_file(dir.path + "/no/such/a.gif", "GIF3"),
              "nie zapisano: " + save_reason(ENOENT));
    EXPECT_EQ(listing(dir.path), "ising-20270101-120000-2.gif\nising-20270101-120000.gif\n");
}

// The title while recording: the time in whole seconds, the key that stops it, and the
// wait until the time shown changes, or the sooner one given.
TEST_F(Recording, TitleTellsTheTimeAndWhenItChanges)
{
    char out[256];
    EXPECT_EQ(recording_title(out, sizeof out, "Model Isinga", 1000000, 73300000, LANG_PL, -1),
              700);
    EXPECT_STREQ(out, "nagrywanie 1:12, F9 koniec - Model Isinga");
    EXPECT_EQ(recording_title(out, sizeof out, "Ising Model", 0, 5000, LANG_EN, 300), 300);
    EXPECT_STREQ(out, "recording 0:00, F9 stops - Ising Model");
}

// F9 is the window's, with Ctrl or Alt the program's; the page's codes 0 67 too.
TEST_F(Recording, F9IsTheWindowsKey)
{
    EXPECT_EQ(window_key_action(OWN_F9, false, false), ACTION_RECORD);
    EXPECT_EQ(window_key_action(OWN_F9, true, false), ACTION_KEEP);
    EXPECT_EQ(window_key_action(OWN_F9, false, true), ACTION_NONE);
    const uint8_t f9[2] = {0, 67}, f10[2] = {0, 68};
    EXPECT_EQ(window_codes_action(f9, 2), ACTION_RECORD);
    EXPECT_EQ(window_codes_action(f10, 2), ACTION_NONE);
}
