// xoshiro256** (Blackman and Vigna), seeded through splitmix64 as its authors advise.
#include "sweep/rng.h"

// Produces the random stream: rng_seed must fill the state before rng_next steps it, and
// rng_uniform and rng_below spend one step each.
uint64_t mix64(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void rng_seed(Rng* r, uint64_t seed)
{
    for (uint64_t& w : r->s) {
        // mix64 is one-to-one, so the four words differ and the state cannot be all zero, where
        // the generator would stick.
        seed += 0x9e3779b97f4a7c15ULL;
        w = mix64(seed);
    }
}

static uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

uint64_t rng_next(Rng* r)
{
    uint64_t* s = r->s;
    uint64_t out = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return out;
}

double rng_uniform(Rng* r)
{
    return double(rng_next(r) >> 11) * 0x1.0p-53;
}

uint32_t rng_below(Rng* r, uint32_t n)
{
    return uint32_t(((rng_next(r) >> 32) * uint64_t(n)) >> 32);
}
