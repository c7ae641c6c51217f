// The marked cells of a grid drawn with AVX2 (platform/canvas_avx2.h says what it equals).
#include "platform/canvas_avx2.h"

#if ISING_AVX2

#include <immintrin.h>

#include "platform/canvas.h"
#include "platform/canvas_blocks.h"

#define AVX2 __attribute__((target("avx2")))

// Eight rows of eight bytes, row l at p + l * stride, turned so that the eight bytes of
// each column lie together: t[k] holds columns 2k and 2k + 1, eight bytes each.
static inline AVX2 void transpose8(const void* p, int32_t stride, __m128i t[4])
{
    const char* b = static_cast<const char*>(p);
    __m128i r[8];
    for (int l = 0; l < 8; l++)
        r[l] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + l * stride));
    const __m128i a0 = _mm_unpacklo_epi8(r[0], r[1]), a1 = _mm_unpacklo_epi8(r[2], r[3]);
    const __m128i a2 = _mm_unpacklo_epi8(r[4], r[5]), a3 = _mm_unpacklo_epi8(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi16(a0, a1), b1 = _mm_unpackhi_epi16(a0, a1);
    const __m128i b2 = _mm_unpacklo_epi16(a2, a3), b3 = _mm_unpackhi_epi16(a2, a3);
    t[0] = _mm_unpacklo_epi32(b0, b2);
    t[1] = _mm_unpackhi_epi32(b0, b2);
    t[2] = _mm_unpacklo_epi32(b1, b3);
    t[3] = _mm_unpackhi_epi32(b1, b3);
}

// The marked cells of the block of eight columns from i0 and eight rows from j0, whose
// pixels and the pieces' overhang lie on the screen; column l of the block has its eight
// values at values + l * stride. In a register, a byte is a column's cell: two rows of
// the block, eight bytes each.
template <int N>
static AVX2 void fill_marked_block(const CellGrid& g, const int8_t* values, int32_t stride,
                                   uint8_t neg, uint8_t pos, int32_t i0, int32_t j0)
{
    static constexpr Pieces<N> pc = pieces_of<N>();
    __m128i v[4];
    transpose8(values, stride, v);
    const __m128i quarter = _mm_set1_epi8(64), minus_one = _mm_set1_epi8(-1);
    const __m128i cn = _mm_set1_epi8(char(neg)), cp = _mm_set1_epi8(char(pos));
    uint8_t* row = &canvas[0][0] + (g.top + j0 * N) * SCR_W + g.left + i0 * N;
    for (int k = 0; k < 4; k++) {
        // Where a cell keeps its pixels: unmarked, so that v + 64 does not wrap below 0.
        const __m128i keep = _mm_cmpgt_epi8(_mm_add_epi8(v[k], quarter), minus_one);
        if (_mm_movemask_epi8(keep) == 0xFFFF) {
            row += 2 * N * SCR_W;
            continue;
        }
        const __m128i color = _mm_blendv_epi8(cp, cn, v[k]); // a negative value's top bit
        for (int h = 0; h < 2; h++, row += N * SCR_W)
            for (int c = 0; c < Pieces<N>::COUNT; c++) {
                const __m128i sel =
                    _mm_load_si128(reinterpret_cast<const __m128i*>(pc.cell[h][c]));
                const __m128i kp = _mm_or_si128(
                    _mm_shuffle_epi8(keep, sel),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(pc.past[c])));
                const __m128i px = _mm_shuffle_epi8(color, sel);
                for (int q = 0; q < N; q++) {
                    __m128i* p = reinterpret_cast<__m128i*>(row + q * SCR_W + 16 * c);
                    _mm_storeu_si128(p, _mm_blendv_epi8(px, _mm_loadu_si128(p), kp));
                }
            }
    }
}

