// Whole scripted runs hash to the values recorded once: every number and pixel shown stays put.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/state.h"
#include "engine/random.h"
#include "platform/canvas.h"
#include "hosts/headless/headless.h"

using namespace sim;

namespace {

// FNV-1a, 64 bits, over raw bytes: a float that differs in its last bit changes it.
struct Fnv {
    uint64_t h = 14695981039346656037ULL;
    void add(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

// Every value a run leaves for the screen, the statistics and the next run.
uint64_t state_hash()
{
    Fnv f;
    for (int x = 0; x <= dl_x + 1; x++)
        f.add(&is[x][0], size_t(dl_y + 2));
    f.add(energ);
    f.add(m_akt);
    f.add(m_sr);
    f.add(m_sr_abs);
    f.add(m_sr_2);
    f.add(m_licz);
    f.add(m_czas, sizeof m_czas[0] * size_t(m_licz));
    f.add(m_flukt);
    f.add(r_x);
    f.add(r_y);
    f.add(x1);
    f.add(x2);
    f.add(x3);
    f.add(rand_state);
    return f.h;
}

uint64_t canvas_hash()
{
    Fnv f;
    f.add(canvas);
    return f.h;
}

struct Script {
    const char* name;
    int32_t clock;
    const char* script;
    uint64_t state, screen;
};

// K is lowered in the editor (Space k ... Enter Esc) to keep the runs short.
const Script runs[] = {
    // 180 x 180 at the defaults, run to K = 200.
    {"default", 12345, "Space k 8*Down Enter Esc Enter",
     0xf8a21c23d702962bULL, 0x8a200e2057eec182ULL},
    // Interrupted by typed-ahead keys, the histogram shown between, then continued.
    {"interrupted", 777, "Enter 5*!x !Esc w w w Enter 2*!m !Esc",
     0x2ca4c7bc18ceab5fULL, 0xc21eb5e221d75286ULL},
    // 3 x 3 run to K = 100 twice: the second run starts with a reset.
    {"3x3", 4242, "Space x 9*Down Enter y 9*Down Enter k 9*Down Enter Esc Enter Enter",
     0x6f55db540246ca77ULL, 0x26e58be919168147ULL},
    // 360 x 360, three steps.
    {"360x360", 99, "Space x 9*Up Enter y 9*Up Enter Esc Enter 2*!x !Esc",
     0xa8e23598c646286bULL, 0xc5e0544f04f8a592ULL},
    // 60 x 60 rigid in a field H = 0.5, then H = -1 at T = 0.65.
    {"rigid field", 2024,
     "Space x 6*Down Enter y 6*Down Enter b Right Enter h Up Enter k 9*Down Enter Esc Enter "
     "Space h 3*Down Enter t Up Enter Esc Enter",
     0xc6876ed3fc5adad8ULL, 0x04ba8394d6e40fdaULL},
    // 61 x 47 antiferromagnet at T = 1: odd sides frustrate the periodic chequerboard.
    {"antiferro", 31337,
     "Space x 6*Down Right Enter y 7*Down 7*Right Enter f Left Enter t 8*Up Enter "
     "k 9*Down Enter Esc Enter",
     0x3e43a15eac8cefaeULL, 0x94772090e83fc5fcULL},
};

void run(const Script& r)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse_key_script(r.script, &options.keys, &error)) << error;
    options.fixed_clock = true;
    options.clock = r.clock;
    EXPECT_EQ(headless_run(options), 0) << r.name;
}

TEST(Determinism, ScriptedRunsHashAsRecorded)
{
    for (const Script& r : runs) {
        run(r);
        uint64_t st = state_hash(), sc = canvas_hash();
        EXPECT_EQ(st, r.state) << r.name;
        EXPECT_EQ(sc, r.screen) << r.name;
        if (st != r.state || sc != r.screen)
            std::printf("%-12s 0x%016llxULL, 0x%016llxULL\n", r.name,
                        (unsigned long long)st, (unsigned long long)sc);
    }
}

// Each program run starts from nothing of the one before: in the other order, and each
// after a run on another lattice at other parameters, the same hashes.
TEST(Determinism, EarlierRunsLeaveNothingBehind)
{
    const size_t n = sizeof runs / sizeof runs[0];
    for (size_t i = n; i-- > 0;) {
        run(runs[(i + 3) % n]);
        run(runs[i]);
        EXPECT_EQ(state_hash(), runs[i].state) << runs[i].name;
        EXPECT_EQ(canvas_hash(), runs[i].screen) << runs[i].name;
    }
}

} // namespace
