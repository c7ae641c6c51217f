// The attempts with WebAssembly's 128-bit vectors: sixteen at a time, a byte a lane, in a
// step that marks nothing; eight at a time in one that marks its flips, in two registers
// of four lanes where the AVX2 form (engine/relax_avx2.cpp) has one of eight. The same
// lattice, draws and flips, in the same order, as attempt_one one after the other
// (engine/attempts.h), which tests/engine/relax_test.cpp checks against the literal step,
// step by step.
#include "engine/attempts.h"

#if ISING_WASM_SIMD

#include <wasm_simd128.h>

#include <cstring>

// Eight consecutive attempts may be made together when no two are on the same or on
// neighbouring cells: each then reads what it would have read in turn. An edge cell's
// border copies are read only by another edge cell, so at most one may be on the edge.
// gen's draws keep their order: the attempts that draw take the next values in turn.

// Eight lanes: lo holds lanes 0..3, hi lanes 4..7.
struct V8 {
    v128_t lo, hi;
};

// For each byte: the number of its set bits below each bit, one per byte of the word; and
// for each four bits, the byte shuffle that moves the set lanes' words to the front.
struct ByteTables {
    uint64_t before[256];
    uint8_t front[16][16];
};

static constexpr ByteTables byte_tables_make()
{
    ByteTables b = {};
    for (int m = 0; m < 256; m++) {
        int n = 0;
        for (int l = 0; l < 8; l++) {
            b.before[m] |= uint64_t(n) << (8 * l);
            n += m >> l & 1;
        }
    }
    for (int m = 0; m < 16; m++) {
        int w = 0;
        for (int l = 0; l < 4; l++)
            if (m >> l & 1) {
                for (int j = 0; j < 4; j++)
                    b.front[m][4 * w + j] = uint8_t(4 * l + j);
                w++;
            }
    }
    return b;
}
alignas(16) static constexpr ByteTables byte_tables = byte_tables_make();

#define LANES __attribute__((always_inline)) static inline

// Bits 0..7 from the top bits of the eight lanes.
LANES int bits8(const V8& v)
{
    return int(wasm_i32x4_bitmask(v.lo) | wasm_i32x4_bitmask(v.hi) << 4);
}

// The low 16 bits of each of the eight sites in one register, for the clash test.
LANES v128_t low_words(const V8& v)
{
    return wasm_i8x16_shuffle(v.lo, v.hi, 0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28,
                              29);
}

// The words turned r places on, cyclically.
template <int r>
LANES v128_t turned(v128_t w)
{
    return wasm_i8x16_shuffle(
        w, w, (2 * r) % 16, (2 * r + 1) % 16, (2 * r + 2) % 16, (2 * r + 3) % 16,
        (2 * r + 4) % 16, (2 * r + 5) % 16, (2 * r + 6) % 16, (2 * r + 7) % 16,
        (2 * r + 8) % 16, (2 * r + 9) % 16, (2 * r + 10) % 16, (2 * r + 11) % 16,
        (2 * r + 12) % 16, (2 * r + 13) % 16, (2 * r + 14) % 16, (2 * r + 15) % 16);
}

// Words whose cells are the same or next to each other: a difference of 0, 1 or LAT_DIM
// (and 2^15).
LANES v128_t near(v128_t a, v128_t b)
{
    const v128_t d = wasm_i16x8_abs(wasm_i16x8_sub(a, b));
    // Signed: the one difference whose magnitude is negative, 2^15, is a clash for nothing.
    return wasm_v128_or(wasm_i16x8_lt(d, wasm_i16x8_splat(2)),
                        wasm_i16x8_eq(d, wasm_i16x8_splat(LAT_DIM)));
}

// Words whose cell is the same as or next to that of the word r places on, cyclically.
template <int r>
LANES v128_t touching(v128_t w)
{
    return near(w, turned<r>(w));
}

