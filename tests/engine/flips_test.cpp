// A block's flips against the literal per-flip step, and a block's cells and a grid's
// marked cells against fill_cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/flips.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

// The flips against long double arithmetic: the x87 format natively only; under node (the
// page's vector tests) the marked cells' drawing below is what is tested.
#if !defined(__EMSCRIPTEN__)

uint64_t bits_of(double x)
{
    uint64_t p;
    std::memcpy(&p, &x, sizeof p);
    return p;
}


// The cases of a lattice as the step builds them: spin s with neighbour sum S is case
// case_idx(s, S); the nine between the two spins are never flipped, and have case 0's
// increments.
void lattice_increments(int16_t lx, int16_t ly, int16_t f, float h, Increment* p)
{
    const long double n = (long double)lx * ly;
    for (int s = -1; s <= 1; s += 2)
        for (int sum = -4; sum <= 4; sum++) {
            long double d = (long double)(2 * s) * ((long double)(f * sum) + h);
            p[case_idx(s, sum)] = {2.0L * (d + (long double)(-s) * h) / n, -2 * s,
                                    int16_t(s < 0 ? 14 : 1)};
        }
    for (int i = 9; i < 18; i++)
        p[i] = p[0];
}

// Increments whose second rounding is a tie on [1, 2), so that the result turns on the
// parity of the last bit: exactly 1.5 units of the last place, and a half unit plus less
// than the first rounding keeps (the sum is rounded down to the half first, then to even).
void tie_increments(Increment* p)
{
    const long double ue = std::ldexp(1.0L, -52);
    // Below half a unit of the 64-bit place: 11 bits under e's last.
    const long double re = std::ldexp(ue, -13);
    const long double de[] = {1.5L * ue, -1.5L * ue, 0.5L * ue + re, -0.5L * ue - re,
                              0.25L * ue, 3.0L * ue};
    for (int i = 0; i < CASES; i++)
        p[i] = {de[i % 6], i % 2 ? 2 : -2, int16_t(i & 15)};
}

// Steps of fractions of a unit about 1.0, where the last place halves below: the
// walk lands on and next to the power of two from both sides, the sum often just
// beneath it.
void edge_increments(Increment* p)
{
    const long double ue = std::ldexp(1.0L, -52);
    // Of the cases flipped, 0..2 come twice as often as 3..5: no drift either way.
    const long double k[] = {-1.3L, 1.3L, -0.5L, 0.6L, -2.2L, 2.6L};
    for (int i = 0; i < CASES; i++)
        p[i] = {k[i % 6] * ue, i % 2 ? 2 : -2, int16_t(i & 15)};
}

// The literal step, flip by flip: the truth.
void reference_flips(const Increment* p, const int32_t* pos, const int32_t* idx, int32_t k,
                     double& e, int32_t& sum)
{
    for (int32_t j = 0; j < k; j++) {
        const Increment& c = p[idx[j]];
        e = double((long double)e + c.d_energ);
        sum += c.d_sum;
        const int x = pos[j] / LAT_DIM, y = pos[j] % LAT_DIM;
        fill_cell(int16_t(5 + (x - 1) * dl), int16_t(5 + (y - 1) * dl), dl, c.colour);
    }
}

struct Sequence {
    const char* name;
    int16_t lx, ly, side;
    int16_t f, f2;  // coupling of the first and the second half of the flips
    float h, h2;    // field likewise
    void (*own)(Increment*); // increments of its own instead of the lattice's
    double e0;
    int32_t sum0;
    double plus;    // share of flips of +1 spins (the sum falls by them)
};

