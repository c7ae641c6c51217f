// The integer source's state, its seeding, and the uniform generator.
#include "engine/random.h"

#include "platform/backend.h"

using namespace sim;

// PCG32's own seeding, on its default stream.
void srand15(uint16_t seed)
{
    rand_state = pcg_next(pcg_next(0) + seed);
}

double gen()
{
    uint32_t x = gen_x(uint64_t(x1), uint64_t(x2), uint64_t(x3));
    x3 = x2;
    x2 = x1;
    x1 = x;
    return gen_u(x);
}

void seed_random()
{
    seed_clocks[0] = clock_seconds();
    srand15(uint16_t(seed_clocks[0] & 0xFFFF));
    // 16807 * (2^16 - 1) is below 2^31: the products are exact, their low 16 bits kept.
    seed_clocks[1] = clock_seconds();
    uint32_t z1 = uint32_t(seed_clocks[1]) & 0xFFFF;
    uint32_t z2 = (16807 * z1) & 0xFFFF;
    uint32_t z3 = (16807 * z2) & 0xFFFF;
    x1 = z1;
    x2 = z2;
    x3 = z3;
}