// Pairs on the same or neighbouring cells differ by 0, 1 or LAT_DIM in pos, and then also
// in pos's low 16 bits: all pairs of a group by rotating its eight one to four places. A
// pair that only agrees in the low bits sends its group the slow way for nothing; that is
// rare. Also strips the edge bit from the sites. The sites up to the next 8 are read and
// written.
template <int periodic>
static void groups_check(Block& block, int32_t count)
{
    const v128_t no_edge = wasm_i32x4_splat(~EDGE_BIT);
    for (int32_t i = 0; i < count; i += 8) {
        V8 s = {wasm_v128_load(block.sites + i), wasm_v128_load(block.sites + i + 4)};
        const int edge = bits8(s);
        s.lo = wasm_v128_and(s.lo, no_edge);
        s.hi = wasm_v128_and(s.hi, no_edge);
        wasm_v128_store(block.sites + i, s.lo);
        wasm_v128_store(block.sites + i + 4, s.hi);
        const v128_t w = low_words(s);
        const v128_t clash = wasm_v128_or(wasm_v128_or(touching<1>(w), touching<2>(w)),
                                          wasm_v128_or(touching<3>(w), touching<4>(w)));
        block.group_edges[i / 8] = uint8_t(edge);
        block.one_by_one[i / 8] = wasm_v128_any_true(clash) || (periodic && (edge & (edge - 1)));
    }
}

// Each lane's cell with its neighbours, in 32-bit words of four cells: row holds c[-1] c[0]
// c[1] as bytes 0 1 2, up the cell above as byte 1, down the one below as byte 2. Put
// into the lanes one by one: four stores and a wide load of them would wait for the
// stores.
struct Around8 {
    V8 row, up, down;
};

LANES int32_t word_at(const int8_t* c)
{
    int32_t w;
    std::memcpy(&w, c, 4);
    return w;
}

LANES v128_t words4(const int8_t* cells, const int32_t* sites, int32_t offset)
{
    return wasm_i32x4_make(word_at(cells + sites[0] + offset), word_at(cells + sites[1] + offset),
                           word_at(cells + sites[2] + offset), word_at(cells + sites[3] + offset));
}

LANES Around8 around8(const int8_t* cells, const int32_t* sites)
{
    return {{words4(cells, sites, -1), words4(cells, sites + 4, -1)},
            {words4(cells, sites, -LAT_DIM - 1), words4(cells, sites + 4, -LAT_DIM - 1)},
            {words4(cells, sites, LAT_DIM - 2), words4(cells, sites + 4, LAT_DIM - 2)}};
}

// One register's cases: negative is -1 where the spin is -1, sum4 the neighbours' sum plus
// 4 as spin_sum_of reads it where cells may be marked (Z), idx the case, sum4 plus 18 for
// spin +1.
struct Cases4 {
    v128_t negative, sum4, idx;
};

template <bool Z>
LANES Cases4 cases4(v128_t row, v128_t up, v128_t down)
{
    const v128_t negative = wasm_i32x4_shr(wasm_i32x4_shl(row, 16), 31);
    // The four added as bytes onto byte 1: modulo 256, which keeps the sum modulo 64 that
    // marked cells need, and the exact sum of unmarked ones.
    const v128_t byte_sums = wasm_i8x16_add(wasm_i8x16_add(wasm_i32x4_shl(row, 8), up),
                                            wasm_u32x4_shr(wasm_i8x16_add(row, down), 8));
    v128_t sum4 = wasm_i32x4_add(wasm_i32x4_shr(wasm_i32x4_shl(byte_sums, 16), 24),
                                 wasm_i32x4_splat(4));
    if (Z)
        sum4 = wasm_v128_and(sum4, wasm_i32x4_splat(63));
    const v128_t idx = wasm_i32x4_add(wasm_v128_andnot(wasm_i32x4_splat(18), negative), sum4);
    return {negative, sum4, idx};
}

// The thresholds of one spin by j = sum4 / 2: the first four from a register by bytes, the
// fifth where j is 4.
struct SpinThresholds {
    v128_t first4, fifth;
};

// Each lane's threshold. Under the periodic condition the sum is even, so a case is one of
// five by spin; otherwise looked up by the case's index.
template <int periodic>
LANES v128_t thresholds4(const Cases4& c, const SpinThresholds& minus,
                         const SpinThresholds& plus, const uint32_t* threshold_by_idx)
{
    if (periodic) {
        const v128_t j = wasm_u32x4_shr(c.sum4, 1);
        const v128_t bytes =
            wasm_i32x4_add(wasm_i32x4_mul(j, wasm_i32x4_splat(0x04040404)),
                           wasm_i32x4_splat(0x03020100));
        const v128_t is_fifth = wasm_i32x4_eq(j, wasm_i32x4_splat(4));
        const v128_t t_minus = wasm_v128_or(wasm_i8x16_swizzle(minus.first4, bytes),
                                            wasm_v128_and(is_fifth, minus.fifth));
        const v128_t t_plus = wasm_v128_or(wasm_i8x16_swizzle(plus.first4, bytes),
                                           wasm_v128_and(is_fifth, plus.fifth));
        return wasm_v128_bitselect(t_minus, t_plus, c.negative);
    }
    return wasm_i32x4_make(int32_t(threshold_by_idx[wasm_i32x4_extract_lane(c.idx, 0)]),
                           int32_t(threshold_by_idx[wasm_i32x4_extract_lane(c.idx, 1)]),
                           int32_t(threshold_by_idx[wasm_i32x4_extract_lane(c.idx, 2)]),
                           int32_t(threshold_by_idx[wasm_i32x4_extract_lane(c.idx, 3)]));
}