const Sequence sequences[] = {
    {"3x3 about zero", 3, 3, 6, 1, 1, 0.0f, 0.0f, nullptr, 0.0, 1, 0.5},
    {"360x360 from binade edges", 360, 360, 1, 1, 1, 0.0f, 0.3f, nullptr, -2.0, 129600, 0.5},
    {"360x360 crossing zero", 360, 360, 1, 1, 1, 0.3f, 0.3f, nullptr, -0.0, 0, 0.5},
    {"180x180 H -9", 180, 180, 2, 1, 1, -9.0f, -9.0f, nullptr, -1.0, 16200, 0.5},
    {"100x60 antiferro, sum towards -6000", 100, 60, 3, -1, -1, 0.3f, 0.3f, nullptr, 3.0, -5940,
     0.8},
    {"3x360 just below powers of two", 3, 360, 1, 1, -1, 0.0f, 0.0f, nullptr, 0.49999999999999994,
     270, 0.5},
    {"64x64 dyadic, from -1", 64, 64, 4, 1, 1, 0.0f, 0.0f, nullptr, 1.0, -4096, 0.5},
    {"17x29 antiferro H -9, side 5", 17, 29, 5, -1, 1, -9.0f, 0.3f, nullptr, -0.75, 49, 0.3},
    {"360x360 e far from edges", 360, 360, 1, 1, 1, 0.0f, 0.0f, nullptr, -1.2, 0, 0.5},
    {"180x180 e about -0.6", 180, 180, 2, 1, 1, 0.0f, 0.0f, nullptr, -0.6, 2, 0.5},
    {"360x360 far beyond 1", 360, 360, 1, 1, 1, 0.3f, 0.3f, nullptr, 12345.678, 0, 0.5},
    {"ties at the second rounding", 20, 20, 6, 1, 1, 0.0f, 0.0f, tie_increments, 1.5, 0, 0.5},
    {"onto and about 1.0", 20, 20, 6, 1, 1, 0.0f, 0.0f, edge_increments, 1.0 + 0x1p-51, 400,
     0.5},
};

void increments_for(const Sequence& c, int16_t f, float h, Increment* p)
{
    if (c.own)
        c.own(p);
    else
        lattice_increments(c.lx, c.ly, f, h, p);
}

TEST(Flips, BitForBitTheLiteralFlips)
{
    static uint8_t screen[SCR_H][SCR_W];
    for (const Sequence& c : sequences) {
        SCOPED_TRACE(c.name);
        prepare(c.lx, c.ly);
        dl = c.side;
        Increment p[2][CASES];
        increments_for(c, c.f, c.h, p[0]);
        increments_for(c, c.f2, c.h2, p[1]);
        // Random cells and cases, in blocks of random length (none at times).
        std::mt19937 draws(uint32_t(c.lx * 1000 + c.ly + c.side));
        const int32_t N = 120000;
        std::vector<int32_t> pos(N), idx(N), ends;
        for (int32_t j = 0; j < N; j++) {
            int x = 1 + int(draws() % uint32_t(c.lx)), y = 1 + int(draws() % uint32_t(c.ly));
            int s = std::uniform_real_distribution<double>(0, 1)(draws) < c.plus ? 1 : -1;
            pos[j] = x * LAT_DIM + y;
            idx[j] = case_idx(s, int(draws() % 9) - 4);
        }
        for (int32_t j = 0; j < N; j += int32_t(draws() % 2049))
            ends.push_back(j);
        ends.push_back(N);

        std::vector<double> ew;
        std::vector<int32_t> mw;
        double e = c.e0;
        int32_t m = c.sum0;
        for (size_t b = 1; b < ends.size(); b++) {
            reference_flips(p[ends[b - 1] >= N / 2], &pos[ends[b - 1]], &idx[ends[b - 1]],
                            ends[b] - ends[b - 1], e, m);
            ew.push_back(e);
            mw.push_back(m);
        }
        std::memcpy(screen, canvas, sizeof canvas);

        canvas_open();
        e = c.e0;
        m = c.sum0;
        int halves_done = 0;
        flips_increments(test_run().flips, p[0]);
        for (size_t b = 1; b < ends.size(); b++) {
            if (ends[b - 1] >= N / 2 && !halves_done++)
                flips_increments(test_run().flips, p[1]);
            flips_apply(test_run().flips, &pos[ends[b - 1]], &idx[ends[b - 1]],
                        ends[b] - ends[b - 1], e, m, true);
            ASSERT_EQ(bits_of(e), bits_of(ew[b - 1]))
                << "block " << b << ": " << e << " " << ew[b - 1];
            ASSERT_EQ(m, mw[b - 1]) << "block " << b;
        }
        EXPECT_EQ(std::memcmp(screen, canvas, sizeof canvas), 0);
    }
}

