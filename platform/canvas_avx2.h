// The marked cells of a grid drawn eight by eight cells at a time, with AVX2
// (platform/canvas_avx2.cpp) or WebAssembly's vectors (platform/canvas_wasm.cpp).
//
// Must draw exactly what fill_marked_part (platform/canvas.cpp) draws over the whole grid,
// one marked cell at a time by fill_cell; tests/engine/flips_test.cpp compares the two
// screens.
#pragma once

#include <cstdint>

#include "core/cpu.h"
#include "platform/graphics.h"

// The plain form: the marked cells of columns i0..i1-1 and rows j0..j1-1, one at a time
// by fill_cell.
void fill_marked_part(const CellGrid& g, const int8_t* values, int16_t negative,
                      int16_t positive, int32_t i0, int32_t i1, int32_t j0, int32_t j1);

#if ISING_VECTORS
// The whole grid, which lies on the screen; only where cpu_vector.
void fill_marked_cells_vector(const CellGrid& g, const int8_t* values, int16_t negative,
                            int16_t positive);
#endif
