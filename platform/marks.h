// The marks of cells, shared by the step that makes them and the drawing that reads them.
//
// In a step that draws its flips at its end, a flipped cell is marked by holding 65 s
// instead of its spin s, until the step has drawn it: its spin is still its sign, and a
// sum of four neighbours is still the sum of their spins modulo 64. A value is marked
// exactly when it lies outside -64..63, that is when its bits 6 and 7 differ.
#pragma once

#include <cstdint>

constexpr int MARK = 65;

inline bool is_marked(int8_t v)
{
    return v < -64 || v > 63;
}

// The spin of a cell, marked or not.
inline int spin_of(int cell)
{
    return (cell >> 7) | 1;
}

// The sum of four neighbours' spins, -4..4, from the sum of their cells, marked or not.
inline int spin_sum_of(int cells)
{
    return ((cells + 4) & 63) - 4;
}

// The cell's spin back from its mark: bit 6 flipped where it differs from bit 7, which
// takes 65 s back to s and leaves an unmarked value as it is.
inline uint8_t unmarked(uint8_t v)
{
    return uint8_t(v ^ (((v >> 1) ^ v) & 0x40));
}
