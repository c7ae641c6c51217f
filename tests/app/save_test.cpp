// The results a user keeps: our PNG encoder read back by libpng, the saved files against
// the state and the screen, the names never overwriting, and failures leaving nothing.
#include <gtest/gtest.h>
#include <png.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/canvas.h"
#include "hosts/headless/headless.h"
#include "platform/pngenc.h"
#include "app/save.h"
#include "screen/panels.h"
#include "tests/support/files.h"
#include "tests/support/screen_probe.h"

using namespace sim;

namespace {

// Runs the program in this process from a key script, which leaves its state and canvas in
// globals, then calls the save functions and reads the files back from a temporary folder. PNG
// bytes pass through libpng and are compared with the canvas and palette, so the comparison has to
// come before anything draws again. The text files are split into lines and fields and checked
// against the counters and the glyphs on screen. Failures of the file system are provoked mostly
// in forked children, so that limits and dropped rights end with them.
struct Decoded {
    int width = 0, height = 0, depth = 0, type = 0;
    std::vector<Rgb> colours;
    std::vector<uint8_t> pixels; // one byte a pixel
    std::string error;
};

// The position libpng's read callback keeps between calls. The string is borrowed and must outlive
// the decoding.
struct Reader {
    const std::string* bytes;
    size_t at;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n)
{
    Reader* r = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return, so a request past the end never reaches the copy below, and a
    // truncated file becomes a decoding error.
    if (r->at + n > r->bytes->size())
        png_error(png, "truncated");
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

// libpng requires an error handler not to return. The message goes into Decoded::error first, then
// the jump lands at the setjmp in decode.
void on_png_error(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// libpng's reading of the file, with its checks of every CRC and of the zlib stream.
Decoded decode(const std::string& bytes)
{
    Decoded d;
    Reader reader{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.error, on_png_error, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called and non-zero when on_png_error jumps back, so errors from
    // the calls below end here and the read structure is still freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        // An empty message would pass for success, since expect_screen takes an empty error to
        // mean a good file.
        if (d.error.empty())
            d.error = "failed";
        return d;
    }
    // Both settings are needed: the first covers critical chunks, the second ancillary ones, where
    // libpng by default warns and goes on.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_read_fn(png, &reader, read_bytes);
    png_read_info(png, info);
    d.width = int(png_get_image_width(png, info));
    d.height = int(png_get_image_height(png, info));
    d.depth = png_get_bit_depth(png, info);
    d.type = png_get_color_type(png, info);
    png_colorp plte = nullptr;
    int n = 0;
    if (png_get_PLTE(png, info, &plte, &n))
        for (int i = 0; i < n; i++)
            d.colours.push_back(Rgb{plte[i].red, plte[i].green, plte[i].blue});
    // One byte a pixel holds for this format alone, so a row fits in width bytes. Anything else
    // leaves pixels empty, and expect_screen reports it by depth, type and size.
    if (d.depth == 8 && d.type == PNG_COLOR_TYPE_PALETTE) {
        d.pixels.resize(size_t(d.width) * size_t(d.height));
        for (int y = 0; y < d.height; y++)
            png_read_row(png, &d.pixels[size_t(y) * size_t(d.width)], nullptr);
        // Reads on to the end chunk, so that damage after the last row is found too.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return d;
}

void expect_screen(const std::string& png_bytes)
{
    Decoded d = decode(png_bytes);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.width, SCR_W);
    EXPECT_EQ(d.height, SCR_H);
    EXPECT_EQ(d.depth, 8);
    EXPECT_EQ(d.type, PNG_COLOR_TYPE_PALETTE);
    // Fatal, because the loop below indexes sixteen entries.
    ASSERT_EQ(d.colours.size(), 16u);
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(d.colours[i].r, palette[i].r) << i;
        EXPECT_EQ(d.colours[i].g, palette[i].g) << i;
        EXPECT_EQ(d.colours[i].b, palette[i].b) << i;
    }
    // The sizes must agree before memcmp, which would otherwise read past the decoded pixels.
    ASSERT_EQ(d.pixels.size(), sizeof canvas);
    EXPECT_EQ(std::memcmp(d.pixels.data(), canvas, sizeof canvas), 0);
}

// A newline at the end of the text adds no empty line, so a header and n rows give n + 1 entries.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An empty field after a final comma is not returned: "5," gives one field, which the callers'
// size checks then catch.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');)
        out.push_back(f);
    return out;
}

// The program run in this process from a key script, its state and canvas left behind.
void run_keys(const std::string& script)
{
    HeadlessOptions options;
    // The fixed clock makes a run repeatable, and its value comes back in the zegar line of the
    // parameters file.
    options.fixed_clock = true;
    options.clock = 4242;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, &options.keys, &error)) << error;
    ASSERT_EQ(headless_run(options), 0);
}