// Four lanes' values of gen: lane l takes value before_l of the eight in next (the ones
// after as many as draw in the lanes before it), before_l in byte l of the word.
LANES v128_t gen4_for(const V8& next, v128_t before)
{
    const v128_t bytes = wasm_i32x4_add(wasm_i32x4_mul(before, wasm_i32x4_splat(0x04040404)),
                                        wasm_i32x4_splat(0x03020100));
    // Out of 0..15, a byte index gives 0: each lane takes from one register only.
    return wasm_v128_or(wasm_i8x16_swizzle(next.lo, bytes),
                        wasm_i8x16_swizzle(next.hi, wasm_i8x16_sub(bytes, wasm_i8x16_splat(16))));
}

// The lanes' new cells, in byte 1 of each lane: a flipped one's bits all change but the
// lowest (1 and -1 swap); with marks (Z) a flipped one becomes -65 s (0xBF or 0x41).
template <bool Z>
LANES v128_t new_cells4(v128_t row, v128_t negative, v128_t flipped)
{
    const v128_t fe = wasm_i32x4_splat(0xFE00);
    if (Z) {
        const v128_t marked =
            wasm_v128_xor(wasm_v128_and(negative, fe), wasm_i32x4_splat(0xBF00));
        return wasm_v128_bitselect(marked, row, flipped);
    }
    return wasm_v128_xor(row, wasm_v128_and(flipped, fe));
}

// The flips of four lanes listed in order at out: the flipped lanes' words moved to the
// front. Returns how many.
LANES int32_t list_flips4(int32_t* out_pos, int32_t* out_idx, v128_t p, v128_t idx, int flipped)
{
    const v128_t order = wasm_v128_load(byte_tables.front[flipped]);
    wasm_v128_store(out_pos, wasm_i8x16_swizzle(p, order));
    wasm_v128_store(out_idx, wasm_i8x16_swizzle(idx, order));
    return __builtin_popcount(unsigned(flipped));
}

