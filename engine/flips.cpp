// A block's flips applied to energ, the spin sum and the screen.
//
// It must equal flip_literal (engine/literal.cpp) applied to each flip in turn: energ
// bit for bit, the sum, and every pixel with the fill colour the last flip leaves.
// tests/engine/flips_test.cpp compares the two on random flips of every case, over binade
// edges and rounding ties; tests/engine/relax_test.cpp compares whole steps.
//
// The one layer above the plain arithmetic is energ's binades. Measured by make bench
// against the plain arithmetic flip by flip (fastest of five, H = 0): the step is 2.2x
// as fast with them at T = 3 on 180 x 180 (250 against 112 M attempts/s), 2.1x on
// 360 x 360, 1.2x to 1.3x at T = 1, and the same at T = 0.6, where few cells flip.
#include "engine/flips.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/state.h"
#include "engine/draws.h"
#include "engine/literal.h"
#include "core/assert.h"
#include "platform/graphics.h"
#include "platform/geometry.h" // a flip redraws its cell

using namespace sim;

static inline uint64_t bits_of(double x)
{
    uint64_t p;
    std::memcpy(&p, &x, sizeof p);
    return p;
}

static inline double double_of(uint64_t p)
{
    double x;
    std::memcpy(&x, &p, sizeof x);
    return x;
}

// ---- energ by its binades ----
//
// Within one binade of one sign, rounding e + d to 64 bits and then to double is the same
// on every grid point e: the bit pattern of e moves by an integer of the case alone,
// unless the second rounding is a tie (then e's parity decides). So a flip is one integer
// add on the pattern, checked to land inside the binade and off its lowest value (where
// the exact sum may have come from the binade below); otherwise it is redone literally.
// Emptied by every new set of increments.

enum : int { MANT = 52, EXPO = 11 };
// A delta that fails the check from anywhere in the binade: the case is done literally.
constexpr uint64_t SLOW = uint64_t(1) << 62;
// The key of an entry not built: no sign and exponent field is this wide.
constexpr uint64_t NO_KEY = ~uint64_t(0);

// The deltas of the binade with this key, each measured with the literal step on values
// of both parities well inside it (a tie shows as disagreement). A case is slow when
// |d| is not below a quarter of the binade's lowest value, so the samples' sums stay
// inside; zero, subnormal and non-finite binades are slow throughout.
static void binade_build(const ext* case_d_energ, Binade& b, uint64_t key)
{
    const uint64_t base = key << MANT;
    const int expo = int(key & ((uint64_t(1) << EXPO) - 1));
    const int expo_max = (1 << EXPO) - 1;
    const int bias = expo_max / 2;
    b.key = key;
    b.low = base + 1;
    b.span = (uint64_t(1) << MANT) - 2;
    const uint64_t quarter = uint64_t(1) << (MANT - 2);
    const uint64_t samples[4] = {base + quarter, base + quarter + 1, base + 3 * quarter,
                                base + 3 * quarter + 1};
    const ext limit = ext(std::ldexp(1.0, expo - bias - 2)); // exact, a denormal at worst
    for (int i = 0; i < CASES; i++) {
        uint64_t delta = SLOW;
        if (expo != 0 && expo != expo_max && ext_abs(case_d_energ[i]) < limit) {
            uint64_t r[4];
            for (int s = 0; s < 4; s++)
                r[s] = bits_of(energ_after(double_of(samples[s]), case_d_energ[i])) - samples[s];
            if (r[0] == r[1] && r[0] == r[2] && r[0] == r[3])
                delta = r[0];
        }
        b.d[i] = delta;
    }
}

// The entry serving pattern p, built if it is not there.
static inline const Binade* binade_of(FlipTables& t, uint64_t p)
{
    const uint64_t key = p >> MANT;
    Binade& b = t.binades[(key & 63) | ((key >> (EXPO - 6)) & 64)];
    if (b.key != key)
        binade_build(t.case_d_energ, b, key);
    return &b;
}

static void binades_clear(FlipTables& t)
{
    for (Binade& b : t.binades)
        b.key = NO_KEY;
}

