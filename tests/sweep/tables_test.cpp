// The sweep's tables byte for byte as recorded: the same arguments give the same table
// whatever is done to make the step faster (with ISING_UPDATE_GOLDEN=1 the present tables
// are written as the recorded ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/sweep/sweep_support.h"

namespace {

struct Table {
    const char* name;  // of its file in tests/sweep/tables
    const char* args;
};

const Table tables[] = {
    {"small", "--size 4x4,16x16 --t 0.6:1.4:0.4 --equilibrate 500 --steps 12000 --clock 7"},
    {"rigid", "--size 32x32,20x12 --rigid --t 0.9:1.1:0.2 --equilibrate 200 --steps 3000 "
              "--clock 100"},
    {"antiferro", "--size 16x16,17x9 --antiferro --h 0.5 --t 0.7:1.5:0.8 --start-m -0.3 "
                  "--equilibrate 300 --steps 6000 --clock 65541"},
    {"hot", "--size 64x64 --t 3 --h -1.2 --equilibrate 100 --steps 2000 --clock 3"},
    // Past the series' store: its samples merged in pairs.
    {"long", "--size 3x3 --t 1 --equilibrate 0 --steps 530000 --clock 11"},
    {"wolff", "--size 16x16,32x32 --t 0.9:1.1:0.2 --algorithm wolff --equilibrate 100 "
              "--steps 3000 --clock 5"},
    {"replicas", "--size 8x8 --t 1 --replicas 3 --equilibrate 100 --steps 4000 --clock 9"},
};

const std::string sweep_bin = std::string("'") + ISING_SWEEP_BIN + "'";

std::string recorded(const Table& t)
{
    return std::string(ISING_SWEEP_TABLES) + "/" + t.name + ".csv";
}

// The table of t's arguments, with the vector versions on or off.
std::string table_of(const Table& t, bool vector)
{
    TempDir dir;
    const std::string env = vector ? "" : "ISING_VECTOR=0 ";
    EXPECT_EQ(run_in(dir.path, env + sweep_bin + " " + t.args + " --jobs 2 --csv t.csv 2>/dev/null"),
              0)
        << t.name;
    return slurp(dir / "t.csv");
}

TEST(SweepTables, SameAsRecorded)
{
    const bool update = std::getenv("ISING_UPDATE_GOLDEN") != nullptr;
    for (const Table& t : tables) {
        std::string table = table_of(t, true);
        if (update) {
            std::ofstream(recorded(t), std::ios::binary) << table;
            continue;
        }
        std::string expected = slurp(recorded(t));
        ASSERT_NE(expected, "") << recorded(t);
        EXPECT_EQ(table, expected) << t.name << ": " << t.args;
    }
}

// The plain versions make the same tables as the vector ones.
TEST(SweepTables, SameWithoutTheVectorVersions)
{
    for (const Table& t : tables) {
        if (std::string(t.name) == "long")
            continue;
        EXPECT_EQ(table_of(t, false), slurp(recorded(t))) << t.name << ": " << t.args;
    }
}

}  // namespace
