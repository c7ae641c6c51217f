// Eight attempts at a time with AVX2: the same lattice, draws and flips, in the same
// order, as attempt_one one after the other (engine/attempts.h), which
// tests/engine/relax_test.cpp checks against the literal step, step by step.
#include "engine/attempts.h"

#if ISING_AVX2

#include <immintrin.h>

#include <cstring>

//
// Eight consecutive attempts may be made together when no two are on the same or on
// neighbouring cells: each then reads what it would have read in turn. An edge cell's
// border copies are read only by another edge cell, so at most one may be on the edge.
// gen's draws keep their order: the attempts that draw take the next values in turn.

// For each byte: the number of its set bits below each bit, and the positions of its
// set bits in order (the rest after them), one per byte of the word.
struct ByteTables {
    uint64_t before[256];
    uint64_t gather[256];
};

static constexpr ByteTables byte_tables_make()
{
    ByteTables b = {};
    for (int m = 0; m < 256; m++) {
        int n = 0, w = 0;
        for (int l = 0; l < 8; l++) {
            b.before[m] |= uint64_t(n) << (8 * l);
            if (m >> l & 1)
                b.gather[m] |= uint64_t(l) << (8 * w++), n++;
        }
    }
    return b;
}
static constexpr ByteTables byte_tables = byte_tables_make();

__attribute__((target("avx2"))) static inline __m256i bytes_to_lanes(uint64_t w)
{
    return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(w)));
}

// A lane's byte at bit position 8 * b, sign extended.
template <int b>
__attribute__((target("avx2"))) static inline __m256i lane_byte(__m256i w)
{
    return _mm256_srai_epi32(_mm256_slli_epi32(w, 24 - 8 * b), 24);
}

// Words (16-bit) whose cell is the same as or next to that of the word r places on in
// their half of the register, cyclically: a difference of 0, 1 or LAT_DIM.
template <int r>
__attribute__((target("avx2"))) static inline __m256i touching(__m256i ab)
{
    const __m256i two = _mm256_set1_epi16(2), row = _mm256_set1_epi16(LAT_DIM);
    const __m256i d = _mm256_abs_epi16(_mm256_sub_epi16(ab, _mm256_alignr_epi8(ab, ab, 2 * r)));
    return _mm256_or_si256(_mm256_cmpgt_epi16(two, d), _mm256_cmpeq_epi16(d, row));
}

// Pairs on the same or neighbouring cells differ by 0, 1 or LAT_DIM in pos, and then also
// in pos's low 16 bits: two groups are checked at once in 16-bit words, each group in one
// half of the register, all pairs by rotating its eight one to four places. A pair that
// only agrees in the low bits sends its group the slow way for nothing; that is rare.
// Also strips the edge bit from the sites. The sites up to the next 16 are read and written.
template <int periodic>
__attribute__((target("avx2"))) static void groups_check(Block& block, int32_t count)
{
    const __m256i no_edge = _mm256_set1_epi32(~EDGE_BIT);
    // Within each 128-bit half, the 16-bit words of the even lanes before the odd ones'.
    const __m256i unweave = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14,
                                             15, 0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11,
                                             14, 15);
    for (int32_t i = 0; i < count; i += 16) {
        __m256i a = _mm256_loadu_si256((const __m256i*)(block.sites + i));
        __m256i b = _mm256_loadu_si256((const __m256i*)(block.sites + i + 8));
        const int edge_a = _mm256_movemask_ps(_mm256_castsi256_ps(a));
        const int edge_b = _mm256_movemask_ps(_mm256_castsi256_ps(b));
        a = _mm256_and_si256(a, no_edge);
        b = _mm256_and_si256(b, no_edge);
        _mm256_storeu_si256((__m256i*)(block.sites + i), a);
        _mm256_storeu_si256((__m256i*)(block.sites + i + 8), b);
        // Lane k holds a_k | b_k << 16; then a's eight low halves, then b's.
        __m256i ab = _mm256_blend_epi16(a, _mm256_slli_epi32(b, 16), 0xAA);
        ab = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(ab, unweave), 0xD8);
        const __m256i clash = _mm256_or_si256(_mm256_or_si256(touching<1>(ab), touching<2>(ab)),
                                              _mm256_or_si256(touching<3>(ab), touching<4>(ab)));
        const unsigned clashes = unsigned(_mm256_movemask_epi8(clash));
        // An edge cell's border copies are read only by another edge cell: one a group.
        block.group_edges[i / 8] = uint8_t(edge_a);
        block.group_edges[i / 8 + 1] = uint8_t(edge_b);
        block.one_by_one[i / 8] =
            (clashes & 0xFFFF) != 0 || (periodic && (edge_a & (edge_a - 1)));
        block.one_by_one[i / 8 + 1] =
            (clashes >> 16) != 0 || (periodic && (edge_b & (edge_b - 1)));
    }
}

