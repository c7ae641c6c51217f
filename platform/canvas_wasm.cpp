// The marked cells of a grid drawn with WebAssembly's 128-bit vectors, beside the AVX2 form
// in platform/canvas_avx2.cpp (platform/canvas_avx2.h says what both equal).
#include "platform/canvas_avx2.h"

#if ISING_WASM_SIMD

#include <wasm_simd128.h>

#include "platform/canvas.h"
#include "platform/canvas_blocks.h"

// Eight rows of eight bytes, row l at p + l * stride, turned so that the eight bytes of
// each column lie together: t[k] holds columns 2k and 2k + 1, eight bytes each.
static inline void transpose8(const void* p, int32_t stride, v128_t t[4])
{
    const char* b = static_cast<const char*>(p);
    v128_t r[8];
    for (int l = 0; l < 8; l++)
        r[l] = wasm_v128_load64_zero(b + l * stride);
    auto bytes_lo = [](v128_t x, v128_t y) {
        return wasm_i8x16_shuffle(x, y, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    };
    const v128_t a0 = bytes_lo(r[0], r[1]), a1 = bytes_lo(r[2], r[3]);
    const v128_t a2 = bytes_lo(r[4], r[5]), a3 = bytes_lo(r[6], r[7]);
    const v128_t b0 = wasm_i16x8_shuffle(a0, a1, 0, 8, 1, 9, 2, 10, 3, 11);
    const v128_t b1 = wasm_i16x8_shuffle(a0, a1, 4, 12, 5, 13, 6, 14, 7, 15);
    const v128_t b2 = wasm_i16x8_shuffle(a2, a3, 0, 8, 1, 9, 2, 10, 3, 11);
    const v128_t b3 = wasm_i16x8_shuffle(a2, a3, 4, 12, 5, 13, 6, 14, 7, 15);
    t[0] = wasm_i32x4_shuffle(b0, b2, 0, 4, 1, 5);
    t[1] = wasm_i32x4_shuffle(b0, b2, 2, 6, 3, 7);
    t[2] = wasm_i32x4_shuffle(b1, b3, 0, 4, 1, 5);
    t[3] = wasm_i32x4_shuffle(b1, b3, 2, 6, 3, 7);
}

// The marked cells of the block of eight columns from i0 and eight rows from j0, whose
// pixels and the pieces' overhang lie on the screen; column l of the block has its eight
// values at values + l * stride. In a register, a byte is a column's cell: two rows of
// the block, eight bytes each.
template <int N>
static void fill_marked_block(const CellGrid& g, const int8_t* values, int32_t stride,
                              uint8_t neg, uint8_t pos, int32_t i0, int32_t j0)
{
    static constexpr Pieces<N> pc = pieces_of<N>();
    v128_t v[4];
    transpose8(values, stride, v);
    const v128_t quarter = wasm_i8x16_splat(64), minus_one = wasm_i8x16_splat(-1);
    const v128_t cn = wasm_i8x16_splat(int8_t(neg)), cp = wasm_i8x16_splat(int8_t(pos));
    uint8_t* row = &canvas[0][0] + (g.top + j0 * N) * SCR_W + g.left + i0 * N;
    for (int k = 0; k < 4; k++) {
        // Where a cell keeps its pixels: unmarked, so that v + 64 does not wrap below 0.
        const v128_t keep = wasm_i8x16_gt(wasm_i8x16_add(v[k], quarter), minus_one);
        if (wasm_i8x16_all_true(keep)) {
            row += 2 * N * SCR_W;
            continue;
        }
        const v128_t color = wasm_v128_bitselect(cn, cp, wasm_i8x16_shr(v[k], 7));
        for (int h = 0; h < 2; h++, row += N * SCR_W)
            for (int c = 0; c < Pieces<N>::COUNT; c++) {
                const v128_t sel = wasm_v128_load(pc.cell[h][c]);
                const v128_t kp =
                    wasm_v128_or(wasm_i8x16_swizzle(keep, sel), wasm_v128_load(pc.past[c]));
                const v128_t px = wasm_i8x16_swizzle(color, sel);
                for (int q = 0; q < N; q++) {
                    uint8_t* p = row + q * SCR_W + 16 * c;
                    wasm_v128_store(p, wasm_v128_bitselect(wasm_v128_load(p), px, kp));
                }
            }
    }
}

// No pairs: a register holds sixteen bytes, one block's two rows.
struct WasmBlocks {
    enum { PAIRS = 0 };
    template <int N>
    static void block(const CellGrid& g, const int8_t* values, int32_t stride, uint8_t neg,
                      uint8_t pos, int32_t i0, int32_t j0)
    {
        fill_marked_block<N>(g, values, stride, neg, pos, i0, j0);
    }
};

void fill_marked_cells_vector(const CellGrid& g, const int8_t* values, int16_t negative,
                              int16_t positive)
{
    fill_marked_by_size<WasmBlocks>(g, values, negative, positive);
}

#endif
