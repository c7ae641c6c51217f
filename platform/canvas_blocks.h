// What both vector forms of the marked cells share (platform/canvas_avx2.cpp,
// platform/canvas_wasm.cpp): the pieces of a block's rows, the walk over the grid in blocks
// and the choice by cell size. Each form includes it with its own drawing of a block (and
// of a pair of blocks, where it has one), compiled for its own instructions.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/canvas_avx2.h"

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

// The grid in blocks of eight by eight, or where Form has them (PAIRS) pairs of whole
// blocks side by side. A block at the grid's edge is copied out whole, unmarked (0) past the
// edge, so that nothing beyond the array is read; one whose pieces would reach beyond the
// screen is drawn a cell at a time. The grid lies on the screen, so a pair of whole blocks
// does too. Form::block<N>(g, values, stride, neg, pos, i0, j0) draws one block,
// Form::pair<N>(g, values, neg, pos, i0, j0) two.
template <class Form, int N>
static void fill_marked_blocks(const CellGrid& g, const int8_t* values, int16_t negative,
                               int16_t positive)
{
    const uint8_t neg = uint8_t(negative & 15), pos = uint8_t(positive & 15);
    // Along the screen's rows, as the canvas lies in memory.
    for (int32_t j0 = 0; j0 < g.rows; j0 += 8) {
        const int32_t nj = g.rows - j0 < 8 ? g.rows - j0 : 8;
        for (int32_t i0 = 0; i0 < g.cols; i0 += 8) {
            const int32_t ni = g.cols - i0 < 8 ? g.cols - i0 : 8;
            const int32_t at = g.origin + i0 * g.stride + j0;
            if constexpr (Form::PAIRS)
                if (nj == 8 && i0 + 16 <= g.cols) {
                    Form::template pair<N>(g, values + at, neg, pos, i0, j0);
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
                    Form::template block<N>(g, values + at, g.stride, neg, pos, i0, j0);
            } else {
                alignas(16) int8_t v[64] = {};
                for (int l = 0; l < ni; l++)
                    std::memcpy(v + 8 * l, values + at + l * g.stride, size_t(nj));
                Form::template block<N>(g, v, 8, neg, pos, i0, j0);
            }
        }
    }
}

// The whole grid by Form's blocks for the cell sizes it has them for, else cell by cell.
template <class Form>
static void fill_marked_by_size(const CellGrid& g, const int8_t* values, int16_t negative,
                                int16_t positive)
{
    switch (g.size) {
    case 1: fill_marked_blocks<Form, 1>(g, values, negative, positive); break;
    case 2: fill_marked_blocks<Form, 2>(g, values, negative, positive); break;
    case 3: fill_marked_blocks<Form, 3>(g, values, negative, positive); break;
    case 4: fill_marked_blocks<Form, 4>(g, values, negative, positive); break;
    case 6: fill_marked_blocks<Form, 6>(g, values, negative, positive); break;
    default: fill_marked_part(g, values, negative, positive, 0, g.cols, 0, g.rows);
    }
}
