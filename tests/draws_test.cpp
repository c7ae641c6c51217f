// A block's draws made ahead: the vector version against the plain one, and that against
// the sources' own definitions.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/draws.h"
#include "engine/random.h"

using namespace sim;

namespace {

enum { ZAPAS = 16 };
constexpr int32_t PUSTE = 0x5A5A5A5A; // what no draw writes, to catch writes past the end

struct Wynik {
    uint64_t stan;
    int32_t miejsca[BLOK + ZAPAS];
    uint32_t gen_ciag[BLOK + 4 + ZAPAS];
};

struct Przypadek {
    int16_t lx, ly;
    int32_t ile;
    uint64_t stan;
    uint32_t x3, x2, x1;
};

void przygotuj(Wynik& w, const Przypadek& p)
{
    w.stan = p.stan;
    std::memset(w.miejsca, 0x5A, sizeof w.miejsca);
    std::memset(w.gen_ciag, 0x5A, sizeof w.gen_ciag);
    w.gen_ciag[0] = p.x3, w.gen_ciag[1] = p.x2, w.gen_ciag[2] = p.x1;
}

constexpr uint32_t M1 = uint32_t(GEN_MOD - 1);

const Przypadek przypadki[] = {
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
void porownaj(const Przypadek& p)
{
    static Wynik skal, wek;
    przygotuj(skal, p);
    przygotuj(wek, p);
    losuj_skal(skal.stan, p.ile, p.lx, p.ly, skal.miejsca, skal.gen_ciag);
#if ISING_AVX2
    losuj_avx2(wek.stan, p.ile, p.lx, p.ly, wek.miejsca, wek.gen_ciag);
#endif
    SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " ile " << p.ile);
    EXPECT_EQ(wek.stan, skal.stan);
    for (int32_t i = 0; i < p.ile; i++)
        ASSERT_EQ(wek.miejsca[i], skal.miejsca[i]) << "site " << i;
    for (int32_t i = 0; i < p.ile + 3; i++)
        ASSERT_EQ(wek.gen_ciag[i], skal.gen_ciag[i]) << "gen " << i;
    for (int32_t i = p.ile; i < BLOK + ZAPAS; i++)
        ASSERT_EQ(wek.miejsca[i], PUSTE) << "site past the end " << i;
    for (int32_t i = p.ile + 4; i < BLOK + 4 + ZAPAS; i++)
        ASSERT_EQ(wek.gen_ciag[i], uint32_t(PUSTE)) << "gen past the end " << i;
}

bool jest_avx2()
{
    return cpu_vector;
}

TEST(Losuj, VectorMatchesPlain)
{
    if (!jest_avx2())
        GTEST_SKIP() << "no AVX2";
    for (const Przypadek& p : przypadki)
        porownaj(p);
}

// Every tail length of both vector loops (8 sites and 32 gen values a round).
TEST(Losuj, VectorMatchesPlainEveryShortLength)
{
    if (!jest_avx2())
        GTEST_SKIP() << "no AVX2";
    for (int32_t ile = 1; ile <= 70; ile++)
        porownaj({37, 5, ile, 0x9E3779B97F4A7C15ULL * uint64_t(ile), M1 - uint32_t(ile), 2,
                  uint32_t(ile)});
}

// The plain version is the sources drawn one at a time: random_index for x then y, and
// gen() for each value.
TEST(Losuj, PlainMatchesSources)
{
    for (const Przypadek& p : przypadki) {
        static Wynik w;
        przygotuj(w, p);
        losuj_skal(w.stan, p.ile, p.lx, p.ly, w.miejsca, w.gen_ciag);
        SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " ile " << p.ile);
        rand_stan = p.stan;
        x1 = p.x1, x2 = p.x2, x3 = p.x3;
        for (int32_t i = 0; i < p.ile; i++) {
            int32_t x = random_index(p.lx), y = random_index(p.ly);
            bool brzeg = x == 1 || x == p.lx || y == 1 || y == p.ly;
            ASSERT_EQ(w.miejsca[i], (x * LAT_DIM + y) | (brzeg ? KRAWEDZ : 0)) << i;
            gen();
            ASSERT_EQ(w.gen_ciag[3 + i], x1) << i;
        }
        EXPECT_EQ(w.stan, rand_stan);
    }
}

// The sites alone, for the floor's benchmark: the same sites and state as the whole draw.
TEST(Losuj, SitesAloneAsInTheWholeDraw)
{
    for (const Przypadek& p : przypadki) {
        static Wynik cale, same;
        przygotuj(cale, p);
        przygotuj(same, p);
        losuj(cale.stan, p.ile, p.lx, p.ly, cale.miejsca, cale.gen_ciag);
        losuj_miejsca(same.stan, p.ile, p.lx, p.ly, same.miejsca);
        SCOPED_TRACE(testing::Message() << p.lx << "x" << p.ly << " ile " << p.ile);
        EXPECT_EQ(same.stan, cale.stan);
        EXPECT_EQ(std::memcmp(same.miejsca, cale.miejsca, sizeof same.miejsca), 0);
    }
}

} // namespace
