// The border of the spin lattice: the two full fills.
#include "engine/lattice.h"

#include <cstring>

void clear_marks()
{
    // Eight cells at once: bit 6 flipped where it differs from bit 7, which takes 65 s
    // back to s and leaves every unmarked cell as it is.
    int8_t* const c = &is[0][0];
    const size_t n = size_t(dl_x + 2) * LAT_DIM;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, c + i, 8);
        w ^= ((w >> 1) ^ w) & 0x4040404040404040ull;
        std::memcpy(c + i, &w, 8);
    }
    for (; i < n; i++) {
        const uint8_t b = uint8_t(c[i]);
        c[i] = int8_t(b ^ (((b >> 1) ^ b) & 0x40));
    }
}

void fill_border_rigid()
{
    for (int16_t x = 1; x <= dl_x; x++) {
        is[x][dl_y + 1] = 0;
        is[x][0] = 0;
    }
    for (int16_t y = 1; y <= dl_y; y++) {
        is[dl_x + 1][y] = 0;
        is[0][y] = 0;
    }
}

void fill_border_periodic()
{
    for (int16_t x = 1; x <= dl_x; x++) {
        is[x][0] = is[x][dl_y];
        is[x][dl_y + 1] = is[x][1];
    }
    for (int16_t y = 1; y <= dl_y; y++) {
        is[0][y] = is[dl_x][y];
        is[dl_x + 1][y] = is[1][y];
    }
}

void fill_border()
{
    if (w_brz == 0)
        fill_border_periodic();
    else
        fill_border_rigid();
}

