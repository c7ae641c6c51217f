// A sweep point leaves the lattice the window leaves after the same steps with the same
// parameters and clock: each case is run by ising-headless from a key script and by the
// sweep, and the end states compared bit for bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "sweep/point.h"
#include "sweep/workers.h"
#include "tests/sweep/sweep_support.h"

namespace {

struct Window {
    const char* name;
    int32_t clock;
    // Parameters set: the magnetisation the next configuration aims at is read here, as
    // the window holds it (the last configuration's own, unless edited).
    const char* set;
    const char* run;  // a new configuration made, and Enter as often as needed
    int steps;        // the steps those Enters make: K - 1, then K for each further one
};

const Window cases[] = {
    {"20x20 below Tc", 11, "Space x 8*Down Enter y 8*Down Enter t 6*Up Enter k 9*Down Enter",
     "Esc Enter", 99},
    {"61x47 antiferro rigid in a field, two runs", 31337,
     "Space x 6*Down Right Enter y 7*Down 7*Right Enter f Left Enter b Right Enter h Up Enter "
     "t 8*Up Enter m 3*Down Enter k 9*Down Enter",
     "Esc Enter Enter", 199},
    {"180x180 kept, a new configuration by Backspace", 2024,
     "Space t 12*Up Enter k 9*Down Enter Esc", "Backspace Enter", 99},
    {"200x100: a side above 180 keeps the cell side 1", 7,
     "Space x Up Enter y 4*Down Enter m 20*Up Enter k 9*Down Enter", "Esc Enter", 99},
    {"360x360, hot", 99, "Space x 9*Up Enter y 9*Up Enter t 40*Up Enter k 9*Down 9*Left Enter",
     "Esc Enter", 90},
};

// A field's text after `"name": `.
std::string field(const std::string& json, const std::string& name)
{
    size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos)
        return "";
    return json.substr(at + name.size() + 4, 40);
}

void fnv(uint64_t* h, const void* data, size_t n)
{
    const unsigned char* c = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) {
        *h ^= c[i];
        *h *= 1099511628211ULL;
    }
}

// engine_state_hash of the state a headless run wrote.
uint64_t json_state_hash(const std::string& json)
{
    uint64_t h = 14695981039346656037ULL;
    size_t at = json.find("\"is\": ");
    for (const char* p = json.c_str() + at + 6; *p && *p != '}'; p++) {
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            char* end;
            int8_t v = int8_t(std::strtol(p, &end, 10));
            fnv(&h, &v, 1);
            p = end - 1;
        }
    }
    double energ = std::strtod(field(json, "energ").c_str(), nullptr);
    float m_akt = std::strtof(field(json, "m_akt").c_str(), nullptr);
    double x[3];
    for (int i = 0; i < 3; i++)
        x[i] = std::strtod(field(json, "x" + std::to_string(i + 1)).c_str(), nullptr);
    fnv(&h, &energ, sizeof energ);
    fnv(&h, &m_akt, sizeof m_akt);
    for (double v : x)
        fnv(&h, &v, sizeof v);
    return h;
}

TEST(SweepWindowMatch, PointEndsOnTheWindowsLattice)
{
    TempDir dir;
    for (const Window& w : cases) {
        std::string json[2];
        for (int part = 0; part < 2; part++) {
            std::ofstream(dir / "run.keys") << w.set << " " << (part ? w.run : "");
            ASSERT_EQ(run_in(dir.path, std::string("'") + ISING_HEADLESS_BIN + "' --clock " +
                                           std::to_string(w.clock) +
                                           " --keys run.keys --state state.json"),
                      0)
                << w.name;
            json[part] = slurp(dir / "state.json");
            ASSERT_FALSE(json[part].empty()) << w.name;
        }

        SweepOptions o;
        o.antiferro = std::atoi(field(json[1], "ferr").c_str()) == -1;
        o.rigid = std::atoi(field(json[1], "w_brz").c_str()) == 1;
        o.h = std::strtof(field(json[1], "h_zew").c_str(), nullptr);
        o.start_m = std::strtof(field(json[0], "m_akt").c_str(), nullptr);
        // Measured or not, a step is a step: a few of each.
        o.equilibrate = w.steps - 7;
        o.steps = 7;
        SweepPoint p = {0, std::atoi(field(json[1], "dl_x").c_str()),
                        std::atoi(field(json[1], "dl_y").c_str()),
                        std::strtof(field(json[1], "temp").c_str(), nullptr), w.clock};
        SweepOutcome out = run_sweep(o, {p}, 1, [](const PointResult&) {});
        ASSERT_EQ(out.results.size(), 1u) << w.name << ": " << out.error;
        EXPECT_EQ(out.results[0].state_hash, json_state_hash(json[1])) << w.name;

        // One step fewer is another lattice: the comparison sees a single step.
        o.equilibrate--;
        out = run_sweep(o, {p}, 1, [](const PointResult&) {});
        ASSERT_EQ(out.results.size(), 1u);
        EXPECT_NE(out.results[0].state_hash, json_state_hash(json[1])) << w.name;
    }
}

} // namespace