// For a pair of blocks of side N: pixel t of the row's 32-pixel piece c shows cell
// (32 c + t) / N of the sixteen, which both halves of a register hold.
template <int N>
struct Spread {
    enum { COUNT = (16 * N + 31) / 32 };
    alignas(32) int8_t cell[COUNT][32];
};

template <int N>
static constexpr Spread<N> spread_of()
{
    Spread<N> s = {};
    for (int c = 0; c < Spread<N>::COUNT; c++)
        for (int t = 0; t < 32; t++)
            s.cell[c][t] = int8_t(32 * c + t < 16 * N ? (32 * c + t) / N : 0);
    return s;
}

// Two whole blocks side by side, the sixteen columns from i0: 16 N pixels a row, with
// nothing past the cells, so no piece needs a mask for pixels past them. The row, held in
// both halves of a register, is spread over pieces of 32 pixels (the last of sides 1 and
// 3 has 16).
template <int N>
static AVX2 void fill_marked_pair(const CellGrid& g, const int8_t* values, uint8_t neg,
                                  uint8_t pos, int32_t i0, int32_t j0)
{
    __m128i a[4], b[4];
    transpose8(values, g.stride, a);
    transpose8(values + 8 * g.stride, g.stride, b);
    uint8_t* row = &canvas[0][0] + (g.top + j0 * N) * SCR_W + g.left + i0 * N;
    const __m128i quarter = _mm_set1_epi8(64), minus_one = _mm_set1_epi8(-1);
    const __m128i cn = _mm_set1_epi8(char(neg)), cp = _mm_set1_epi8(char(pos));
    static constexpr Spread<N> sp = spread_of<N>();
    for (int k = 0; k < 8; k++, row += N * SCR_W) {
        const __m128i &l = a[k / 2], &r = b[k / 2];
        const __m128i v = k % 2 ? _mm_unpackhi_epi64(l, r) : _mm_unpacklo_epi64(l, r);
        const __m256i keep = _mm256_broadcastsi128_si256(
            _mm_cmpgt_epi8(_mm_add_epi8(v, quarter), minus_one));
        const __m256i color = _mm256_broadcastsi128_si256(_mm_blendv_epi8(cp, cn, v));
        for (int c = 0; c < Spread<N>::COUNT; c++) {
            const __m256i sel =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(sp.cell[c]));
            const __m256i kp = _mm256_shuffle_epi8(keep, sel);
            const __m256i px = _mm256_shuffle_epi8(color, sel);
            for (int q = 0; q < N; q++) {
                uint8_t* at = row + q * SCR_W + 32 * c;
                if (32 * c + 32 <= 16 * N) {
                    __m256i* p = reinterpret_cast<__m256i*>(at);
                    _mm256_storeu_si256(p, _mm256_blendv_epi8(px, _mm256_loadu_si256(p), kp));
                } else {
                    __m128i* p = reinterpret_cast<__m128i*>(at);
                    _mm_storeu_si128(p, _mm_blendv_epi8(_mm256_castsi256_si128(px),
                                                        _mm_loadu_si128(p),
                                                        _mm256_castsi256_si128(kp)));
                }
            }
        }
    }
}

struct Avx2Blocks {
    enum { PAIRS = 1 };
    template <int N>
    static void block(const CellGrid& g, const int8_t* values, int32_t stride, uint8_t neg,
                      uint8_t pos, int32_t i0, int32_t j0)
    {
        fill_marked_block<N>(g, values, stride, neg, pos, i0, j0);
    }
    template <int N>
    static void pair(const CellGrid& g, const int8_t* values, uint8_t neg, uint8_t pos,
                     int32_t i0, int32_t j0)
    {
        fill_marked_pair<N>(g, values, neg, pos, i0, j0);
    }
};

void fill_marked_cells_vector(const CellGrid& g, const int8_t* values, int16_t negative,
                            int16_t positive)
{
    fill_marked_by_size<Avx2Blocks>(g, values, negative, positive);
}

#undef AVX2

#endif