template <int periodic, bool Z>
static int32_t attempts8_(Run& run, int32_t count)
{
    Block& block = run.block;
    // The lattice as one row, border included: a site indexes it whole.
    int8_t* const cells = &sim::is[0][0];
    const SpinThresholds minus = {wasm_v128_load(run.threshold_by_spin[0]),
                                  wasm_i32x4_splat(int32_t(run.threshold_by_spin[0][4]))};
    const SpinThresholds plus = {wasm_v128_load(run.threshold_by_spin[1]),
                                 wasm_i32x4_splat(int32_t(run.threshold_by_spin[1][4]))};
    groups_check<periodic>(block, count);
    int32_t k = 0, g = 0, i = 0;
    int32_t made = gen_block_start(block, count);
    for (; i + 8 <= count; i += 8) {
        if (g + 8 > made)
            made = gen_top_up(block, made);
        const int edge = periodic ? block.group_edges[i / 8] : 0;
        if (block.one_by_one[i / 8]) {
            for (int l = 0; l < 8; l++)
                attempt_one<periodic, Z>(run, block.sites[i + l], edge >> l & 1, g, k);
            continue;
        }
        const V8 p = {wasm_v128_load(block.sites + i), wasm_v128_load(block.sites + i + 4)};
        const Around8 o = around8(cells, block.sites + i);
        const Cases4 c_lo = cases4<Z>(o.row.lo, o.up.lo, o.down.lo);
        const Cases4 c_hi = cases4<Z>(o.row.hi, o.up.hi, o.down.hi);
        const V8 threshold = {
            thresholds4<periodic>(c_lo, minus, plus, run.threshold_by_idx),
            thresholds4<periodic>(c_hi, minus, plus, run.threshold_by_idx)};
        // A case without a draw has threshold UINT32_MAX.
        const v128_t all = wasm_i32x4_splat(-1);
        const int draws = ~bits8({wasm_i32x4_eq(threshold.lo, all),
                                  wasm_i32x4_eq(threshold.hi, all)}) & 0xFF;
        const V8 next = {wasm_v128_load(block.gen_values + 3 + g),
                         wasm_v128_load(block.gen_values + 7 + g)};
        const v128_t before = wasm_u16x8_extend_low_u8x16(
            wasm_i64x2_splat(int64_t(byte_tables.before[draws])));
        const V8 flipped_v = {
            wasm_u32x4_lt(gen4_for(next, wasm_u32x4_extend_low_u16x8(before)), threshold.lo),
            wasm_u32x4_lt(gen4_for(next, wasm_u32x4_extend_high_u16x8(before)), threshold.hi)};
        const int flipped = bits8(flipped_v);
        g += __builtin_popcount(unsigned(draws));
        const v128_t new_lo = new_cells4<Z>(o.row.lo, c_lo.negative, flipped_v.lo);
        const v128_t new_hi = new_cells4<Z>(o.row.hi, c_hi.negative, flipped_v.hi);
        const uint64_t new_cells = uint64_t(wasm_i64x2_extract_lane(
            wasm_i8x16_shuffle(new_lo, new_hi, 1, 5, 9, 13, 17, 21, 25, 29, 0, 0, 0, 0, 0, 0, 0,
                               0),
            0));
        // The cells are distinct, so the order of the stores does not matter.
        for (int l = 0; l < 8; l++)
            cells[block.sites[i + l]] = int8_t(new_cells >> (8 * l));
        // The edge lane's border copies, when it flipped (in a marking step either way).
        if (periodic && (Z ? edge : edge & flipped))
            border_copy(block.sites[i + __builtin_ctz(unsigned(edge))]);
        const int32_t k_lo = list_flips4(block.flip_pos + k, block.flip_idx + k, p.lo,
                                         c_lo.idx, flipped & 15);
        k += k_lo + list_flips4(block.flip_pos + k + k_lo, block.flip_idx + k + k_lo, p.hi,
                                c_hi.idx, flipped >> 4);
    }
    if (g + 8 > made)
        made = gen_top_up(block, made);
    for (; i < count; i++)
        attempt_one<periodic, Z>(run, block.sites[i], block.group_edges[i / 8] >> (i % 8) & 1,
                                 g, k);
    block_end(block, g, count);
    return k;
}

// ---- sixteen at a time, a byte a lane ----
//
// Where the step marks nothing, sixteen attempts are made at once on the cells as they
// stand, and kept when none of them flipped (nothing was written, so each read what it
// would have read in turn) or when no later one touches a flipped one; otherwise the first
// flip is kept and the attempts after it are made one by one. No group is checked for
// clashes before it is made: at a low temperature most flip nothing, at a high one a
// group's few flips are checked against the sites after them.
//
// Each cell's case (its spin and neighbour sum, and whether it is on the edge: a cell case,
// below) is kept in a byte of its own for the step, made at its start and changed by every
// flip, so that an attempt reads one byte where the lattice would give it three words to
// add up.
//
// An attempt's outcome, gen's x below its case's threshold, is compared a byte a lane by
// ranks: among the run's distinct thresholds of the cases that draw, x is below case c's
// exactly when fewer of them are at or below x than are at or below c's own.