// e is stepped by deltas kept per binade: new increments (another lattice's) must not
// find the old ones' deltas. Each round starts from the same e and sum.
TEST(Flips, NewIncrementsForgetOldSteps)
{
    const int16_t sides[] = {100, 120, 100};
    std::mt19937 draws(7);
    for (int16_t ly : sides) {
        SCOPED_TRACE(ly);
        prepare(100, ly);
        dl = 3;
        Increment p[CASES];
        lattice_increments(100, ly, 1, 0.0f, p);
        std::vector<int32_t> pos(3000), idx(3000);
        for (size_t j = 0; j < pos.size(); j++) {
            pos[j] = (1 + int32_t(draws() % 100)) * LAT_DIM + 1 + int32_t(draws() % uint32_t(ly));
            idx[j] = case_idx(draws() % 2 ? -1 : 1, int(draws() % 9) - 4);
        }
        double ew = -1.5, e = -1.5;
        int32_t mw = 0, m = 0;
        reference_flips(p, pos.data(), idx.data(), int32_t(pos.size()), ew, mw);
        flips_increments(test_run().flips, p);
        flips_apply(test_run().flips, pos.data(), idx.data(), int32_t(pos.size()), e, m, true);
        EXPECT_EQ(bits_of(e), bits_of(ew));
        EXPECT_EQ(m, mw);
    }
}

// The tie increments are ties: a unit of the last place apart, the results differ by
// other than a unit. Without this the case above would not test them.
TEST(Flips, TieIncrementsTurnOnParity)
{
    Increment p[CASES];
    tie_increments(p);
    for (int i = 0; i < 4; i++) {
        double e0 = 1.5, e1 = std::nextafter(1.5, 2.0);
        EXPECT_NE(bits_of(double((long double)e1 + p[i].d_energ)) - bits_of(e1),
                  bits_of(double((long double)e0 + p[i].d_energ)) - bits_of(e0))
            << i;
    }
}
#endif

struct Cell {
    int16_t left, top, color;
};

struct Drawing {
    int16_t side;
    std::vector<Cell> cells;
};

// Cells on screen with, among them, one reaching over an edge or off the screen, at each
// place of a group of four.
std::vector<Cell> with_overhang(int16_t side, uint32_t seed)
{
    std::mt19937 draws(seed);
    std::vector<Cell> k;
    for (int i = 0; i < 41; i++) {
        int16_t x = int16_t(draws() % uint32_t(SCR_W - side + 1));
        int16_t y = int16_t(draws() % uint32_t(SCR_H - side + 1));
        if (i % 9 == 4)
            x = int16_t(SCR_W - side + 1);
        if (i % 9 == 7)
            y = int16_t(-1 - int(draws() % 3));
        k.push_back({x, y, int16_t(draws() % 40)});
    }
    return k;
}

