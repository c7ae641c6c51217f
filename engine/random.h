// The two random sources: the integer source for sites and spins, gen() for acceptance.
#pragma once

#include <cstdint>

// Seeds both sources from the clock, once at start-up.
void seed_random();
// Seeds the integer source with a 16-bit value.
void srand_is(uint16_t seed);
// One draw of the integer source, 0..32767.
int16_t rand_is();
// floor(r * n / 32768) + 1 from one fresh draw r: a uniform index in 1..n.
int16_t random_index(int16_t n);
// The uniform generator: a number in [0, 1); advances x1, x2, x3.
double gen();
