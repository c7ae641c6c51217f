// The cluster algorithms' random source: xoshiro256** with a full 64-bit seed.
#pragma once

#include <cstdint>

struct Rng {
    uint64_t s[4];
};

// The state from the seed by splitmix64, so that nearby seeds give unrelated streams.
void rng_seed(Rng* r, uint64_t seed);
uint64_t rng_next(Rng* r);
// Uniform in [0, 1), 53 bits.
double rng_uniform(Rng* r);
// Uniform in 0 .. n - 1 (n below 2^32), by the multiply-shift map.
uint32_t rng_below(Rng* r, uint32_t n);
// splitmix64's mixing of one value: replicas' seeds are drawn from the point's by it.
uint64_t mix64(uint64_t z);