// Every side, with a cell drawn twice in other colours, overlapping squares, colours
// beyond 15, and cells reaching over each edge of the screen.
const Drawing drawings[] = {
    {1, {{5, 5, 14}, {639, 479, 3}, {5, 5, 1}, {0, 0, 31}}},
    {2, {{5, 5, 14}, {6, 6, 2}, {5, 5, 9}, {638, 478, 4}, {639, 10, 5}}},
    {3, {{100, 200, 7}, {101, 200, 8}, {100, 200, 18}, {-1, 50, 6}, {50, 478, 3}}},
    {4, {{5, 9, 1}, {5, 9, 2}, {-3, -3, 12}, {636, 476, 13}}},
    {5, {{5, 10, 1}, {8, 12, 2}, {636, 476, 3}, {5, 10, 4}}},
    {6, {{5, 11, 15}, {5, 11, 0}, {7, 13, 6}, {634, 474, 10}, {635, 0, 11}}},
    {7, {{300, 300, 9}, {303, 303, 10}, {300, 300, 11}}},
    {1, with_overhang(1, 1)},
    {2, with_overhang(2, 2)},
    {3, with_overhang(3, 3)},
    {4, with_overhang(4, 4)},
    {6, with_overhang(6, 6)},
    {5, with_overhang(5, 5)},
};

// What a drawing must leave: the canvas, the count of clipped requests, and the fill
// colour (seen by a bar drawn after).
struct Snapshot {
    uint8_t screen[SCR_H][SCR_W];
    uint32_t clipped;
};

void take_snapshot(Snapshot* s)
{
    bar(0, 0, 0, 0);
    std::memcpy(s->screen, canvas, sizeof canvas);
    s->clipped = canvas_clipped;
}

uint32_t corner_word(const Cell& c)
{
    return uint16_t(c.left) | uint32_t(uint16_t(c.top)) << 16;
}

TEST(FillCells, SameAsFillCellOneByOne)
{
    static Snapshot expected, block;
    for (const Drawing& r : drawings) {
        SCOPED_TRACE(testing::Message() << r.side << ", " << r.cells.size() << " cells");
        canvas_open();
        canvas_clipped = 0;
        for (const Cell& c : r.cells)
            fill_cell(c.left, c.top, r.side, c.color);
        take_snapshot(&expected);
        std::vector<uint32_t> corners;
        std::vector<uint8_t> colours;
        for (const Cell& c : r.cells) {
            corners.push_back(corner_word(c));
            colours.push_back(uint8_t(c.color));
        }
        canvas_open();
        canvas_clipped = 0;
        fill_cells(corners.data(), colours.data(), int32_t(corners.size()), r.side);
        take_snapshot(&block);
        EXPECT_EQ(std::memcmp(expected.screen, block.screen, sizeof expected.screen), 0);
        EXPECT_EQ(expected.clipped, block.clipped);
    }
}

// The values of a grid's cells, in an array of exactly the size it needs, so that the
// sanitizer sees a read beyond it: marked ones (65 s as the step marks, or any other
// value outside -64..63) in the given share, the rest of -64..63.
std::vector<int8_t> cell_values(const CellGrid& g, double density, uint32_t seed)
{
    std::mt19937 draws(seed);
    std::vector<int8_t> w(size_t(g.origin + (g.cols - 1) * g.stride + g.rows));
    const int8_t plain_values[] = {1, -1, 1, -1, 0, 63, -64};
    const int8_t marked[] = {65, -65, 65, -65, 64, -65, 127, -128};
    for (int8_t& v : w)
        v = std::uniform_real_distribution<double>(0, 1)(draws) < density ? marked[draws() % 8]
                                                                        : plain_values[draws() % 7];
    return w;
}

// A screen of every colour, so that a pixel left alone is seen.
void scribble(uint32_t seed)
{
    std::mt19937 draws(seed);
    for (auto& row : canvas)
        for (auto& px : row)
            px = uint8_t(draws() % 16);
}