// Byte 1 of each lane, the eight in one word.
__attribute__((target("avx2"))) static inline uint64_t pack_byte1(__m256i w)
{
    const __m256i pick = _mm256_setr_epi8(1, 5, 9, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, 1, 5, 9, 13, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1);
    const __m256i b = _mm256_shuffle_epi8(w, pick);
    return uint64_t(_mm_cvtsi128_si64(
        _mm_unpacklo_epi32(_mm256_castsi256_si128(b), _mm256_extracti128_si256(b, 1))));
}

// ---- eight attempts, lane l for the attempt at site l of the group ----

#define LANES __attribute__((target("avx2,popcnt"), always_inline)) static inline

// Each lane's cell with its neighbours, in 32-bit words of four cells: row holds c[-1]
// c[0] c[1] as bytes 0 1 2, up the cell above as byte 1, down the one below as byte 2 (so that
// no load reaches past the lattice's last cell). Plain loads, not gathers: the processor
// may then start them before the stores of the eight before.
struct Around8 {
    __m256i row, up, down;
};

LANES Around8 around8(const int8_t* cells, const int32_t* sites)
{
    int32_t row_v[8], up_v[8], down_v[8];
    for (int l = 0; l < 8; l++) {
        const int8_t* c = cells + sites[l];
        std::memcpy(&row_v[l], c - 1, 4);
        std::memcpy(&up_v[l], c - LAT_DIM - 1, 4);
        std::memcpy(&down_v[l], c + LAT_DIM - 2, 4);
    }
    return {_mm256_setr_epi32(row_v[0], row_v[1], row_v[2], row_v[3], row_v[4], row_v[5],
                              row_v[6], row_v[7]),
            _mm256_setr_epi32(up_v[0], up_v[1], up_v[2], up_v[3], up_v[4], up_v[5], up_v[6],
                              up_v[7]),
            _mm256_setr_epi32(down_v[0], down_v[1], down_v[2], down_v[3], down_v[4], down_v[5],
                              down_v[6], down_v[7])};
}

// Each lane's case: negative is -1 where the spin is -1 (byte 1's top bit), else 0; sum4
// the sum of the four neighbours' spins plus 4, as spin_sum_of reads it where cells may
// be marked (Z); idx the case case_idx(s, sum), which is sum4, plus 18 for spin +1.
struct Cases8 {
    __m256i negative, sum4, idx;
};

template <bool Z>
LANES Cases8 cases8(const Around8& o)
{
    const __m256i negative = _mm256_srai_epi32(_mm256_slli_epi32(o.row, 16), 31);
    // The four are added as bytes, onto byte 1 (a shift moves every byte of a lane):
    // modulo 256, which keeps the sum modulo 64 that marked cells need, and the exact
    // sum of unmarked ones.
    const __m256i byte_sums =
        _mm256_add_epi8(_mm256_add_epi8(_mm256_slli_epi32(o.row, 8), o.up),
                        _mm256_srli_epi32(_mm256_add_epi8(o.row, o.down), 8));
    __m256i sum4 = _mm256_add_epi32(lane_byte<1>(byte_sums), _mm256_set1_epi32(4));
    if (Z)
        sum4 = _mm256_and_si256(sum4, _mm256_set1_epi32(63));
    const __m256i idx =
        _mm256_add_epi32(_mm256_andnot_si256(negative, _mm256_set1_epi32(18)), sum4);
    return {negative, sum4, idx};
}

// Each lane's threshold. Under the periodic condition the sum is even, so a case is one
// of five by spin, looked up in a register; otherwise gathered by the case's index.
template <int periodic>
LANES __m256i thresholds8(const Cases8& c, __m256i threshold_minus, __m256i threshold_plus,
                          const uint32_t* threshold_by_idx)
{
    if (periodic) {
        const __m256i j = _mm256_srli_epi32(c.sum4, 1);
        return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(threshold_plus, j),
                                  _mm256_permutevar8x32_epi32(threshold_minus, j), c.negative);
    }
    return _mm256_i32gather_epi32((const int*)threshold_by_idx, c.idx, 4);
}

// Bit l set where lane l draws gen: a case without a draw has threshold UINT32_MAX.
LANES int drawing8(__m256i threshold)
{
    const __m256i none = _mm256_cmpeq_epi32(threshold, _mm256_set1_epi32(-1));
    return ~_mm256_movemask_ps(_mm256_castsi256_ps(none)) & 0xFF;
}