// The run's ranks (engine/run.h): a case without a draw has 127, one that draws and always
// flips 126, above every x's rank.
static void ranks_make(const Run& run, Ranks& r)
{
    // A threshold of 0 or of GEN_MOD and above decides nothing: x is never below the one
    // and always below the other.
    uint32_t t[CASES];
    int m = 0;
    for (int idx = 0; idx < CASES; idx++)
        if ((idx < 9 || idx >= 18) && run.case_entries[idx].draws &&
            run.case_entries[idx].threshold > 0 && run.case_entries[idx].threshold < GEN_MOD)
            t[m++] = run.case_entries[idx].threshold;
    // Insertion sort, the repeats dropped: at most 18 values.
    int n = 0;
    for (int a = 0; a < m; a++) {
        const uint32_t v = t[a];
        int b = n;
        while (b > 0 && t[b - 1] > v)
            b--;
        if (b > 0 && t[b - 1] == v)
            continue;
        for (int c = n; c > b; c--)
            t[c] = t[c - 1];
        t[b] = v;
        n++;
    }
    r.count = n;
    for (int i = 0; i < n; i++)
        r.thresholds[i] = t[i] ^ 0x80000000u;
    // By case index, and by its half (the code of a cell case under the periodic
    // condition); 127 where there is no such case.
    for (int idx = 0; idx < 32; idx++) {
        const bool a_case = idx < CASES && (idx < 9 || idx >= 18);
        int rank = 127;
        if (a_case && run.case_entries[idx].draws && run.case_entries[idx].threshold >= GEN_MOD)
            rank = 126;
        else if (a_case && run.case_entries[idx].draws) {
            rank = 0;
            while (rank < n && t[rank] <= run.case_entries[idx].threshold)
                rank++;
        }
        r.by_idx[idx] = uint8_t(rank);
        if (idx % 2 == 0)
            r.by_code[idx / 2] = uint8_t(rank);
    }
}

// The ranks of gen's values from..to-1 (a multiple of 16 apart).
// With n thresholds known here (N > 0) the loop over them is unrolled and they stay in
// registers: the usual runs have two (no field) to four.
template <int N>
static void ranks_of_n(const Ranks& r, Block& block, int32_t from, int32_t to)
{
    const int n = N > 0 ? N : r.count;
    const v128_t sign = wasm_i32x4_splat(INT32_MIN);
    v128_t thresholds[CASES];
    for (int i = 0; i < n; i++)
        thresholds[i] = wasm_i32x4_splat(int32_t(r.thresholds[i]));
    for (int32_t g = from; g < to; g += 16) {
        const uint32_t* x = block.gen_values + 3 + g;
        v128_t xs[4], above[4];
        for (int j = 0; j < 4; j++) {
            xs[j] = wasm_v128_xor(wasm_v128_load(x + 4 * j), sign);
            above[j] = wasm_i32x4_splat(0);
        }
        // Less the number of thresholds above x.
        for (int i = 0; i < n; i++)
            for (int j = 0; j < 4; j++)
                above[j] = wasm_i32x4_add(above[j], wasm_i32x4_gt(thresholds[i], xs[j]));
        const v128_t bytes = wasm_i8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(above[0], above[1]),
                                                     wasm_i16x8_narrow_i32x4(above[2], above[3]));
        wasm_v128_store(block.gen_ranks + g, wasm_i8x16_add(bytes, wasm_i8x16_splat(int8_t(n))));
    }
}

static void ranks_of(const Ranks& r, Block& block, int32_t from, int32_t to)
{
    switch (r.count) {
    case 1:
        return ranks_of_n<1>(r, block, from, to);
    case 2:
        return ranks_of_n<2>(r, block, from, to);
    case 3:
        return ranks_of_n<3>(r, block, from, to);
    case 4:
        return ranks_of_n<4>(r, block, from, to);
    default:
        return ranks_of_n<0>(r, block, from, to);
    }
}

// Gen's values for the next sixteen attempts, with their ranks.
static int32_t gen_with_ranks(const Ranks& r, Block& block, int32_t made)
{
    const int32_t now = gen_top_up(block, made);
    ranks_of(r, block, made, now);
    return now;
}

// Whether a flip among sixteen attempts may have changed what a later one read: a later
// site on the same or a neighbouring cell, by their low 16 bits (as groups_check), or under
// the periodic condition a flip on the edge (edges, by lane) with a later edge site (its
// border copies).
template <int periodic>
static bool flips_touch(const int32_t* sites, unsigned flipped, unsigned edges)
{
    const v128_t w_lo = low_words({wasm_v128_load(sites), wasm_v128_load(sites + 4)});
    const v128_t w_hi = low_words({wasm_v128_load(sites + 8), wasm_v128_load(sites + 12)});
    for (unsigned m = flipped; m != 0; m &= m - 1) {
        const int a = __builtin_ctz(m);
        const unsigned later = ~0u << (a + 1) & 0xFFFF;
        if (periodic && (edges >> a & 1) && (edges & later))
            return true;
        const v128_t w = wasm_i16x8_splat(int16_t(sites[a]));
        const unsigned near_a = unsigned(wasm_i8x16_bitmask(
            wasm_i8x16_narrow_i16x8(near(w_lo, w), near(w_hi, w))));
        if (near_a & later)
            return true;
    }
    return false;
}

