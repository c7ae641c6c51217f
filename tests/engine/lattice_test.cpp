// The lattice border: both fills, the update after a flip, and the neighbour sum; the
// marks a step may put on its cells.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/lattice.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

struct Size {
    int16_t lx, ly;
};
const Size sizes[] = {{3, 3}, {3, 360}, {360, 3}, {7, 5}, {360, 360}};

// Random spins inside, and a marker everywhere else that no fill may touch but the border.
void random_spins_in_marked_array()
{
    for (auto& col : is)
        for (auto& c : col)
            c = 7;
    srand15(99);
    for (int x = 1; x <= dl_x; x++)
        for (int y = 1; y <= dl_y; y++)
            is[x][y] = int8_t(rand15() < 16384 ? 1 : -1);
}

bool is_border(int x, int y)
{
    bool row = (y == 0 || y == dl_y + 1) && x >= 1 && x <= dl_x;
    bool col = (x == 0 || x == dl_x + 1) && y >= 1 && y <= dl_y;
    return row || col;
}

// Corners, cells beyond the frame and lattice cells keep what they held.
void expect_only_border_written(const int8_t (&before)[LAT_DIM][LAT_DIM])
{
    for (int x = 0; x < LAT_DIM; x++)
        for (int y = 0; y < LAT_DIM; y++)
            if (!is_border(x, y)) {
                ASSERT_EQ(is[x][y], before[x][y]) << x << "," << y;
            }
}

TEST(Border, FillsObeyTheirConditionAndTouchNothingElse)
{
    static int8_t before[LAT_DIM][LAT_DIM];
    for (const Size& s : sizes) {
        for (int16_t border : {0, 1}) {
            prepare(s.lx, s.ly, 1, border);
            random_spins_in_marked_array();
            std::memcpy(before, is, sizeof is);
            fill_border();
            EXPECT_EQ(border_fault(), "") << s.lx << "x" << s.ly << " w_brz " << border;
            expect_only_border_written(before);
        }
    }
}

TEST(Border, SwitchingConditionRefillsTheBorder)
{
    prepare(5, 4, 1, 0);
    random_spins_in_marked_array();
    fill_border();
    w_brz = 1;
    fill_border();
    EXPECT_EQ(border_fault(), "");
    w_brz = 0;
    fill_border();
    EXPECT_EQ(border_fault(), "");
}

TEST(Border, FlipsKeepThePeriodicBorder)
{
    for (const Size& s : sizes) {
        prepare(s.lx, s.ly, 1, 0);
        random_spins_in_marked_array();
        fill_border();
        // Every edge and corner cell at least once, then random cells.
        for (int x = 1; x <= dl_x; x++)
            for (int y : {1, int(dl_y)}) {
                is[x][y] = int8_t(-is[x][y]);
                copy_cell_to_border(int16_t(x), int16_t(y));
            }
        for (int y = 1; y <= dl_y; y++)
            for (int x : {1, int(dl_x)}) {
                is[x][y] = int8_t(-is[x][y]);
                copy_cell_to_border(int16_t(x), int16_t(y));
            }
        for (int i = 0; i < 20000; i++) {
            int16_t x = random_index(dl_x), y = random_index(dl_y);
            is[x][y] = int8_t(-is[x][y]);
            copy_cell_to_border(x, y);
        }
        EXPECT_EQ(border_fault(), "") << s.lx << "x" << s.ly;
        for (int c : {0, dl_x + 1})
            for (int d : {0, dl_y + 1})
                EXPECT_EQ(is[c][d], 7) << "corner " << c << "," << d;
    }
}

TEST(Border, CornerFlipRefreshesTwoCells)
{
    prepare(4, 6, 1, 0);
    random_spins_in_marked_array();
    fill_border();
    is[1][1] = int8_t(-is[1][1]);
    copy_cell_to_border(1, 1);
    EXPECT_EQ(is[5][1], is[1][1]);
    EXPECT_EQ(is[1][7], is[1][1]);
    is[1][6] = int8_t(-is[1][6]);
    copy_cell_to_border(1, 6);
    EXPECT_EQ(is[5][6], is[1][6]);
    EXPECT_EQ(is[1][0], is[1][6]);
    EXPECT_EQ(is[0][0], 7);
    EXPECT_EQ(is[5][7], 7);
}

TEST(NeighbourSum, PeriodicWrapsAndRigidCountsFewerNeighbours)
{
    prepare(3, 3, 1, 0);
    random_spins_in_marked_array();
    fill_border();
    EXPECT_EQ(neighbour_sum(1, 1), is[3][1] + is[2][1] + is[1][3] + is[1][2]);

    prepare(3, 3, 1, 1);
    for (int x = 1; x <= 3; x++)
        for (int y = 1; y <= 3; y++)
            is[x][y] = 1;
    fill_border();
    EXPECT_EQ(neighbour_sum(1, 1), 2);
    EXPECT_EQ(neighbour_sum(3, 3), 2);
    EXPECT_EQ(neighbour_sum(2, 1), 3);
    EXPECT_EQ(neighbour_sum(1, 2), 3);
    EXPECT_EQ(neighbour_sum(2, 2), 4);
}

// Every spin and neighbourhood, each cell marked or not: the spin and the sum of spins
// read through the marks are the plain ones, and the border (0) is never marked.
TEST(Marks, SpinAndNeighbourSumSeeThroughMarks)
{
    for (int s = -1; s <= 1; s += 2)
        EXPECT_EQ(spin_of(MARK * s), s) << s;
    EXPECT_EQ(spin_of(1), 1);
    EXPECT_EQ(spin_of(-1), -1);
    const int values[] = {-1, 0, 1};
    for (int a : values)
        for (int b : values)
            for (int c : values)
                for (int d : values)
                    for (int spins = 0; spins < 16; spins++) {
                        const int n[4] = {a, b, c, d};
                        int cells = 0;
                        for (int i = 0; i < 4; i++)
                            cells += (spins >> i & 1) ? MARK * n[i] : n[i];
                        ASSERT_EQ(spin_sum_of(cells), a + b + c + d)
                            << a << b << c << d << " marks " << spins;
                    }
}

// Marked cells of the lattice and its border go back to their spins; unmarked ones and
// everything beyond the border's rows keep their values.
TEST(Marks, ClearingRestoresSpinsAndTouchesNothingElse)
{
    for (const Size& sz : sizes) {
        SCOPED_TRACE(testing::Message() << sz.lx << "x" << sz.ly);
        prepare(sz.lx, sz.ly, 1, 0);
        random_spins_in_marked_array();
        fill_border();
        static int8_t before[LAT_DIM][LAT_DIM];
        std::memcpy(before, is, sizeof is);
        srand15(5);
        for (int x = 0; x <= dl_x + 1; x++)
            for (int y = 0; y <= dl_y + 1; y++)
                if ((is[x][y] == 1 || is[x][y] == -1) && rand15() < 16384)
                    is[x][y] = int8_t(MARK * is[x][y]);
        clear_marks();
        ASSERT_EQ(std::memcmp(before, is, sizeof is), 0);
    }
}

#ifdef ISING_ASSERTS
// Where the invariants are checked, a broken one stops the program at once.
TEST(Invariants, BrokenBorderRuleStopsTheProgram)
{
    prepare(5, 5, 1, 0);
    fill_border();
    EXPECT_DEATH(copy_cell_to_border(0, 3), "invariant broken");
    is[0][2] = int8_t(is[5][2] + 1);
    EXPECT_FALSE(border_obeys());
}
#endif

} // namespace