// Each drawing lane's value of gen, the next ones from g in turn: lane l takes the one
// after as many as draw in the lanes before it.
LANES __m256i gen8_for(const uint32_t* gen_values, int draws, int32_t g)
{
    const __m256i next = _mm256_loadu_si256((const __m256i*)(gen_values + 3 + g));
    return _mm256_permutevar8x32_epi32(next, bytes_to_lanes(byte_tables.before[draws]));
}

// -1 where the lane flips: gx < threshold unsigned, as signed after flipping both top bits.
LANES __m256i flips8(__m256i threshold, __m256i gx)
{
    const __m256i sign = _mm256_set1_epi32(EDGE_BIT);
    return _mm256_cmpgt_epi32(_mm256_xor_si256(threshold, sign), _mm256_xor_si256(gx, sign));
}

// The lanes' new cells, byte l for lane l: a flipped one's bits all change but the lowest
// (1 and -1 swap); with marks (Z) a flipped one becomes -65 s (0xBF or 0x41).
template <bool Z>
LANES uint64_t new_cells8(const Around8& o, const Cases8& c, __m256i flipped_v)
{
    const __m256i fe = _mm256_set1_epi32(0xFE00);
    if (Z) {
        const __m256i marked =
            _mm256_xor_si256(_mm256_and_si256(c.negative, fe), _mm256_set1_epi32(0xBF00));
        return pack_byte1(_mm256_blendv_epi8(o.row, marked, flipped_v));
    }
    return pack_byte1(_mm256_xor_si256(o.row, _mm256_and_si256(flipped_v, fe)));
}

// The flips listed in order after the k before: the flipped lanes' sites and cases moved
// to the front. Returns how many.
LANES int32_t list_flips8(Block& block, __m256i p, __m256i idx, int flipped, int32_t k)
{
    const __m256i order = bytes_to_lanes(byte_tables.gather[flipped]);
    _mm256_storeu_si256((__m256i*)(block.flip_pos + k), _mm256_permutevar8x32_epi32(p, order));
    _mm256_storeu_si256((__m256i*)(block.flip_idx + k), _mm256_permutevar8x32_epi32(idx, order));
    return __builtin_popcount(unsigned(flipped));
}

#undef LANES

template <int periodic, bool Z>
__attribute__((target("avx2,popcnt"))) static int32_t attempts8_(Run& run, int32_t count)
{
    Block& block = run.block;
    // The lattice as one row, border included: a site indexes it whole.
    int8_t* const cells = &sim::is[0][0];
    const __m256i threshold_minus = _mm256_loadu_si256((const __m256i*)run.threshold_by_spin[0]);
    const __m256i threshold_plus = _mm256_loadu_si256((const __m256i*)run.threshold_by_spin[1]);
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
        const __m256i p = _mm256_loadu_si256((const __m256i*)(block.sites + i));
        const Around8 o = around8(cells, block.sites + i);
        const Cases8 c = cases8<Z>(o);
        const __m256i threshold =
            thresholds8<periodic>(c, threshold_minus, threshold_plus, run.threshold_by_idx);
        const int draws = drawing8(threshold);
        const __m256i flipped_v = flips8(threshold, gen8_for(block.gen_values, draws, g));
        const int flipped = _mm256_movemask_ps(_mm256_castsi256_ps(flipped_v));
        g += __builtin_popcount(unsigned(draws));
        const uint64_t new_cells = new_cells8<Z>(o, c, flipped_v);
        // The cells are distinct, so the order of the stores does not matter. The sites
        // read again rather than kept: fewer registers for the eight.
        for (int l = 0; l < 8; l++)
            cells[block.sites[i + l]] = int8_t(new_cells >> (8 * l));
        // The edge lane's border copies, when it flipped. In a marking step most attempts
        // flip, and a test of the edge alone, known from the start, costs less when
        // mispredicted than one that waits for the flip; the copies are then made either way.
        if (periodic && (Z ? edge : edge & flipped))
            border_copy(block.sites[i + __builtin_ctz(unsigned(edge))]);
        k += list_flips8(block, p, c.idx, flipped, k);
    }
    if (g + 8 > made)
        made = gen_top_up(block, made);
    for (; i < count; i++)
        attempt_one<periodic, Z>(run, block.sites[i], block.group_edges[i / 8] >> (i % 8) & 1,
                                 g, k);
    block_end(block, g, count);
    return k;
}

int32_t attempts8(Run& run, int32_t count, bool periodic, bool marking)
{
    return periodic ? (marking ? attempts8_<1, true>(run, count) : attempts8_<1, false>(run, count))
                    : (marking ? attempts8_<0, true>(run, count) : attempts8_<0, false>(run, count));
}

#endif