// A cell case holds the cell's case index (case_idx of its spin and neighbour sum) in its
// low five bits, its code; under the periodic condition every sum is even, and the code is
// the index halved, four bits, so that the codes 0..4 and 9..13 of spins -1 and +1 take one
// byte shuffle's table. Its bit CASE_EDGE marks a cell on the lattice's edge: the sites of a
// step that marks nothing carry no edge bit (make_bare_sites), so a flip finds it here; a
// flip's changes keep the code a case's, so they never reach that bit.
enum { CASE_EDGE = 64 };

// The code's bits, and the case index of a cell case.
template <int periodic>
constexpr int CASE_CODE = periodic ? 15 : 31;

template <int periodic>
LANES int idx_of_case(int cell_case)
{
    return (cell_case & CASE_CODE<periodic>) << periodic;
}

// The cell case of the cell at p from the lattice, its edge bit left out.
template <int periodic>
LANES int8_t case_of_cell(const int8_t* c, int32_t p)
{
    const int sum = c[p - LAT_DIM] + c[p + LAT_DIM] + c[p - 1] + c[p + 1];
    return int8_t((sum + 4 + (c[p] > 0 ? 18 : 0)) >> periodic);
}

// The edge bit on the cells of the lattice's edge: its first and last rows and columns.
static void cell_cases_edges(int8_t* out)
{
    const int32_t lx = sim::dl_x, ly = sim::dl_y;
    for (int32_t y = 1; y <= ly; y++) {
        out[LAT_DIM + y] |= CASE_EDGE;
        out[lx * LAT_DIM + y] |= CASE_EDGE;
    }
    for (int32_t x = 1; x <= lx; x++) {
        out[x * LAT_DIM + 1] |= CASE_EDGE;
        out[x * LAT_DIM + ly] |= CASE_EDGE;
    }
}

// Each cell's case from the lattice as it stands, where a step that marks nothing starts:
// sixteen cells of a row at a time, the last sixteen ending at the row's last cell, so that
// nothing past the lattice's border is read; the edge cells marked. And the run's ranks.
template <int periodic>
static void cell_cases_make(int8_t* out)
{
    const int8_t* const c = &sim::is[0][0];
    const v128_t four = wasm_i8x16_splat(4), eighteen = wasm_i8x16_splat(18);
    const v128_t zero = wasm_i8x16_splat(0);
    const int32_t ly = sim::dl_y;
    for (int32_t x = 1; x <= sim::dl_x; x++) {
        const int32_t row = x * LAT_DIM;
        if (ly < 16) {
            for (int32_t y = 1; y <= ly; y++)
                out[row + y] = case_of_cell<periodic>(c, row + y);
            continue;
        }
        for (int32_t y = 1;; y += 16) {
            const int32_t p = row + (y + 15 <= ly ? y : ly - 15);
            const v128_t sum = wasm_i8x16_add(
                wasm_i8x16_add(wasm_v128_load(c + p - LAT_DIM), wasm_v128_load(c + p + LAT_DIM)),
                wasm_i8x16_add(wasm_v128_load(c + p - 1), wasm_v128_load(c + p + 1)));
            const v128_t plus = wasm_v128_and(wasm_i8x16_gt(wasm_v128_load(c + p), zero), eighteen);
            const v128_t idx = wasm_i8x16_add(wasm_i8x16_add(sum, four), plus);
            wasm_v128_store(out + p, periodic ? wasm_u8x16_shr(idx, 1) : idx);
            if (p + 15 >= row + ly)
                break;
        }
    }
    cell_cases_edges(out);
}

void step_tables_make(Run& run)
{
    ranks_make(run, run.ranks);
    if (sim::w_brz == 0)
        cell_cases_make<1>(run.cell_cases);
    else
        cell_cases_make<0>(run.cell_cases);
}