// Every side, blocks whole and cut at the grid's edges, grids against the screen's
// right and lower edges (where the wide stores may not go) and beyond them, none, some
// and all cells marked.
TEST(FillMarkedCells, SameAsFillCellOnEachMarkedCell)
{
    struct Case {
        CellGrid g;
        double density;
    };
    const Case flip_cases[] = {
        {{5, 5, 2, 180, 180, LAT_DIM, LAT_DIM + 1}, 0.5},
        {{5, 5, 1, 360, 360, LAT_DIM, LAT_DIM + 1}, 0.3},
        {{5, 5, 6, 60, 60, LAT_DIM, LAT_DIM + 1}, 0.9},
        {{5, 5, 3, 13, 11, 11, 0}, 0.5},
        {{5, 5, 4, 8, 8, 8, 0}, 1.0},
        {{5, 5, 4, 9, 17, 20, 3}, 0.0},
        {{5, 5, 5, 21, 19, 19, 0}, 0.5},
        {{7, 3, 1, 1, 1, 1, 0}, 1.0},
        {{SCR_W - 8 * 6, 100, 6, 8, 8, 8, 0}, 0.7},
        {{SCR_W - 17 * 3, SCR_H - 16 * 3, 3, 17, 16, 16, 0}, 0.7},
        {{SCR_W - 9, SCR_H - 9, 1, 9, 9, 9, 0}, 0.7},
        {{SCR_W - 20, 5, 2, 16, 16, 16, 0}, 0.6},
        {{-4, 5, 2, 16, 16, 16, 0}, 0.6},
        {{SCR_W - 2 * 24, 40, 2, 24, 17, 17, 0}, 0.6},
        {{SCR_W - 33, SCR_H - 16, 1, 33, 16, 16, 0}, 0.6},
        {{7, 9, 3, 40, 24, 24, 0}, 0.5},
        {{5, 5, 4, 33, 17, 17, 0}, 0.6},
        {{SCR_W - 16 * 6, SCR_H - 8 * 6, 6, 16, 8, 8, 0}, 0.7},
        {{5, 5, 6, 200, 3, 3, 0}, 0.5},
    };
    static Snapshot expected, block;
    uint32_t seed = 1;
    for (const Case& p : flip_cases) {
        const CellGrid& g = p.g;
        SCOPED_TRACE(testing::Message() << g.cols << "x" << g.rows << " side " << g.size
                                        << " at " << g.left << "," << g.top);
        const std::vector<int8_t> w = cell_values(g, p.density, seed++);
        canvas_open();
        scribble(seed);
        setfillstyle(SOLID_FILL, 9);
        canvas_clipped = 0;
        for (int32_t i = 0; i < g.cols; i++)
            for (int32_t j = 0; j < g.rows; j++) {
                const int8_t v = w[size_t(g.origin + i * g.stride + j)];
                if (v < -64 || v > 63)
                    fill_cell(int16_t(g.left + i * g.size), int16_t(g.top + j * g.size), g.size,
                              v < 0 ? 17 : 4);
            }
        setfillstyle(SOLID_FILL, 9);
        take_snapshot(&expected);
        canvas_open();
        scribble(seed);
        setfillstyle(SOLID_FILL, 9);
        canvas_clipped = 0;
        fill_marked_cells(g, w.data(), 17, 4);
        take_snapshot(&block);
        EXPECT_EQ(std::memcmp(expected.screen, block.screen, sizeof expected.screen), 0);
        EXPECT_EQ(expected.clipped, block.clipped);
    }
}

// A block without flips draws nothing, so it is no drawing request at all; with cells
// and no graphics mode it ends the program as every drawing request does.
TEST(FillCells, EmptyBlockIsNoRequest)
{
    const uint32_t c = 5 | 5 << 16;
    const uint8_t b = 1;
    canvas_open();
    uint32_t before = canvas_generation;
    fill_cells(&c, &b, 0, 1);
    EXPECT_EQ(canvas_generation, before);
    fill_cells(&c, &b, 1, 1);
    EXPECT_NE(canvas_generation, before);
    canvas_close();
    fill_cells(&c, &b, 0, 1);
    int status = -1;
    testing::internal::CaptureStdout();
    try {
        fill_cells(&c, &b, 1, 1);
    } catch (const HeadlessEnd& end) {
        status = end.status;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 255);
}

} // namespace
