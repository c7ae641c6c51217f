// The sweep's command line: what it accepts, and the one line naming what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sweep/options.h"

namespace {

// Runs the parser as main would. The vector is taken by value, so inserting the program name
// leaves the caller's table row alone. The array has no null pointer after its last entry, so the
// parser has to go by the count.
bool parse(std::vector<const char*> args, SweepOptions* o, std::string* error)
{
    // The program name takes slot 0, as in a real argv, so the arguments under test start at index
    // 1.
    args.insert(args.begin(), "ising-sweep");
    return parse_sweep_options(int(args.size()), args.data(), o, error);
}

TEST(SweepOptions, ReadsEveryArgument)
{
    SweepOptions o;
    std::string error;
    // The values -0.5, -1 and -7 start with a dash and still have to be read as values, not as
    // option names. The unequal sides of 20x30 would show lx and ly swapped.
    ASSERT_TRUE(parse({"--size", "20x30,40x40", "--t", "0.5:1.5:0.25", "--h", "-0.5",
                       "--antiferro", "--rigid", "--start-m", "-1", "--equilibrate", "0",
                       "--steps", "12000", "--clock", "-7", "--jobs", "3", "--csv", "a.csv",
                       "--plot", "a.svg"},
                      &o, &error))
        << error;
    // An ASSERT, because the lines below index both sizes.
    ASSERT_EQ(o.sizes.size(), 2u);
    EXPECT_EQ(o.sizes[0].lx, 20);
    EXPECT_EQ(o.sizes[0].ly, 30);
    EXPECT_EQ(o.sizes[1].lx, 40);
    // Exact comparison is sound here: -0.5 and -1 have exact binary forms.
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
    // 0.5 + 0.25 i for i = 0 to 4. Each value is exact in binary, so the vectors can be compared
    // without a tolerance.
    std::vector<float> want = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
    EXPECT_EQ(t, want);
}

// The end of a range is kept when the steps add up to it only up to rounding.
TEST(SweepOptions, TemperaturesOfARange)
{
    // One range with the number of temperatures it gives and its two ends. 0.014:10:0.5 stops at
    // 0.014 + 19 * 0.5 = 9.514, since one more step gives 10.014, past the end. 0.5:0.7:0.3 keeps
    // only its start, as 0.8 is already outside.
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
        // Stops the test on a wrong count, so that front() and back() are never called on an empty
        // vector.
        ASSERT_EQ(t.size(), c.count) << c.t;
        EXPECT_EQ(t.front(), c.first) << c.t;
        // Compared bit for bit, with the expected value worked out in double and narrowed once.
        // Adding up steps in float could drift off it in the last digit.
        EXPECT_EQ(t.back(), c.last) << c.t;
    }
}