// After the cell at pos (an edge cell when edge is set) flipped from spin s: its case and
// those of the cells whose neighbour it is, across the edges under the periodic condition.
template <int periodic>
LANES void cell_cases_flip(Run& run, int32_t pos, bool edge, int s)
{
    int8_t* const cc = run.cell_cases;
    cc[pos] = int8_t(cc[pos] - (18 >> periodic) * s);
    const int8_t d = int8_t(-(2 >> periodic) * s);
    if (!periodic || !edge) {
        cc[pos - LAT_DIM] = int8_t(cc[pos - LAT_DIM] + d);
        cc[pos + LAT_DIM] = int8_t(cc[pos + LAT_DIM] + d);
        cc[pos - 1] = int8_t(cc[pos - 1] + d);
        cc[pos + 1] = int8_t(cc[pos + 1] + d);
        return;
    }
    const int32_t x = pos / LAT_DIM, y = pos % LAT_DIM;
    const int32_t up = x == 1 ? sim::dl_x : x - 1, down = x == sim::dl_x ? 1 : x + 1;
    const int32_t left = y == 1 ? sim::dl_y : y - 1, right = y == sim::dl_y ? 1 : y + 1;
    cc[up * LAT_DIM + y] = int8_t(cc[up * LAT_DIM + y] + d);
    cc[down * LAT_DIM + y] = int8_t(cc[down * LAT_DIM + y] + d);
    cc[x * LAT_DIM + left] = int8_t(cc[x * LAT_DIM + left] + d);
    cc[x * LAT_DIM + right] = int8_t(cc[x * LAT_DIM + right] + d);
}

// The flip of the cell at pos, as attempt_one makes it.
template <int periodic>
LANES void flip_lane(Run& run, int32_t pos, int32_t& k)
{
    const int cell_case = run.cell_cases[pos];
    const int idx = idx_of_case<periodic>(cell_case);
    // An edge cell's border copies and wrapped neighbours only under the periodic condition.
    const bool edge = periodic && (cell_case & CASE_EDGE) != 0;
    int8_t* const c = &sim::is[0][0] + pos;
    const int s = *c;
    *c = int8_t(-s);
    if (edge)
        border_copy(pos);
    cell_cases_flip<periodic>(run, pos, edge, s);
    run.block.flip_pos[k] = pos;
    run.block.flip_idx[k] = idx;
    k++;
}

// One attempt as attempt_one makes it, its case read from the cell cases.
template <int periodic>
LANES void attempt_by_case(Run& run, int32_t pos, int32_t& g, int32_t& k)
{
    const int cell_case = run.cell_cases[pos];
    const CaseEntry p = run.case_entries[idx_of_case<periodic>(cell_case)];
    const uint32_t x = run.block.gen_values[3 + g];
    g += p.draws;
    if (x < p.threshold)
        flip_lane<periodic>(run, pos, k);
}

template <int l>
LANES v128_t case_lane(const int8_t* cc, v128_t sites, v128_t v)
{
    return wasm_v128_load8_lane(cc + wasm_i32x4_extract_lane(sites, l % 4), v, l);
}

// Sixteen lanes' cell cases, the sites read four at a time.
LANES v128_t cases16(const int8_t* cc, const int32_t* s)
{
    const v128_t s0 = wasm_v128_load(s), s1 = wasm_v128_load(s + 4);
    const v128_t s2 = wasm_v128_load(s + 8), s3 = wasm_v128_load(s + 12);
    // Four registers of four lanes, put together at the end: one register taking all
    // sixteen in turn would make each insertion wait for the one before.
    const v128_t zero = wasm_i8x16_splat(0);
    v128_t a = case_lane<0>(cc, s0, zero), b = case_lane<4>(cc, s1, zero);
    v128_t c = case_lane<8>(cc, s2, zero), d = case_lane<12>(cc, s3, zero);
    a = case_lane<1>(cc, s0, a), b = case_lane<5>(cc, s1, b);
    c = case_lane<9>(cc, s2, c), d = case_lane<13>(cc, s3, d);
    a = case_lane<2>(cc, s0, a), b = case_lane<6>(cc, s1, b);
    c = case_lane<10>(cc, s2, c), d = case_lane<14>(cc, s3, d);
    a = case_lane<3>(cc, s0, a), b = case_lane<7>(cc, s1, b);
    c = case_lane<11>(cc, s2, c), d = case_lane<15>(cc, s3, d);
    return wasm_v128_or(wasm_v128_or(a, b), wasm_v128_or(c, d));
}