// Flips n[0..count-1] on e's pattern pe by its binades, each redone literally when it left
// the binade of b (or its case is slow there), and on the spin sum.
static void by_binades(FlipTables& t, const int32_t* n, int32_t count, uint64_t& pe_,
                       int32_t& sum_)
{
    // Kept in registers: through the references each flip would store and load them.
    uint64_t pe = pe_;
    int32_t sum = sum_;
    const Binade* b = binade_of(t, pe);
    for (int32_t j = 0; j < count; j++) {
        const int c = n[j];
        const uint64_t before = pe;
        pe += b->d[c];
        if (pe - b->low > b->span) {
            pe = bits_of(energ_after(double_of(before), t.case_d_energ[c]));
            b = binade_of(t, pe);
        }
        sum += t.case_d_sum[c];
    }
    pe_ = pe, sum_ = sum;
}

// ---- the cells ----

// The corner of cell pos = x * LAT_DIM + y, left = X + (x - 1) b and top = Y + (y - 1) b
// (the lattice's origin), as left + top * 2^16 written out in pos and x. Both are
// positive and below 2^16 on the lattice (x, y >= 1), so the sum is the two fields side
// by side. B is the side when it is one of the usual ones (its multiplications become
// shifts and adds), else 0.
template <int B>
static inline uint32_t corner_of(uint32_t pos, uint32_t side)
{
    const uint32_t b = B > 0 ? uint32_t(B) : side;
    const uint32_t x = pos / LAT_DIM;
    return pos * (b << 16) + x * (b - (LAT_DIM * b << 16)) + uint32_t(LATTICE_X - b) +
           (uint32_t(LATTICE_Y - b) << 16);
}

// The corners and colours of a block's flips: no flip depends on another here, so the
// loop is left for the compiler to do several at once.
template <int B>
static void block_cells(FlipTables& t, const int32_t* pos, const int32_t* idx, int32_t count,
                        uint32_t side)
{
    ising_assert(count <= BLOCK);
    for (int32_t j = 0; j < count; j++) {
        t.corners[j] = corner_of<B>(uint32_t(pos[j]), side);
        t.colours[j] = t.case_colour[idx[j]];
    }
}

// ---- the flips ----

void flips_increments(FlipTables& t, const Increment* increments)
{
    for (int i = 0; i < CASES; i++) {
        t.case_d_energ[i] = increments[i].d_energ;
        t.case_d_sum[i] = increments[i].d_sum;
        t.case_colour[i] = uint8_t(increments[i].colour);
    }
    binades_clear(t);
}

void flips_reset(FlipTables& t)
{
    for (int i = 0; i < CASES; i++) {
        t.case_d_energ[i] = 0;
        t.case_d_sum[i] = 0;
        t.case_colour[i] = 0;
    }
    binades_clear(t);
    t.last_colour = 0;
}

// R: the cells are drawn, else B is of no use.
template <int B, bool R>
static void apply_flips(FlipTables& t, const int32_t* pos, const int32_t* idx, int32_t k,
                        double& e, int32_t& sum)
{
    const int16_t side = dl;
    uint64_t pe = bits_of(e);
    for (int32_t j0 = 0; j0 < k; j0 += BLOCK) {
        const int32_t count = k - j0 < BLOCK ? k - j0 : BLOCK;
        const int32_t* n = idx + j0;
        by_binades(t, n, count, pe, sum);
        if (R) {
            block_cells<B>(t, pos + j0, n, count, side);
            fill_cells(t.corners, t.colours, count, side);
        }
        t.last_colour = t.case_colour[n[count - 1]];
    }
    e = double_of(pe);
}

void flips_apply(FlipTables& t, const int32_t* pos, const int32_t* idx, int32_t k, double& e,
                 int32_t& sum, bool draw)
{
    if (!draw) {
        apply_flips<0, false>(t, pos, idx, k, e, sum);
        return;
    }
    switch (dl) {
    case 1: apply_flips<1, true>(t, pos, idx, k, e, sum); break;
    case 2: apply_flips<2, true>(t, pos, idx, k, e, sum); break;
    case 3: apply_flips<3, true>(t, pos, idx, k, e, sum); break;
    case 4: apply_flips<4, true>(t, pos, idx, k, e, sum); break;
    case 6: apply_flips<6, true>(t, pos, idx, k, e, sum); break;
    default: apply_flips<0, true>(t, pos, idx, k, e, sum); break;
    }
}

void flips_draw_marked(const FlipTables& t)
{
    const CellGrid grid = {LATTICE_X, LATTICE_Y, dl, dl_x, dl_y, LAT_DIM, LAT_DIM + 1};
    fill_marked_cells(grid, &is[0][0], s_1, s1);
    setfillstyle(SOLID_FILL, t.last_colour);
}
