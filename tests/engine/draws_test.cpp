// A block's draws made ahead: the vector version against the plain one, and that against
// the sources' own definitions.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/draws.h"
#include "engine/random.h"

using namespace sim;

namespace {

enum { SPARE = 16 };
constexpr int32_t UNWRITTEN = 0x5A5A5A5A; // what no draw writes, to catch writes past the end

struct Result {
    uint64_t state;
    int32_t sites[BLOCK + SPARE];
    uint32_t gen_values[BLOCK + 4 + SPARE];
};

struct Case {
    int16_t lx, ly;
    int32_t count;
    uint64_t state;
    uint32_t x3, x2, x1;
};

void set_up_result(Result& w, const Case& p)
{
    w.state = p.state;
    std::memset(w.sites, 0x5A, sizeof w.sites);
    std::memset(w.gen_values, 0x5A, sizeof w.gen_values);
    w.gen_values[0] = p.x3, w.gen_values[1] = p.x2, w.gen_values[2] = p.x1;
}

constexpr uint32_t M1 = uint32_t(GEN_MOD - 1);

const Case cases[] = {
    {3, 3, 1, 1, 0, 0, 0},
    {3, 3, 2, 0x853c49e6748fea9bULL, 5, 6, 7},
    {3, 3, 3, ~0ULL, M1, M1, M1},
    {3, 3, 2048, 12345, 1, 16807, 15089},
    {360, 360, 2048, 0xDA3E39CB94B95BDBULL, M1, M1 - 1, M1 - 2},
    {360, 360, 1552, 7, 4294967000u, 3, 4294967200u},
    {3, 360, 2047, 0x0123456789ABCDEFULL, 0, M1, 0},
    {360, 3, 1001, 0xFEDCBA9876543210ULL, M1, 0, M1},
    {180, 97, 999, 0x8000000000000000ULL, 65535, 48729, 50447},
    {97, 180, 17, 42, 2147483648u, 2147483647u, 4294967295u - 6},
    {60, 60, 1552, 0x5851F42D4C957F2DULL, 1234, 1234 * 16807 % 65536, 1000},
    {4, 359, 33, 0xFFFFFFFF00000000ULL, 4294967289u, 1, 4294967289u},
};

// Every output of the vector version and the plain one: sites, gen values, state, and
// nothing written beyond what may be.
void compare_versions(const Case& p)
{
    static Result scalar, vec;
    set_up_result(scalar, p);
    set_up_result(vec, p);
    make_draws_scalar(scalar.state, p.count, p.lx, p.ly, scalar.sites, scalar.gen_values);
#if ISING_VECTORS
    make_draws_vector(vec.state, p.count, p.lx, p.ly, vec.sites, vec.gen_values);
#endif
    SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " count " << p.count);
    EXPECT_EQ(vec.state, scalar.state);
    for (int32_t i = 0; i < p.count; i++)
        ASSERT_EQ(vec.sites[i], scalar.sites[i]) << "site " << i;
    for (int32_t i = 0; i < p.count + 3; i++)
        ASSERT_EQ(vec.gen_values[i], scalar.gen_values[i]) << "gen " << i;
    for (int32_t i = p.count; i < BLOCK + SPARE; i++)
        ASSERT_EQ(vec.sites[i], UNWRITTEN) << "site past the end " << i;
    for (int32_t i = p.count + 4; i < BLOCK + 4 + SPARE; i++)
        ASSERT_EQ(vec.gen_values[i], uint32_t(UNWRITTEN)) << "gen past the end " << i;
#if ISING_WASM_SIMD
    // The page's sites without the edge bit: the same cells and state.
    static Result bare;
    set_up_result(bare, p);
    make_bare_sites(bare.state, p.count, p.lx, p.ly, bare.sites);
    EXPECT_EQ(bare.state, scalar.state);
    for (int32_t i = 0; i < p.count; i++)
        ASSERT_EQ(bare.sites[i], scalar.sites[i] & ~EDGE_BIT) << "bare site " << i;
    for (int32_t i = p.count; i < BLOCK + SPARE; i++)
        ASSERT_EQ(bare.sites[i], UNWRITTEN) << "bare site past the end " << i;
#endif
}

bool has_avx2()
{
    return cpu_vector;
}

TEST(MakeDraws, VectorMatchesPlain)
{
    if (!has_avx2())
        GTEST_SKIP() << "no AVX2";
    for (const Case& p : cases)
        compare_versions(p);
}

// Every tail length of both vector loops (8 sites and GEN_ROUND gen values a round), over
// two rounds.
TEST(MakeDraws, VectorMatchesPlainEveryShortLength)
{
    if (!has_avx2())
        GTEST_SKIP() << "no AVX2";
    for (int32_t count = 1; count <= 2 * GEN_ROUND + 6; count++)
        compare_versions({37, 5, count, 0x9E3779B97F4A7C15ULL * uint64_t(count),
                          M1 - uint32_t(count), 2, uint32_t(count)});
}

// The plain version is the sources drawn one at a time: random_index for x then y, and
// gen() for each value.
TEST(MakeDraws, PlainMatchesSources)
{
    for (const Case& p : cases) {
        static Result w;
        set_up_result(w, p);
        make_draws_scalar(w.state, p.count, p.lx, p.ly, w.sites, w.gen_values);
        SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " count " << p.count);
        rand_state = p.state;
        x1 = p.x1, x2 = p.x2, x3 = p.x3;
        for (int32_t i = 0; i < p.count; i++) {
            int32_t x = random_index(p.lx), y = random_index(p.ly);
            bool border = x == 1 || x == p.lx || y == 1 || y == p.ly;
            ASSERT_EQ(w.sites[i], (x * LAT_DIM + y) | (border ? EDGE_BIT : 0)) << i;
            gen();
            ASSERT_EQ(w.gen_values[3 + i], x1) << i;
        }
        EXPECT_EQ(w.state, rand_state);
    }
}

// The sites alone, for the floor's benchmark: the same sites and state as the whole draw.
TEST(MakeDraws, SitesAloneAsInTheWholeDraw)
{
    for (const Case& p : cases) {
        static Result whole, same;
        set_up_result(whole, p);
        set_up_result(same, p);
        make_draws(whole.state, p.count, p.lx, p.ly, whole.sites, whole.gen_values);
        make_sites(same.state, p.count, p.lx, p.ly, same.sites);
        SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " count " << p.count);
        EXPECT_EQ(same.state, whole.state);
        EXPECT_EQ(std::memcmp(same.sites, whole.sites, sizeof same.sites), 0);
    }
}

} // namespace
