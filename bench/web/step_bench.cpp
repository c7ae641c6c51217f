// The step and its draws under node, in the page's vector build: the plain and the vector
// versions side by side, M attempts (or values) a second, the fastest of several rounds.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program.h"
#include "core/cpu.h"
#include "core/state.h"
#include "engine/config.h"
#include "engine/draws.h"
#include "engine/energy.h"
#include "engine/random.h"
#include "engine/relax.h"
#include "hosts/headless/headless.h"
#include "shell/pixels.h"

using namespace sim;

static Run run;
static int32_t sites[BLOCK];
static uint32_t gen_values[GEN_VALUES];

// A settled lattice of side l at temperature t, as the native bench sets it up.
static void set_up(int16_t l, float t)
{
    program_reset();
    engine_reset(run);
    headless_prepare({});
    dl_x = dl_y = l;
    temp = t;
    h_zew = 0.0f;
    srand15(1234);
    x1 = 1234, x2 = 1234 * 16807 % 65536, x3 = 1000;
    is_rozkl();
    energ_aktual();
    ex_aktual();
    relaks_prepare(run);
    for (int i = 0; i < 50; i++)
        relaks(run);
}

// The fastest of five rounds of f, in seconds.
template <class F>
static double fastest(F f)
{
    double best = 1e9;
    for (int r = 0; r < 5; r++) {
        const double t0 = emscripten_get_now();
        f();
        const double t = (emscripten_get_now() - t0) / 1000.0;
        best = t < best ? t : best;
    }
    return best;
}

static void steps(bool vector, int16_t l, float t)
{
    cpu_vector = vector;
    set_up(l, t);
    const double s = fastest([] {
        for (int i = 0; i < 100; i++)
            relaks(run);
    });
    std::printf("  relaks %-6s L=%d T=%.1f: %6.1f M attempts/s\n", vector ? "vector" : "plain",
                l, double(t), 100.0 * l * l / s / 1e6);
}

static void draws(bool vector)
{
    cpu_vector = vector;
    const int rounds = 2000;
    uint64_t st = 1234;
    const double s = fastest([&] {
        for (int r = 0; r < rounds; r++)
            make_sites(st, BLOCK, 180, 180, sites);
    });
    gen_values[0] = 1000, gen_values[1] = 1234, gen_values[2] = 1234;
    const double g = fastest([&] {
        for (int r = 0; r < rounds; r++) {
            if (vector)
                gen_more(gen_values, 0, BLOCK);
            else
                make_gen_scalar(gen_values, 0, BLOCK);
            gen_values[0] = gen_values[BLOCK], gen_values[1] = gen_values[BLOCK + 1];
            gen_values[2] = gen_values[BLOCK + 2];
        }
    });
    std::printf("  draws %-6s: %6.1f M sites/s, %6.1f M gen values/s\n",
                vector ? "vector" : "plain", rounds * double(BLOCK) / s / 1e6,
                rounds * double(BLOCK) / g / 1e6);
}

// The page's copy of the canvas into its image, once a frame.
static void frame_copy()
{
    static uint8_t picture[480 * 640];
    static uint32_t rgba[480 * 640];
    uint32_t colours[16];
    palette_pixels(PIXELS_RGBA, colours);
    const double s = fastest([&] {
        for (int r = 0; r < 100; r++) {
            picture[r] = uint8_t(r);
            picture_pixels(picture, colours, rgba, 640 * 4);
        }
    });
    uint32_t sum = 0;
    for (uint32_t p : rgba)
        sum += p;
    std::printf("  the frame's copy: %.3f ms (%08x)\n", s * 10.0, sum);
}

// With arguments "plain" or "vector" and a temperature: that step alone, for a profile.
int main(int argc, char** argv)
{
    if (argc == 3) {
        for (int i = 0; i < 10; i++)
            steps(std::strcmp(argv[1], "vector") == 0, 180, float(std::atof(argv[2])));
        return 0;
    }
    frame_copy();
    draws(false);
    draws(true);
    for (float t : {0.6f, 1.0f, 3.0f}) {
        steps(false, 180, t);
        steps(true, 180, t);
    }
    return 0;
}
