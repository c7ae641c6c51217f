// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
#include "engine/relax.h"

#include "app/state.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "screen/charts.h"
#include "screen/graphics.h"

// What an attempt does depends only on its spin s and internal field h_wew (18 cases,
// fixed for the step), so all its arithmetic is done once per case here.
struct Przypadek {
    int32_t los;           // 1 when den >= 0: gen() is drawn
    uint32_t prog;         // then the flip is made exactly when gen's x < prog
    long double d_energ;   // energ increment of the flip
    long double d_m;       // m_akt increment of the flip
};

// gen_u is monotone in x, so "p > gen_u(x)" holds exactly for the x below the first
// one that fails it: a binary search finds that one.
uint32_t prog_x(long double p)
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

// The case of spin s and internal field h_wew, by the Metropolis rule in extended
// precision: D = 2 s (h_wew + H), den = D truncated, factor ex[s h_wew + 4] ex_h_z.
static Przypadek przypadek(int16_t s, int16_t h_wew)
{
    Przypadek p;
    long double n = (long double)dl_x * dl_y;
    long double d = (long double)(2 * s) * ((long double)h_wew + h_zew);
    int16_t den = int16_t(d);
    double ex_h_z = s * h_zew >= 0 ? ex_h : double(1.0L / ex_h);
    p.los = den >= 0;
    p.prog = p.los ? prog_x((long double)ex[s * h_wew + 4] * ex_h_z) : UINT32_MAX;
    p.d_energ = 2.0L * (d + (long double)(-s) * h_zew) / n;
    p.d_m = (long double)(2 * (-s)) / n;
    return p;
}

// Index of the case: spin -1 in 0..8, spin +1 in 9..17, by h_wew + 4.
static inline int przyp_nr(int s, int h_wew)
{
    return (s > 0 ? 9 : 0) + h_wew + 4;
}

void relaks()
{
    Przypadek tab[18];
    for (int16_t h = -4; h <= 4; h++) {
        tab[przyp_nr(-1, h)] = przypadek(-1, h);
        tab[przyp_nr(1, h)] = przypadek(1, h);
    }

    // The sources' states live in locals for the loop: the compiler keeps them in
    // registers, since fill_cell could otherwise touch any global.
    uint64_t st = rand_stan;
    uint64_t g1 = uint64_t(x1), g2 = uint64_t(x2), g3 = uint64_t(x3);
    double e = energ;
    float m = m_akt;
    const int16_t lx = dl_x, ly = dl_y, bok = dl, f = ferr;
    const int16_t kol_plus = s1, kol_minus = s_1;
    const int period = w_brz == 0;
    const int32_t n = int32_t(lx) * ly;

    for (int32_t i = 0; i < n; i++) {
        int16_t x = index_z(pcg_wyj(st), lx);
        int16_t y = index_z(pcg_wyj(pcg_krok(st)), ly);
        st = pcg_krok2(st);
        int8_t s = is[x][y];
        const Przypadek& p = tab[przyp_nr(s, f * neighbour_sum(x, y))];
        uint32_t gx = gen_x(g1, g2, g3);
        uint64_t k = p.los ? gx : g1;
        g3 = p.los ? g2 : g3;
        g2 = p.los ? g1 : g2;
        g1 = k;
        if (gx >= p.prog)
            continue;
        is[x][y] = int8_t(-s);
        if (period)
            copy_cell_to_border(x, y);
        e = double((long double)e + p.d_energ);
        m = float((long double)m + p.d_m);
        fill_cell(int16_t(5 + (x - 1) * bok), int16_t(5 + (y - 1) * bok), bok,
                  s < 0 ? kol_plus : kol_minus);
    }

    rand_stan = st;
    x1 = double(g1);
    x2 = double(g2);
    x3 = double(g3);
    energ = e;
    m_akt = m;

    if (m_licz > 0)
        wykres_krok();
}