// Root ignores permission bits, so a read-only folder would not stop it. The group goes first,
// because after setuid the process may no longer change it. An ordinary user stays as it is.
void as_nobody()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(99);
}

const char* const endings[] = {".png", "-seria.csv", "-histogram.csv", "-korelacja-x.csv",
                               "-korelacja-y.csv", "-parametry.txt"};

class Save : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/ising-save-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        // Some tests take away write permission, without which an ordinary user could not remove
        // the files inside.
        chmod(dir.c_str(), 0755);
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    std::string listing() { return ::listing(dir); }

    // save_results in a child process limited as `limit` says; returns its errno.
    int save_in_child(void (*limit)(), const std::string& stem)
    {
        pid_t pid = fork();
        if (pid == 0) {
            limit();
            std::string saved;
            // _exit skips the exit handlers and buffered output inherited from the test process.
            // An exit status carries eight bits, enough for the errno values expected here.
            _exit(save_results(stem, &saved) & 0xFF);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives -1, which no errno value equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(PngEncoder, LibpngReadsBackEveryPixelAndTheSixteenColours)
{
    // Noise defeats every copy the encoder looks for, runs and repeated rows give long ones;
    // each row shifted by one makes copies that cross the rows' filter bytes.
    uint32_t r = 12345;
    for (int y = 0; y < SCR_H; y++)
        for (int x = 0; x < SCR_W; x++) {
            r = r * 1103515245u + 12345u;
            // The top four bits give a colour from 0 to 15. The low bits of such a generator
            // repeat after a few steps and would not be noise.
            uint8_t noise = uint8_t(r >> 28);
            canvas[y][x] = y < 160 ? noise : y < 320 ? uint8_t(x / 37 % 16) : uint8_t((x + y) % 16);
        }
    // The pattern would give (639 + 479) % 16 = 14 here, so the last pixel breaks it and a long
    // copy must stop one pixel before the end.
    canvas[479][639] = 15;
    expect_screen(png_indexed(&canvas[0][0], SCR_W, SCR_H, palette, 16));
}

TEST(PngEncoder, ScreensOfTheProgramStaySmall)
{
    run_keys("Space k 8*Down Enter Esc Enter w w w");
    std::string png = png_indexed(&canvas[0][0], SCR_W, SCR_H, palette, 16);
    expect_screen(png);
    EXPECT_LT(png.size(), 100000u); // the raw screen is 300 KB
}

// ising-headless --screen: the same encoder, the canvas as it is.
TEST_F(Save, TheHeadlessScreenIsTheCanvas)
{
    run_keys("Space k 8*Down Enter Esc Enter w w");
    std::string error;
    ASSERT_TRUE(write_screen_png(dir + "/s.png", &error)) << error;
    expect_screen(slurp(dir + "/s.png"));
}

TEST_F(Save, FilesHoldTheStateAsTheScreenShowsIt)
{
    // The editor brings K down to 200, as the parameters file confirms below, and the last key
    // moves on from the chart a run shows.
    run_keys("Space k 8*Down Enter Esc Enter w");
    std::string saved;
    ASSERT_EQ(save_results(dir + "/r", &saved), 0);
    EXPECT_EQ(saved, dir + "/r");
    EXPECT_EQ(listing(), "r-histogram.csv\nr-korelacja-x.csv\nr-korelacja-y.csv\nr-parametry.txt\n"
                         "r-seria.csv\nr.png\n");
    expect_screen(slurp(dir + "/r.png"));

    std::vector<std::string> seria = lines_of(slurp(dir + "/r-seria.csv"));
    ASSERT_EQ(seria.size(), size_t(m_licz) + 1);
    EXPECT_EQ(seria[0], "krok,M");
    for (int i = 0; i < m_licz; i++) {
        std::vector<std::string> f = fields(seria[size_t(i) + 1]);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(std::stoi(f[0]), i);
        // m_czas holds M times 10000 as an integer, so the printed decimal must round back to it
        // exactly: 0.1234 to 1234.
        EXPECT_EQ(std::lround(std::stod(f[1]) * 10000), m_czas[i]) << seria[size_t(i) + 1];
    }

    std::vector<std::string> hist = lines_of(slurp(dir + "/r-histogram.csv"));
    ASSERT_EQ(hist.size(), size_t(FLUKT_BINS) + 1);
    EXPECT_EQ(hist[0], "M_od,M_do,liczba");
    // Bin i is centred on (i - 100) / 100 and reaches 0.005 to each side, so bin 0 lies around -1,
    // bin 100 around 0 and bin 200 around 1. The header shifts each bin down one line.
    EXPECT_EQ(hist[1], "-1.005,-0.995," + std::to_string(m_flukt[0]));
    EXPECT_EQ(hist[101], "-0.005,0.005," + std::to_string(m_flukt[100]));
    EXPECT_EQ(hist[201], "0.995,1.005," + std::to_string(m_flukt[200]));
    long total = 0;
    for (int i = 0; i < FLUKT_BINS; i++) {
        std::vector<std::string> f = fields(hist[size_t(i) + 1]);
        ASSERT_EQ(f.size(), 3u);
        EXPECT_NEAR(std::stod(f[1]) - std::stod(f[0]), 0.01, 1e-9);
        EXPECT_EQ(std::stoi(f[2]), m_flukt[i]);
        total += std::stoi(f[2]);
    }
    // Each sample is counted in exactly one bin.
    EXPECT_EQ(total, m_licz);

    for (int axis = 0; axis < 2; axis++) {
        const int32_t* sums = axis == 0 ? r_x : r_y;
        int n = axis == 0 ? dl_x : dl_y;
        std::vector<std::string> c =
            lines_of(slurp(dir + (axis == 0 ? "/r-korelacja-x.csv" : "/r-korelacja-y.csv")));
        ASSERT_EQ(c.size(), size_t(n) + 1);
        EXPECT_EQ(c[0], "odleglosc,C");
        for (int i = 1; i <= n; i++) {
            std::vector<std::string> f = fields(c[size_t(i)]);
            ASSERT_EQ(f.size(), 2u);
            // Distances are counted from the middle cell, n / 2 + 1. For n = 180 that is cell 91,
            // so the rows run from -90 to 89.
            EXPECT_EQ(std::stoi(f[0]), i - (n / 2 + 1));
            // Half a unit of the sixth decimal, the most that rounding to six places can change.
            EXPECT_NEAR(std::stod(f[1]), double(sums[i - 1]) / m_licz, 5e-7);
        }
        EXPECT_EQ(fields(c[size_t(n / 2 + 1)])[1], "1.000000"); // the middle cell with itself
    }

    // The live values as the status panel shows them on the saved screen.
    std::vector<std::string> p = lines_of(slurp(dir + "/r-parametry.txt"));
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[0], "program: Model Isinga " ISING_VERSION);
    struct Shown {
        const char* label;
        int x, y;
    };
    // The places where the panel draws these values. Comparing glyphs there proves that the file
    // and the screen round alike, which comparing numbers would not.
    const Shown shown[] = {{"M: ", 422, 115}, {"<M>: ", 561, 115}, {"E: ", 422, 135},
                           {"Chi: ", 561, 135}, {"kroki: ", 537, 215}};
    for (size_t i = 0; i < 5; i++) {
        // With a start of 0, rfind can match at the beginning of the line only, which makes it a
        // prefix test.
        ASSERT_EQ(p[i + 1].rfind(shown[i].label, 0), 0u) << p[i + 1];
        std::string value = p[i + 1].substr(std::strlen(shown[i].label));
        EXPECT_EQ(text_fault(shown[i].x, shown[i].y, value.c_str(), s1), "") << p[i + 1];
    }
    EXPECT_EQ(p[6], "LX: 180");
    EXPECT_EQ(p[7], "LY: 180");
    EXPECT_EQ(p[8], "T: 0.600");
    EXPECT_EQ(p[9], "H: 0.00");
    EXPECT_EQ(p[10], "K: 200");
    EXPECT_EQ(p[11], "brzeg: periodyczny");
    EXPECT_EQ(p[12], "sprzezenie: ferro");
    EXPECT_EQ(p[13], "zegar: 4242");
}

// The panel's live values and the saved ones where they are easiest to get apart: E and
// Chi at zero from either side, the widest E, a negative M.
TEST_F(Save, TheSavedValuesAreThePanelsAtTheirEdges)
{
    struct Case {
        float m, m_abs, m_2;
        double e;
        float h;
    };
    // In the last row <M^2> - <|M|>^2 is about 0.0000001 above zero, in the one before it just
    // below, so a minus sign on a rounded zero would show if file and panel treated it
    // differently.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0, 0.0f},
        {1.0f, 1.0f, 1.0f, -4.0, 0.0f},
        {-1.0f, 1.0f, 1.0f, -3.5, -0.5f},
        {0.3f, 0.3f, 0.09f, 4.0, 9.0f},   // <M^2> a float below <|M|>^2
        {-0.25f, 0.5f, 0.2500001f, -4.00000149, 0.0f}, // E a hair below zero
    };
    run_keys("");
    for (const Case& c : cases) {
        m_akt = c.m;
        m_sr_abs = c.m_abs;
        m_sr_2 = c.m_2;
        energ = c.e;
        h_zew = c.h;
        // The values were put straight into the globals, so the panel must be redrawn or it would
        // still show the previous case.
        ekr_aktual();
        std::string saved;
        ASSERT_EQ(save_results(dir + "/r", &saved), 0);
        // Every pass asks for the same stem, so from the second on the files carry a suffix; the
        // name has to come from saved.
        std::vector<std::string> p = lines_of(slurp(saved + "-parametry.txt"));
        ASSERT_GE(p.size(), 5u);
        const struct {
            const char* label;
            int x, y;
        } shown[] = {{"M: ", 422, 115}, {"<M>: ", 561, 115}, {"E: ", 422, 135}, {"Chi: ", 561, 135}};
        for (size_t i = 0; i < 4; i++) {
            ASSERT_EQ(p[i + 1].rfind(shown[i].label, 0), 0u) << p[i + 1];
            std::string value = p[i + 1].substr(std::strlen(shown[i].label));
            EXPECT_EQ(text_fault(shown[i].x, shown[i].y, value.c_str(), s1), "") << p[i + 1];
        }
    }
}

