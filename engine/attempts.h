// One block of a step's attempts: what the one-at-a-time and the eight-at-a-time versions
// share (engine/relax.cpp and engine/relax_avx2.cpp), and the attempt itself.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "engine/cases.h"
#include "engine/draws.h"
#include "engine/lattice.h"
#include "engine/run.h"
#include "core/assert.h"

// After an edge cell at pos changed under the periodic condition: its border copies.
inline void border_copy(int32_t pos)
{
    copy_cell_to_border(int16_t(pos / LAT_DIM), int16_t(pos % LAT_DIM));
}

// One attempt on the lattice, at cell pos (an edge cell when edge is set), no branch on its
// outcome: g counts the draws of gen so far, k the flips listed in the run's block. With Z
// (a step that draws at its end) a flipped cell is marked, and cells are read marked or not.
template <int periodic, bool Z>
inline void attempt_one(Run& run, int32_t pos, int edge, int32_t& g, int32_t& k)
{
    int8_t* c = &sim::is[0][0] + pos;
    const int b = *c;
    const int s = Z ? spin_of(b) : b;
    const int sum = c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1];
    const int idx = case_idx(s, Z ? spin_sum_of(sum) : sum);
    ising_assert(s == 1 || s == -1);
    ising_assert(idx >= 0 && idx < CASES && (idx < 9 || idx >= 18));
    ising_assert(3 + g < GEN_VALUES && k < BLOCK);
    Block& block = run.block;
    const CaseEntry p = run.case_entries[idx];
    uint32_t gx = block.gen_values[3 + g]; // the next draw; used only when this attempt draws
    g += p.draws;
    int flipped = gx < p.threshold;
    // Written whether or not the flip is made: a rejected attempt stores the cell again.
    *c = cell_choice(flipped, int8_t(Z ? -MARK * s : -s), int8_t(b));
    // The border copies of an edge cell: rarely taken, so well predicted.
    if (periodic && edge)
        border_copy(pos);
    block.flip_pos[k] = pos;
    block.flip_idx[k] = idx;
    k += flipped; // a rejected attempt's entry is overwritten by the next one
}

// The state after the block's last draw, where the next block starts.
inline void gen_block_end(Block& block, int32_t g)
{
    uint32_t* const gc = block.gen_values;
    gc[0] = gc[g], gc[1] = gc[g + 1], gc[2] = gc[g + 2];
}

#if ISING_VECTORS
// The run's block's first count attempts, eight at a time where no two of them touch, from
// sites made by make_sites, under the periodic condition or not, marking or not, as
// attempt_one makes them; returns the number of flips. Only where cpu_vector. With AVX2
// (engine/relax_avx2.cpp) or WebAssembly's vectors (engine/relax_wasm.cpp, which makes them
// sixteen at a time in a step that marks nothing).
int32_t attempts8(Run& run, int32_t count, bool periodic, bool marking);

#if ISING_WASM_SIMD
// Before a step that marks nothing: each cell's case in the run's cell_cases and the run's
// ranks, for the page's attempts.
void step_tables_make(Run& run);
#endif

// What the vector forms share: gen's values made about as many as drawn.

// The block's first values of gen; returns how many there are. A short block (a small
// lattice's step) makes no more ahead than it has attempts: the values a block does not
// draw are made again by the next, and most of a 4 x 4 step's were those.
inline int32_t gen_block_start(Block& block, int32_t count)
{
    const int32_t expected = int32_t(int64_t(count) * block.draw_share / DRAW_SHARE_UNIT);
    return gen_more(block.gen_values, 0, expected + (count < GEN_AHEAD ? count : GEN_AHEAD));
}

// GEN_AHEAD more values after the made ones; returns how many there are then.
inline int32_t gen_top_up(Block& block, int32_t made)
{
    return made + gen_more(block.gen_values, made, GEN_AHEAD);
}

// After the block's count attempts, which drew g values: gen's state where the next block
// starts, and the share of draws it expects.
inline void block_end(Block& block, int32_t g, int32_t count)
{
    gen_block_end(block, g);
    block.draw_share = int32_t(int64_t(g) * DRAW_SHARE_UNIT / count);
}
#endif
