// The engine's state of a run: the step's tables, its block and its switches, in one struct
// the step is given.
#pragma once

#include <cstdint>

#include "core/cpu.h"
#include "core/state.h"
#include "engine/cases.h"
#include "engine/draws.h"
#include "engine/flips.h"

// What the loop over the attempts reads of a case, packed small.
struct CaseEntry {
    uint32_t threshold; // as in Case
    uint32_t draws;
};

// gen's values come in one fixed sequence, whichever attempts draw them, and each draw
// takes the next; the first three are the state at the block's start, x3 first. One at a
// time, a block makes them ahead, one per attempt (never fewer than it draws). Eight at a
// time, about as many as are drawn (at T = 3 about one attempt in four draws none): as
// many as the last block drew for its size and a few more, then more whenever eight
// attempts might run past them.
enum { GEN_AHEAD = 64, GEN_VALUES = 3 + BLOCK + GEN_AHEAD + 2 * GEN_ROUND };

// The unit of Block::draw_share: draws per this many attempts. A start value of one draw
// per attempt makes as many of gen's values as a block can draw.
constexpr int32_t DRAW_SHARE_UNIT = 1024;

// The block's working arrays: its sites (drawn ahead), gen's values, and its flips in
// order, each a cell and its case; for the eight-at-a-time attempts, of each group of
// eight sites the lanes on the edge (bits 0..7) and whether it must be made one by one.
struct Block {
    int32_t sites[BLOCK];
    uint32_t gen_values[GEN_VALUES];
    int32_t flip_pos[BLOCK];
    int32_t flip_idx[BLOCK];
#if ISING_WASM_SIMD
    // For the page's sixteen-at-a-time attempts: the rank of each of gen's values among the
    // run's thresholds (engine/relax_wasm.cpp), and room for a 16-byte load at the last.
    uint8_t gen_ranks[GEN_VALUES + 16];
#endif
    uint8_t group_edges[BLOCK / 8];
    uint8_t one_by_one[BLOCK / 8];
    int32_t draw_share; // the last block's draws per DRAW_SHARE_UNIT attempts
};

#if ISING_WASM_SIMD
// The run's ranks for the page's attempts (engine/relax_wasm.cpp): the distinct thresholds
// of the cases that draw, in order, with their sign bits turned for signed compares, and
// each case's rank by index and by a cell case's code (engine/relax_wasm.cpp).
struct Ranks {
    uint32_t thresholds[CASES];
    int32_t count;
    alignas(16) uint8_t by_idx[32];
    alignas(16) uint8_t by_code[16];
};
#endif

// Everything the step keeps between its calls. The program holds one; a test or a bench
// may hold its own. engine_reset (engine/relax.h) gives it its start-up value.
struct Run {
    // The run's cases, set by relaks_prepare: by index, the threshold alone by index, and
    // the threshold by spin (-1, +1) and (sum + 4) / 2, for the eight-at-a-time look-ups.
    CaseEntry case_entries[CASES];
    uint32_t threshold_by_idx[CASES];
    uint32_t threshold_by_spin[2][8];
    Block block;
    FlipTables flips;
    // Whether a step's flips are marked and drawn at its end, whole blocks of the grid at
    // a time, instead of one by one: when the step before flipped a quarter of its cells
    // or more, as then one pass over the grid costs less.
    bool mark_next;
    // Whether the steps draw their flips at all; a program that shows no lattice turns it
    // off.
    bool flips_shown;
#if ISING_WASM_SIMD
    // For the page's sixteen-at-a-time attempts: each cell's case index (case_idx of its
    // spin and neighbour sum) and whether it is on the edge, made at a step's start and
    // kept as its flips change it, so that an attempt reads one byte
    // (engine/relax_wasm.cpp).
    alignas(16) int8_t cell_cases[LAT_DIM * LAT_DIM];
    Ranks ranks; // made with them
#endif
};