TEST_F(Save, NothingIsOverwrittenASuffixIsAdded)
{
    run_keys("Enter");
    std::string first, second, third;
    ASSERT_EQ(save_results(dir + "/r", &first), 0);
    ASSERT_EQ(save_results(dir + "/r", &second), 0);
    EXPECT_EQ(first, dir + "/r");
    EXPECT_EQ(second, dir + "/r-2");
    // One taken name of the six is enough to move on, and that file is left as it was.
    std::ofstream(dir + "/r-3-korelacja-y.csv") << "mine\n";
    ASSERT_EQ(save_results(dir + "/r", &third), 0);
    EXPECT_EQ(third, dir + "/r-4");
    EXPECT_EQ(slurp(dir + "/r-3-korelacja-y.csv"), "mine\n");
    // Nothing ran between the first two saves and the clock is fixed, so all six pairs must match
    // byte for byte.
    for (const char* ending : endings)
        EXPECT_EQ(slurp(dir + "/r" + ending), slurp(dir + "/r-2" + ending)) << ending;
}

TEST_F(Save, AnEmptySeriesHasItsHeadersOnly)
{
    // The reset leaves m_licz at 0, so there is no count to divide the correlation sums by and
    // those files have no rows. The histogram still lists every bin.
    run_keys("m");
    std::string saved;
    ASSERT_EQ(save_results(dir + "/r", &saved), 0);
    EXPECT_EQ(slurp(dir + "/r-seria.csv"), "krok,M\n");
    EXPECT_EQ(slurp(dir + "/r-korelacja-x.csv"), "odleglosc,C\n");
    EXPECT_EQ(lines_of(slurp(dir + "/r-histogram.csv")).size(), size_t(FLUKT_BINS) + 1);
}