template <int periodic, bool all_draw_first>
static int32_t attempts16_(Run& run, int32_t count)
{
    Block& block = run.block;
    const Ranks& ranks = run.ranks;
    // Under the periodic condition one table of sixteen, otherwise two.
    const v128_t rank_lo = wasm_v128_load(periodic ? ranks.by_code : ranks.by_idx);
    const v128_t rank_hi = wasm_v128_load(ranks.by_idx + 16);
    int32_t k = 0, g = 0, i = 0;
    int32_t made = gen_block_start(block, count);
    ranks_of(ranks, block, 0, made);
    for (; i + 16 <= count; i += 16) {
        if (g + 16 > made)
            made = gen_with_ranks(ranks, block, made);
        const int32_t* const s = block.sites + i;
        const v128_t cell_case = cases16(run.cell_cases, s);
        const v128_t code = wasm_v128_and(cell_case, wasm_i8x16_splat(CASE_CODE<periodic>));
        const v128_t rank =
            periodic ? wasm_i8x16_swizzle(rank_lo, code)
                     : wasm_v128_or(wasm_i8x16_swizzle(rank_lo, code),
                                    wasm_i8x16_swizzle(rank_hi, wasm_i8x16_sub(
                                                                    code, wasm_i8x16_splat(16))));
        const unsigned draws =
            ~unsigned(wasm_i8x16_bitmask(wasm_i8x16_eq(rank, wasm_i8x16_splat(127)))) & 0xFFFF;
        unsigned flipped;
        if (all_draw_first && draws == 0xFFFF) {
            // Every lane draws, lane l the value l on: in a block of all_draw_first most
            // groups, and the only ones that may flip nothing, as a lane that does not draw
            // flips. So the branch on a flip is decided here, before the values are put in
            // order, for all but the few groups whose draws flip.
            flipped = unsigned(
                wasm_i8x16_bitmask(wasm_i8x16_gt(rank, wasm_v128_load(block.gen_ranks + g))));
            if (flipped == 0) {
                g += 16;
                continue;
            }
        } else {
            // Lane l takes the value after as many as draw in the lanes before it.
            const unsigned draws_lo = draws & 0xFF;
            const v128_t before = wasm_i64x2_make(
                int64_t(byte_tables.before[draws_lo]),
                int64_t(byte_tables.before[draws >> 8] +
                        uint64_t(__builtin_popcount(draws_lo)) * 0x0101010101010101ull));
            const v128_t x_rank = wasm_i8x16_swizzle(wasm_v128_load(block.gen_ranks + g), before);
            flipped = unsigned(wasm_i8x16_bitmask(wasm_i8x16_gt(rank, x_rank)));
            if (!all_draw_first && flipped == 0) {
                g += __builtin_popcount(draws);
                continue;
            }
        }
        const int f = __builtin_ctz(flipped);
        // The edge bit moved to each byte's top.
        const unsigned edges =
            periodic ? unsigned(wasm_i8x16_bitmask(wasm_i8x16_shl(cell_case, 1))) : 0;
        if (!flips_touch<periodic>(s, flipped, edges)) {
            for (unsigned m = flipped; m != 0; m &= m - 1) {
                const int l = __builtin_ctz(m);
                flip_lane<periodic>(run, s[l], k);
            }
            g += __builtin_popcount(draws);
            continue;
        }
        // The first flip is as made; the attempts after it may read its cell.
        flip_lane<periodic>(run, s[f], k);
        g += __builtin_popcount(draws & ((2u << f) - 1));
        for (int l = f + 1; l < 16; l++)
            attempt_by_case<periodic>(run, s[l], g, k);
    }
    if (g + 16 > made)
        made = gen_top_up(block, made);
    for (; i < count; i++)
        attempt_by_case<periodic>(run, block.sites[i], g, k);
    block_end(block, g, count);
    return k;
}

int32_t attempts8(Run& run, int32_t count, bool periodic, bool marking)
{
    if (marking)
        return periodic ? attempts8_<1, true>(run, count) : attempts8_<0, true>(run, count);
    // Where the block before drew in nearly every attempt (at T = 0.6 99.5 %, at T = 1
    // 94 %), most groups draw in all their lanes and the branch on a flip is best decided
    // on that first: the step at T = 0.6 about 5 % faster; elsewhere it is slower.
    if (run.block.draw_share >= DRAW_SHARE_UNIT * 63 / 64)
        return periodic ? attempts16_<1, true>(run, count) : attempts16_<0, true>(run, count);
    return periodic ? attempts16_<1, false>(run, count) : attempts16_<0, false>(run, count);
}

#undef LANES

#endif
