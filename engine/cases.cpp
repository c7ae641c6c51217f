// The cases of an attempt, worked out by the literal step's arithmetic.
#include "engine/cases.h"

#include "core/state.h"
#include "engine/literal.h"
#include "engine/random.h"

using namespace sim;

// gen_u is monotone in x, so "p > gen_u(x)" holds exactly for the x below the first
// one that fails it: a binary search finds that one.
uint32_t threshold_of(ext p)
{
    uint64_t lo = 0, hi = GEN_MOD;
    while (lo < hi) {
        uint64_t mid = (lo + hi) / 2;
        if (p > gen_u(uint32_t(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return uint32_t(lo);
}

// The Metropolis rule as relaks_literal applies it: D = 2 s (h_wew + H), den = D
// truncated, factor ex[s h_wew + 4] ex_h_z, the flip's increments of energ and the sum.
Case case_of(int16_t s, int16_t sum)
{
    const int16_t h_wew = int16_t(ferr * sum);
    Case p;
    ext d = ext(2 * s) * (ext(h_wew) + ext(h_zew));
    int16_t den = int16_t(d);
    double ex_h_z = s * h_zew >= 0 ? ex_h : double(ext(1) / ext(ex_h));
    p.draws = den >= 0;
    // gen's x never reaches UINT32_MAX, so a case without a draw always flips.
    p.threshold = p.draws ? threshold_of(ext(ex[s * h_wew + 4]) * ext(ex_h_z)) : UINT32_MAX;
    p.increments.d_energ = energy_increment(int8_t(s), d);
    p.increments.d_sum = -2 * s;
    p.increments.colour = s < 0 ? s1 : s_1;
    return p;
}