TEST_F(Save, AMissingFolderFailsAndLeavesNothing)
{
    run_keys("");
    // A marker that shows the output name is left alone when the save fails.
    std::string saved = "untouched";
    EXPECT_EQ(save_results(dir + "/nowhere/r", &saved), ENOENT);
    EXPECT_EQ(saved, "untouched");
    EXPECT_EQ(save_reason(ENOENT), "brak katalogu");
    EXPECT_EQ(listing(), "");
}

TEST_F(Save, AReadOnlyFolderFailsAndLeavesNothing)
{
    run_keys("");
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(save_in_child(as_nobody, dir + "/r"), EACCES);
    EXPECT_EQ(save_reason(EACCES), "brak prawa zapisu w katalogu");
    EXPECT_EQ(listing(), "");
}

// A disk that fills up part way: the files written before are taken back too.
void small_disk()
{
    // By default this signal kills the process. Ignored, it lets the write that crosses the limit
    // fail with EFBIG, which save_results can return. The limit is on the size of each file, not
    // on their sum.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{5000, 5000};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(Save, AFullDiskFailsAndLeavesNothing)
{
    run_keys("Space k 8*Down Enter Esc Enter");
    EXPECT_EQ(save_in_child(small_disk, dir + "/r"), EFBIG);
    EXPECT_EQ(save_reason(EFBIG), "brak miejsca na dysku");
    EXPECT_EQ(listing(), "");
}

// The title after F12, in the current folder.
TEST_F(Save, SaveNowNamesWhatTheTitleShows)
{
    run_keys("Enter");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // save_now takes no folder and writes into the current one. The old folder is restored before
    // the expectations below, so that later tests start from it.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::string first = save_now(), second = save_now();
    std::string files = listing();
    // Only now, after both saves and the listing, may the folder become read-only for the child's
    // failing save.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    pid_t pid = fork();
    if (pid == 0) {
        as_nobody();
        // The child has just its exit status to report with, so it compares the title itself.
        _exit(save_now() == "nie zapisano: brak prawa zapisu w katalogu" ? 0 : 1);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    ASSERT_EQ(chdir(here), 0);
    EXPECT_TRUE(std::regex_match(first, std::regex("zapisano: ising-20[0-9]{6}-[0-9]{6}")))
        << first;
    // Within one second the second gets a suffix; across a second, a name of its own.
    EXPECT_TRUE(second == first + "-2" || std::regex_match(second, std::regex(
        "zapisano: ising-20[0-9]{6}-[0-9]{6}"))) << second;
    EXPECT_NE(second, first);
    // Two saves of six files each, one line a file; the child's failed save came after the
    // listing.
    EXPECT_EQ(std::count(files.begin(), files.end(), '\n'), 12) << files;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SaveStem, CarriesTheDateAndTime)
{
    EXPECT_TRUE(std::regex_match(save_stem_now(), std::regex("ising-20[0-9]{6}-[0-9]{6}")))
        << save_stem_now();
}

} // namespace
