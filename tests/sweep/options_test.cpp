// The sweep's command line: what it accepts, and the one line naming what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sweep/options.h"

namespace {

bool parse(std::vector<const char*> args, SweepOptions* o, std::string* error)
{
    args.insert(args.begin(), "ising-sweep");
    return parse_sweep_options(int(args.size()), args.data(), o, error);
}

TEST(SweepOptions, ReadsEveryArgument)
{
    SweepOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--size", "20x30,40x40", "--t", "0.5:1.5:0.25", "--h", "-0.5",
                       "--antiferro", "--rigid", "--start-m", "-1", "--equilibrate", "0",
                       "--steps", "12000", "--clock", "-7", "--jobs", "3", "--csv", "a.csv",
                       "--plot", "a.svg"},
                      &o, &error))
        << error;
    ASSERT_EQ(o.sizes.size(), 2u);
    EXPECT_EQ(o.sizes[0].lx, 20);
    EXPECT_EQ(o.sizes[0].ly, 30);
    EXPECT_EQ(o.sizes[1].lx, 40);
    EXPECT_EQ(o.h, -0.5f);
    EXPECT_TRUE(o.antiferro && o.rigid);
    EXPECT_EQ(o.start_m, -1.0f);
    EXPECT_EQ(o.equilibrate, 0);
    EXPECT_EQ(o.steps, 12000);
    EXPECT_TRUE(o.clock_given);
    EXPECT_EQ(o.clock, -7);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.csv_path, "a.csv");
    EXPECT_EQ(o.plot_path, "a.svg");
    std::vector<float> t = sweep_temperatures(o);
    std::vector<float> want = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
    EXPECT_EQ(t, want);
}

// The end of a range is kept when the steps add up to it only up to rounding.
TEST(SweepOptions, TemperaturesOfARange)
{
    struct Case {
        const char* t;
        size_t count;
        float first, last;
    } cases[] = {
        {"0.6:1.6:0.1", 11, 0.6f, 1.6f},
        {"0.014:10:0.5", 20, 0.014f, float(0.014 + 19 * 0.5)},
        {"1:1:0.1", 1, 1.0f, 1.0f},
        {"0.95", 1, 0.95f, 0.95f},
        {"0.5:0.7:0.3", 1, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SweepOptions o;
        std::string error;
        ASSERT_TRUE(parse({"--t", c.t}, &o, &error)) << c.t << ": " << error;
        std::vector<float> t = sweep_temperatures(o);
        ASSERT_EQ(t.size(), c.count) << c.t;
        EXPECT_EQ(t.front(), c.first) << c.t;
        EXPECT_EQ(t.back(), c.last) << c.t;
    }
}

// Each refusal names its argument first.
TEST(SweepOptions, RefusesBadArgumentsNamingThem)
{
    struct Case {
        std::vector<const char*> args;
        const char* named;
    } cases[] = {
        {{"--t", "1.5:0.5:0.1"}, "--t"},
        {{"--t", "0.5:1.5:0"}, "--t"},
        {{"--t", "0.5:1.5:-0.1"}, "--t"},
        {{"--t", "0.01:1:0.1"}, "--t"},
        {{"--t", "0.5:11:0.1"}, "--t"},
        {{"--t", ""}, "--t"},
        {{"--t", "0.5:1.5"}, "--t"},
        {{"--t", "0.5:1.5:1e-9"}, "--t"},
        {{"--t", "nan"}, "--t"},
        {{"--size", "2x20"}, "--size"},
        {{"--size", "20x361"}, "--size"},
        {{"--size", "20"}, "--size"},
        {{"--size", "20x20,"}, "--size"},
        {{"--size", "20x20,20x20"}, "--size"},
        {{"--size", " 20x20"}, "--size"},
        {{"--h", "9.5"}, "--h"},
        {{"--h", "x"}, "--h"},
        {{"--start-m", "-1.01"}, "--start-m"},
        {{"--steps", "4"}, "--steps"},
        {{"--steps", "1e3"}, "--steps"},
        {{"--equilibrate", "-1"}, "--equilibrate"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--jobs", "-2"}, "--jobs"},
        {{"--clock", "4294967296"}, "--clock"},
        {{"--csv", ""}, "--csv"},
        {{"--csv", "a", "--plot", "a"}, "--plot"},
        {{"--steps"}, "--steps"},
        {{"--jobs", "2", "--jobs", "3"}, "--jobs"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"extra"}, "extra"},
    };
    for (const Case& c : cases) {
        SweepOptions o;
        std::string error;
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + " ";
        EXPECT_FALSE(parse(c.args, &o, &error)) << shown;
        EXPECT_EQ(error.rfind(std::string(c.named) + ":", 0), 0u) << shown << "-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
