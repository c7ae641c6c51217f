// Full-length runs on the largest lattice: after 5000 steps the state is still whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "platform/canvas.h"
#include "hosts/headless/headless.h"
#include "tests/support/invariants.h"

using namespace sim;

namespace {

// The sanitizer build is some ten times slower: there a 120 x 120 lattice goes the same
// 5000 steps, which still fills every array indexed by the step count, unless
// ISING_SOAK_FULL is set in the environment (make soak).
bool full_size()
{
#ifdef ISING_SANITIZED
    return std::getenv("ISING_SOAK_FULL") != nullptr;
#else
    return true;
#endif
}

struct Soak {
    const char* name;
    const char* keys;  // after the size, inside the editor
    float temp;
    float h_zew;
    double mean_spin;  // expected at the end, or NAN for any
};

// The step count, the charts of a full series and the drawing stay in bounds; energ, kept
// by increments, still describes the lattice, and m_akt is its exact mean spin.
void soak(const Soak& c)
{
    // K = 5000 through the editor, a run from the new configuration to K, then every
    // chart of the full series.
    int side = full_size() ? 360 : 120;
    std::string size = full_size() ? "x 9*Up Enter y 9*Up Enter" : "x 3*Down Enter y 3*Down Enter";
    std::string script = "Space " + size + " " + c.keys + " k 40*Up Enter Esc Enter w w w w";
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, &options.keys, &error)) << error;
    options.fixed_clock = true;
    options.clock = 4242;
    ASSERT_EQ(headless_run(options), 0);

    EXPECT_EQ(dl_x, side);
    EXPECT_EQ(dl_y, side);
    EXPECT_NEAR(temp, c.temp, 1e-5);
    EXPECT_EQ(h_zew, c.h_zew);
    EXPECT_EQ(m_licz_max, 5000);
    EXPECT_EQ(m_licz, 5000);
    EXPECT_EQ(wykr, 1);  // all four charts were drawn
    long samples = 0;
    for (int b = 0; b < FLUKT_BINS; b++)
        samples += m_flukt[b];
    EXPECT_EQ(samples, 5000);
    EXPECT_EQ(canvas_clipped, 0u);
    EXPECT_EQ(check_invariants(), "");

    long sum = 0;
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            sum += is[x][y];
    double mean = double(sum) / (double(dl_x) * dl_y);
    if (!std::isnan(c.mean_spin)) {
        EXPECT_EQ(mean, c.mean_spin);
    }
    EXPECT_EQ(m_akt, float(mean));
}

TEST(Soak, NearTheCriticalTemperature)
{
    soak({"T 1.0", "t 8*Up Enter", 1.0f, 0.0f, NAN});
}

// The most extreme Boltzmann factors the editor allows: every spin ends along the field.
TEST(Soak, LowestTemperatureStrongestField)
{
    soak({"T 0.014, H 9", "t 20*Down Enter h 18*Up Enter", 0.014f, 9.0f, 1.0});
}

// Every spin turned over, from all -1 to all +1.
TEST(Soak, FromAllDownToAllUp)
{
    soak({"M -1, T 0.014, H 9", "t 20*Down Enter h 18*Up Enter m 20*Down Enter", 0.014f, 9.0f,
          1.0});
}

} // namespace