// Each refusal names its argument first.
TEST(SweepOptions, RefusesBadArgumentsNamingThem)
{
    // A refused command line and the argument its error must start with. Where two arguments
    // clash, named is the one that gets the blame: --plot when it repeats the --csv path,
    // --algorithm when wolff meets a field. For a joined argument it is the name without the
    // value, so --rigid=1 is reported as --rigid.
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
        {{"--shard", "1/3"}, "--shard"},  // without --clock
        {{"--algorithm", "wolff", "--h", "0.1"}, "--algorithm"},
        {{"--algorithm", "wolff", "--antiferro", "--size", "16x16,15x16"}, "--algorithm"},
        {{"--merge"}, "--merge"},
        {{"--merge", "a.csv", "--steps", "9"}, "--steps"},
        {{"extra"}, "extra"},
        {{"--rigid=1"}, "--rigid"},
        {{"--steps="}, "--steps"},
        {{"--jobs=2", "--jobs", "3"}, "--jobs"},
        {{"--plot", "x.png"}, "--plot"},
        {{"--plot=dir/x.SVG.png"}, "--plot"},
        {{"--csv", "t.svg"}, "--csv"},
        {{"--csv", "t.txt"}, "--csv"},
    };
    for (const Case& c : cases) {
        SweepOptions o;
        std::string error;
        // The arguments joined by spaces, so that a failure shows which row it came from.
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + " ";
        EXPECT_FALSE(parse(c.args, &o, &error)) << shown;
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        // The colon keeps a name from matching a longer one that begins with the same letters.
        EXPECT_EQ(error.rfind(std::string(c.named) + ":", 0), 0u) << shown << "-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Every option with a range: its ends accepted, and just beyond them refused.
TEST(SweepOptions, LimitsAcceptedAndJustBeyondRefused)
{
    // One end of an option's range, with a value just outside it. The range 0.014:10:9.986 touches
    // both temperature limits at once, as 0.014 + 9.986 = 10. The --algorithm row has no range and
    // pairs a valid name with a near miss.
    struct Case {
        const char* arg;
        const char* at_limit;
        const char* beyond;
    } cases[] = {
        {"--size", "3x3", "2x3"},
        {"--size", "360x360", "360x361"},
        {"--size", "3x360", "361x3"},  // Metropolis: the window's lattice
        {"--t", "0.014", "0.0139"},
        {"--t", "10", "10.001"},
        {"--t", "0.014:10:9.986", "0.0139:10:1"},
        {"--h", "-9", "-9.001"},
        {"--h", "9", "9.001"},
        {"--start-m", "-1", "-1.001"},
        {"--start-m", "1", "1.001"},
        {"--equilibrate", "0", "-1"},
        {"--equilibrate", "1000000000000", "1000000000001"},
        {"--steps", "5", "4"},
        {"--steps", "1000000000000", "1000000000001"},
        {"--replicas", "1", "0"},
        {"--replicas", "4096", "4097"},
        {"--shard", "1/1", "0/1"},
        {"--shard", "3/3", "4/3"},
        {"--shard", "1/100000", "1/100001"},
        {"--algorithm", "wolff", "wolf"},
        {"--clock", "-2147483648", "-2147483649"},
        {"--clock", "2147483647", "2147483648"},  // Metropolis: the window's clock
        {"--jobs", "1", "0"},
        {"--jobs", "1024", "1025"},
    };
    for (const Case& c : cases) {
        // Each row runs twice, as two arguments and as one joined by '=', so both forms must keep
        // the same limits.
        for (bool joined : {false, true}) {
            SweepOptions o;
            // args holds bare pointers, so the joined text needs a named string that outlives the
            // parse call.
            std::string error, at = std::string(c.arg) + "=" + c.at_limit;
            std::vector<const char*> args = {c.arg, c.at_limit};
            if (joined)
                args = {at.c_str()};
            // A shard needs the clock given.
            bool shard = std::string(c.arg) == "--shard";
            if (shard)
                args.push_back("--clock=1");
            EXPECT_TRUE(parse(args, &o, &error)) << c.arg << " " << c.at_limit << ": " << error;
            std::string beyond = std::string(c.arg) + "=" + c.beyond;
            args = {c.arg, c.beyond};
            if (joined)
                args = {beyond.c_str()};
            // The refused value needs the clock as well. Without it --shard is refused whatever
            // its value, and the check would pass without testing the limit.
            if (shard)
                args.push_back("--clock=1");
            EXPECT_FALSE(parse(args, &o, &error)) << c.arg << " " << c.beyond;
            EXPECT_EQ(error.rfind(std::string(c.arg) + ":", 0), 0u) << error;
        }
    }
    // The cluster update has a lattice of its own, sides up to 4096, whichever the order.
    for (const char* size : {"4096x4096", "3x4096", "16x2048,360x361"}) {
        SweepOptions w;
        std::string error;
        // With --size first, the algorithm is not yet known when the size is read, so the limit on
        // the sides has to wait until both have been seen.
        EXPECT_TRUE(parse({"--size", size, "--algorithm", "wolff"}, &w, &error)) << error;
        // The same options object is parsed into again: an option counts as repeated only within
        // one command line, not across calls.
        EXPECT_TRUE(parse({"--algorithm", "wolff", "--size", size}, &w, &error)) << error;
    }
    // Only one side is too long in each, so a check that looked at lx or ly alone would fail here.
    for (const char* size : {"4097x16", "16x4097"}) {
        SweepOptions w;
        std::string error;
        EXPECT_FALSE(parse({"--size", size, "--algorithm", "wolff"}, &w, &error)) << size;
        EXPECT_EQ(error.rfind("--size:", 0), 0u) << error;
    }
    // The window's clock is 32 bits; the cluster update takes all 64.
    for (bool joined : {false, true}) {
        SweepOptions w;
        std::string error;
        // Parses one clock value in the current form, with or without the cluster update. Each
        // call fills options of its own, so nothing carries over from a wolff call to a Metropolis
        // one, while error is shared and holds the text of the latest refusal.
        auto with = [&](const char* clock, bool wolff) {
            std::string a = std::string("--clock=") + clock;
            std::vector<const char*> args = {"--clock", clock};
            if (joined)
                args = {a.c_str()};
            if (wolff)
                args.push_back("--algorithm=wolff");
            SweepOptions fresh;
            return parse(args, &fresh, &error);
        };
        // The ends of a signed 64-bit integer, 2^63 - 1 and -2^63. The two refused values below
        // are one step further out and do not fit the type, so overflow has to be noticed rather
        // than wrapped or clamped.
        EXPECT_TRUE(with("9223372036854775807", true));
        EXPECT_TRUE(with("-9223372036854775808", true));
        EXPECT_FALSE(with("9223372036854775808", true));
        EXPECT_FALSE(with("-9223372036854775809", true));
        EXPECT_FALSE(with("2147483648", false));
        // Reads the error left by the call just above, so the order of these lines matters.
        EXPECT_EQ(error.rfind("--clock:", 0), 0u) << error;
    }
    // The number of points: temperatures times sizes.
    SweepOptions o;
    std::string error;
    EXPECT_TRUE(parse({"--t", "1:10:0.0001", "--size", "3x3"}, &o, &error)) << error;
    // (10 - 1) / 0.0001 = 90000 steps, and both ends count, which makes 90001.
    EXPECT_EQ(sweep_temperatures(o).size(), 90001u);
    // Each size is valid alone, but two of them make 2 * 90001 = 180002 points, which is over the
    // limit.
    EXPECT_FALSE(parse({"--t", "1:10:0.0001", "--size", "3x3,4x4"}, &o, &error));
}

// --opt=value reads as --opt value, the value kept whole (an '=' in a file name too).
TEST(SweepOptions, JoinedValuesReadAsSeparateOnes)
{
    // a is read from the joined form and b from the separate one. Checking a against literals as
    // well as against b catches a mistake that both forms share.
    SweepOptions a, b;
    std::string error;
    ASSERT_TRUE(parse({"--size=32x32,8x4", "--t=0.5:1:0.25", "--h=-0.5", "--steps=12",
                       "--csv=a=b.csv", "--plot=p.svg", "--clock=-3", "--rigid"},
                      &a, &error))
        << error;
    ASSERT_TRUE(parse({"--size", "32x32,8x4", "--t", "0.5:1:0.25", "--h", "-0.5", "--steps",
                       "12", "--csv", "a=b.csv", "--plot", "p.svg", "--clock", "-3", "--rigid"},
                      &b, &error))
        << error;
    EXPECT_EQ(a.sizes.size(), 2u);
    EXPECT_EQ(a.sizes[1].ly, 4);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.steps, 12);
    // The split is at the first '=' only. Splitting at the last would give an option named
    // --csv=a.
    EXPECT_EQ(a.csv_path, "a=b.csv");
    EXPECT_EQ(a.csv_path, b.csv_path);
    EXPECT_EQ(a.clock, -3);
    EXPECT_EQ(sweep_temperatures(a), sweep_temperatures(b));
    // Names without an extension, such as a pipe's, are taken as they are.
    EXPECT_TRUE(parse({"--csv", "/dev/stdout", "--plot", "picture"}, &a, &error)) << error;
    // The ending is matched without regard to case, and the dots in the directory part do not
    // count as the extension.
    EXPECT_TRUE(parse({"--csv", "T.CSV", "--plot", "./p.d/P.Svg"}, &a, &error)) << error;
}

} // namespace
