// The marked cells of a grid drawn with AVX2 (platform/canvas_avx2.h says what it equals).
#include "platform/canvas_avx2.h"

#if ISING_AVX2

#include <immintrin.h>

#include <cstring>

#include "platform/canvas.h"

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

// Eight cells of side N in a row take 8 N pixels, in 16-byte pieces: pixel t of piece c
// shows cell (16 c + t) / N, of the first eight bytes of a register or (h = 1) the second.
// Pixels past the eight cells are kept, as are those of unmarked cells.
template <int N>
struct Pieces {
    enum { COUNT = (8 * N + 15) / 16 };
    alignas(16) int8_t cell[2][COUNT][16];
    alignas(16) int8_t past[COUNT][16];
};

template <int N>
static constexpr Pieces<N> pieces_of()
{
    Pieces<N> p = {};
    for (int c = 0; c < Pieces<N>::COUNT; c++)
        for (int t = 0; t < 16; t++) {
            const int k = (16 * c + t) / N;
            const bool in = k < 8;
            p.cell[0][c][t] = int8_t(in ? k : 0);
            p.cell[1][c][t] = int8_t(in ? k + 8 : 8);
            p.past[c][t] = int8_t(in ? 0 : -1);
        }
    return p;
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

// The grid in blocks of eight by eight, or pairs of them. A block at the grid's edge is
// copied out whole, unmarked (0) past the edge, so that nothing beyond the array is read;
// one whose pieces would reach beyond the screen is drawn a cell at a time. The grid lies
// on the screen, so a pair of whole blocks does too.
template <int N>
static AVX2 void fill_marked_blocks(const CellGrid& g, const int8_t* values,
                                    int16_t negative, int16_t positive)
{
    const uint8_t neg = uint8_t(negative & 15), pos = uint8_t(positive & 15);
    // Along the screen's rows, as the canvas lies in memory.
    for (int32_t j0 = 0; j0 < g.rows; j0 += 8) {
        const int32_t nj = g.rows - j0 < 8 ? g.rows - j0 : 8;
        for (int32_t i0 = 0; i0 < g.cols; i0 += 8) {
            const int32_t ni = g.cols - i0 < 8 ? g.cols - i0 : 8;
            const int32_t at = g.origin + i0 * g.stride + j0;
            if (nj == 8 && i0 + 16 <= g.cols) {
                fill_marked_pair<N>(g, values + at, neg, pos, i0, j0);
                i0 += 8;
                continue;
            }
            if (g.left + i0 * N + 16 * Pieces<N>::COUNT > SCR_W ||
                g.top + (j0 + 8) * N > SCR_H) {
                fill_marked_part(g, values, negative, positive, i0, i0 + ni, j0, j0 + nj);
                continue;
            }
            if (ni == 8 && nj == 8) {
                // A block without marks is passed by eight loads.
                uint64_t any = 0;
                for (int l = 0; l < 8; l++) {
                    uint64_t w;
                    std::memcpy(&w, values + at + l * g.stride, 8);
                    any |= w ^ w << 1;
                }
                if (any & 0x8080808080808080ull)
                    fill_marked_block<N>(g, values + at, g.stride, neg, pos, i0, j0);
            } else {
                alignas(16) int8_t v[64] = {};
                for (int l = 0; l < ni; l++)
                    std::memcpy(v + 8 * l, values + at + l * g.stride, size_t(nj));
                fill_marked_block<N>(g, v, 8, neg, pos, i0, j0);
            }
        }
    }
}

void fill_marked_cells_vector(const CellGrid& g, const int8_t* values, int16_t negative,
                            int16_t positive)
{
    switch (g.size) {
    case 1: fill_marked_blocks<1>(g, values, negative, positive); break;
    case 2: fill_marked_blocks<2>(g, values, negative, positive); break;
    case 3: fill_marked_blocks<3>(g, values, negative, positive); break;
    case 4: fill_marked_blocks<4>(g, values, negative, positive); break;
    case 6: fill_marked_blocks<6>(g, values, negative, positive); break;
    default: fill_marked_part(g, values, negative, positive, 0, g.cols, 0, g.rows);
    }
}

#undef AVX2

#endif
