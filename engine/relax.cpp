// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
//
// It must equal relaks_literal (engine/literal.cpp), the step as its description states
// it, bit for bit: the lattice and its border, both random sources, energ, m_akt and every
// pixel, after every step. tests/engine/relax_test.cpp compares the two step by step over
// many sizes, temperatures, fields, couplings and boundaries, with the vector versions on
// and off; tests/program/determinism_test.cpp hashes whole scripted runs.
//
// What it does differently, each safe for the reason given:
//   - an attempt's outcome depends only on its case (engine/cases.h), so the arithmetic
//     of the rule is done once per case when the run starts, and the attempt compares
//     gen's integer value with the case's threshold: no exp, no floating point;
//   - sites and gen's values depend on nothing else, so a block's are made ahead
//     (engine/draws.h); the attempts then run without a branch on their outcome, one at a
//     time here or eight at a time (engine/relax_avx2.cpp), or sixteen in the page,
//     kept when none of them flipped (engine/relax_wasm.cpp);
//   - energ, m_akt and the screen are not read within a step, so a block's flips are
//     applied after it, in their order (engine/flips.h);
//   - at high temperature the flipped cells are marked and drawn once at the step's end;
//   - a program that shows no lattice draws nothing, and the rest is as when it draws.
#include "engine/relax.h"

#include "core/state.h"
#include "engine/attempts.h"
#include "engine/cases.h"
#include "engine/draws.h"
#include "engine/flips.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "core/assert.h"
#include "core/cpu.h"
#include "platform/geometry.h" // whether the lattice lies wholly on the screen

using namespace sim;

void relaks_shown(Run& run, bool shown)
{
    run.flips_shown = shown;
}

void engine_reset(Run& run)
{
    for (int i = 0; i < CASES; i++) {
        run.case_entries[i] = {0, 0};
        run.threshold_by_idx[i] = 0;
    }
    for (auto& row : run.threshold_by_spin)
        for (uint32_t& p : row)
            p = 0;
    run.block = {};
    run.block.draw_share = DRAW_SHARE_UNIT;
    flips_reset(run.flips);
    run.mark_next = false;
    run.flips_shown = true;
}

void relaks_prepare(Run& run)
{
    CaseEntry* const case_entries = run.case_entries;
    Increment increments[CASES] = {};
    for (int16_t sum = -4; sum <= 4; sum++)
        for (int16_t s = -1; s <= 1; s += 2) {
            const Case p = case_of(s, sum);
            const int idx = case_idx(s, sum);
            case_entries[idx] = {p.threshold, p.draws};
            run.threshold_by_idx[idx] = p.threshold;
            increments[idx] = p.increments;
        }
    // The indices no case has (9..17) take case 0's: never used, they then add no
    // increments of their own.
    for (int i = 9; i < 18; i++) {
        case_entries[i] = case_entries[0];
        run.threshold_by_idx[i] = run.threshold_by_idx[0];
        increments[i] = increments[0];
    }
    for (int j = 0; j < 5; j++) {
        run.threshold_by_spin[0][j] = case_entries[case_idx(-1, 2 * j - 4)].threshold;
        run.threshold_by_spin[1][j] = case_entries[case_idx(1, 2 * j - 4)].threshold;
    }
    flips_increments(run.flips, increments);
    run.block.draw_share = DRAW_SHARE_UNIT;
    run.mark_next = false;
}

// Attempts of one block, one after the other. Returns the number of flips.
template <int periodic, bool Z>
static int32_t attempts(Run& run, int32_t count)
{
    const int32_t* const sites = run.block.sites;
    int32_t k = 0, g = 0;
    for (int32_t i = 0; i < count; i++)
        attempt_one<periodic, Z>(run, sites[i] & ~EDGE_BIT, sites[i] < 0, g, k);
    gen_block_end(run.block, g);
    return k;
}

// A block's draws and attempts, eight at a time where the processor can.
template <int periodic, bool Z>
static int32_t block_attempts(Run& run, uint64_t& st, int32_t count)
{
    Block& block = run.block;
#if ISING_VECTORS
    if (cpu_vector) {
#if ISING_WASM_SIMD
        // The page's attempts of a step that marks nothing take a cell's edge from its case.
        if (!Z)
            make_bare_sites(st, count, dl_x, dl_y, block.sites);
        else
#endif
            make_sites(st, count, dl_x, dl_y, block.sites);
        return attempts8(run, count, periodic, Z);
    }
#endif
    make_draws(st, count, dl_x, dl_y, block.sites, block.gen_values);
    return attempts<periodic, Z>(run, count);
}

void relaks(Run& run)
{
    Block& block = run.block;
    uint64_t st = rand_state;
    double e = energ;
    int32_t sum = sum_of_m();
    block.gen_values[0] = uint32_t(x3), block.gen_values[1] = uint32_t(x2);
    block.gen_values[2] = uint32_t(x1);
    const int32_t n = int32_t(dl_x) * dl_y;
    // Only with the lattice wholly on the screen, so that no cell is clipped, which is
    // counted per drawing.
    const bool marking = run.flips_shown && run.mark_next && lattice_on_screen(dl_x, dl_y, dl);
    int32_t flips = 0;
#if ISING_WASM_SIMD
    if (cpu_vector && !marking)
        step_tables_make(run);
#endif
    for (int32_t i0 = 0; i0 < n; i0 += BLOCK) {
        int32_t count = n - i0 < BLOCK ? n - i0 : BLOCK;
        int32_t k;
        if (w_brz == 0)
            k = marking ? block_attempts<1, true>(run, st, count)
                        : block_attempts<1, false>(run, st, count);
        else
            k = marking ? block_attempts<0, true>(run, st, count)
                        : block_attempts<0, false>(run, st, count);
        ising_assert(k >= 0 && k <= count);
        flips_apply(run.flips, block.flip_pos, block.flip_idx, k, e, sum,
                    run.flips_shown && !marking);
        flips += k;
    }
    if (marking && flips > 0) {
        flips_draw_marked(run.flips);
        clear_marks();
    }
    run.mark_next = 4 * int64_t(flips) >= n;
    rand_state = st;
    x1 = block.gen_values[2];
    x2 = block.gen_values[1];
    x3 = block.gen_values[0];
    energ = e;
    ising_assert(border_obeys());
    ising_assert(sum >= -n && sum <= n && (sum - n) % 2 == 0);
    m_akt = m_of_sum(sum);
}
