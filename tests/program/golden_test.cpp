// Golden pictures: whole screens of scripted runs, in both languages, against the PNGs
// kept in tests/data.
//
// A screen that differs is written beside the expected one as NAME.png.actual.png, with
// NAME.png.diff.png marking the differing pixels in white. `make golden` (the test run
// with ISING_UPDATE_GOLDEN=1) writes the present screens as the new expected ones.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "hosts/headless/headless.h"

namespace {

// One screen to check: the name is both the PNG's stem and the label in failures, and the keys are
// a script for parse_key_script.
struct Golden {
    const char* name;
    const char* keys;
    Lang lang;
};

const Golden screens[] = {
    {"startup", "", LANG_PL},
    {"run", "Space k 8*Down Enter Esc Enter", LANG_PL},
    {"chart-x", "Space k 8*Down Enter Esc Enter w", LANG_PL},
    {"chart-y", "Space k 8*Down Enter Esc Enter w w", LANG_PL},
    {"histogram", "Space k 8*Down Enter Esc Enter w w w", LANG_PL},
    {"rigid-small", "Space b Right Enter x 8*Down Enter y 7*Down Enter Esc Enter", LANG_PL},
    {"editor", "Space t Right", LANG_PL},
    {"en-startup", "", LANG_EN},
    {"en-run", "Space k 8*Down Enter Esc Enter", LANG_EN},
    {"en-chart-x", "Space k 8*Down Enter Esc Enter w", LANG_EN},
    {"en-chart-y", "Space k 8*Down Enter Esc Enter w w", LANG_EN},
    {"en-histogram", "Space k 8*Down Enter Esc Enter w w w", LANG_EN},
    {"en-editor", "Space t Right", LANG_EN},
};

std::string path_of(const char* name)
{
    return std::string(ISING_TEST_DATA) + "/golden/" + name + ".png";
}

// The picture as RGB triples, or empty when it cannot be read.
std::vector<uint8_t> read_rgb(const std::string& path)
{
    // libpng's simplified API wants a zeroed structure with its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // The format is chosen after the header is read and before the size is taken, since
    // PNG_IMAGE_SIZE depends on it: three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A picture of another size counts as unreadable, so a non-empty result has exactly the
    // canvas's dimensions.
    if (image.width != SCR_W || image.height != SCR_H ||
        !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        // When the size check fails, png_image_finish_read hasn't run, so the reader's memory has
        // to be released here.
        png_image_free(&image);
        return {};
    }
    return rgb;
}

// Goes through the palette, so a changed colour counts as a difference even where the canvas
// indices are the same. Rows run from the top, as in read_rgb, which puts pixel (x, y) at byte 3 *
// (y * SCR_W + x).
std::vector<uint8_t> canvas_rgb()
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++) {
            const Rgb& c = palette[canvas[y][x]];
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    return rgb;
}

// Equal pixels come out dark grey (40), others white (255). The sizes are compared first: with an
// empty expected picture the whole diff is white and no element of it is read.
void write_diff(const std::string& path, const std::vector<uint8_t>& a,
                const std::vector<uint8_t>& b)
{
    std::vector<uint8_t> grey(size_t(SCR_W) * SCR_H);
    for (size_t i = 0; i < grey.size(); i++)
        grey[i] = (a.size() == b.size() && a[3 * i] == b[3 * i] && a[3 * i + 1] == b[3 * i + 1] &&
                   a[3 * i + 2] == b[3 * i + 2])
                      ? 40
                      : 255;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = SCR_W;
    image.height = SCR_H;
    image.format = PNG_FORMAT_GRAY;
    png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr);
}

TEST(Golden, ScreensOfScriptedRuns)
{
    // Only the variable's presence counts, whatever its value.
    bool update = std::getenv("ISING_UPDATE_GOLDEN") != nullptr;
    for (const Golden& g : screens) {
        HeadlessOptions options;
        std::string error;
        ASSERT_TRUE(parse_key_script(g.keys, &options.keys, &error)) << error;
        // The clock is the same at every run, so the pictures don't depend on when the test is
        // started.
        options.fixed_clock = true;
        options.clock = 4242;
        options.lang = g.lang;
        ASSERT_EQ(headless_run(options), 0) << g.name;
        std::string path = path_of(g.name);
        if (update) {
            ASSERT_TRUE(write_screen_png(path, &error)) << error;
            continue;
        }
        std::vector<uint8_t> expected = read_rgb(path);
        std::vector<uint8_t> actual = canvas_rgb();
        // An expected picture that couldn't be read is empty and never equals the canvas, so a
        // missing PNG fails here too.
        if (expected != actual) {
            write_screen_png(path + ".actual.png", &error);
            write_diff(path + ".diff.png", expected, actual);
            // Not fatal: the loop goes on, and one test run reports every screen that differs.
            ADD_FAILURE() << g.name << ": the screen differs from " << path
                          << (expected.empty() ? " (missing or unreadable)" : "")
                          << "; see " << path << ".actual.png and .diff.png";
        }
    }
    // The table ends with English screens, and later tests in the same process may count on
    // Polish.
    set_text_lang(LANG_PL);
}

} // namespace
