// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
#include "engine/relax.h"

#include <cstring>

#include "app/state.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "screen/charts.h"
#include "screen/graphics.h"

// What an attempt does depends only on its spin s and neighbour sum (18 cases,
// fixed for a run), so all its arithmetic is done once per case here.
struct Przypadek {
    uint32_t los;          // 1 when den >= 0: gen() is drawn
    uint32_t prog;         // the flip is made exactly when gen's x < prog (always if !los)
    long double d_energ;   // energ increment of the flip
    long double d_m;       // m_akt increment of the flip
    int16_t kolor;         // and its colour
};

enum { PRZYPADKI = 27 };

// The cases of the parameters they were built from; rebuilt when one changes (once a run).
struct Tablica {
    double ex[9], ex_h;
    float h_zew;
    int16_t dl_x, dl_y, ferr, s1, s_1;
    Przypadek p[PRZYPADKI];
};
static Tablica tab;

// What the loop over the attempts reads of a case, packed small.
struct Proba {
    uint32_t prog; // as in Przypadek
    uint32_t los;
};
static Proba proba[PRZYPADKI];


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
    // gen's x never reaches UINT32_MAX, so a case without a draw always flips.
    p.prog = p.los ? prog_x((long double)ex[s * h_wew + 4] * ex_h_z) : UINT32_MAX;
    p.d_energ = 2.0L * (d + (long double)(-s) * h_zew) / n;
    p.d_m = (long double)(2 * (-s)) / n;
    p.kolor = s < 0 ? s1 : s_1;
    return p;
}

// Index of the case by spin s and neighbour sum S (not h_wew = ferr S, so that the
// loop needs no ferr): spin -1 in 0..8, spin +1 in 18..26, by S + 4.
static inline int przyp_nr(int s, int suma)
{
    return 9 * s + suma + 13;
}

static void tablica_aktual()
{
    if (std::memcmp(tab.ex, ex, sizeof ex) == 0 && tab.ex_h == ex_h && tab.h_zew == h_zew &&
        tab.dl_x == dl_x && tab.dl_y == dl_y && tab.ferr == ferr && tab.s1 == s1 &&
        tab.s_1 == s_1)
        return;
    std::memcpy(tab.ex, ex, sizeof ex);
    tab.ex_h = ex_h;
    tab.h_zew = h_zew;
    tab.dl_x = dl_x;
    tab.dl_y = dl_y;
    tab.ferr = ferr;
    tab.s1 = s1;
    tab.s_1 = s_1;
    for (int16_t suma = -4; suma <= 4; suma++) {
        tab.p[przyp_nr(-1, suma)] = przypadek(-1, int16_t(ferr * suma));
        tab.p[przyp_nr(1, suma)] = przypadek(1, int16_t(ferr * suma));
    }
    for (int i = 0; i < PRZYPADKI; i++)
        proba[i] = {tab.p[i].prog, tab.p[i].los};
}

// The flips of one block of attempts, in order: the cell and its case.
enum { BLOK = 2048 };
struct Zmiana {
    int16_t x, y;
    int32_t nr;
};
static Zmiana zmiany[BLOK];

// The sources' states and the running values, in locals for the loops so that they stay
// in registers (fill_cell could otherwise touch any global).
struct Stan {
    uint64_t st, g1, g2, g3;
    double e;
    float m;
};

// Attempts of one block: the lattice and both sources, no branch on the outcome; the
// flips made are listed in zmiany. Returns their number.
template <int okres>
static int32_t proby(Stan& z, int32_t ile)
{
    const int32_t lx = dl_x, ly = dl_y;
    uint64_t st = z.st, g1 = z.g1, g23 = z.g2 | z.g3 << 32;
    int32_t k = 0;
    for (int32_t i = 0; i < ile; i++) {
        int32_t x = index_z(pcg_wyj(st), int16_t(lx));
        int32_t y = index_z(pcg_wyj(pcg_krok(st)), int16_t(ly));
        st = pcg_krok2(st);
        int8_t* c = &is[0][0] + x * LAT_DIM + y;
        int s = *c;
        int nr = przyp_nr(s, c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1]);
        const Proba p = proba[nr];
        // gen is stepped on every attempt and the step kept only when it was drawn; x2
        // and x3 (both below 2^32) travel as one word, so that all of it stays in registers.
        uint32_t gx = gen_x(g1, g23 & 0xFFFFFFFFu, g23 >> 32);
        uint64_t los = 0 - uint64_t(p.los);
        g23 ^= (g23 ^ (g1 | g23 << 32)) & los;
        g1 ^= (g1 ^ gx) & los;
        int tak = gx < p.prog;
        // Written whether or not the flip is made: a rejected attempt stores s again.
        int8_t v = int8_t(tak ? -s : s);
        *c = v;
        if (okres) {
            // The border copies of an edge cell; elsewhere the cell itself again.
            c[LAT_DIM * lx * ((x == 1) - (x == lx))] = v;
            c[ly * ((y == 1) - (y == ly))] = v;
        }
        zmiany[k] = {int16_t(x), int16_t(y), nr};
        k += tak; // a rejected attempt's entry is overwritten by the next one
    }
    z.st = st, z.g1 = g1, z.g2 = g23 & 0xFFFFFFFFu, z.g3 = g23 >> 32;
    return k;
}

// energ, m_akt and the screen are not read within a step, so their updates are made
// after each block, in the order of the flips: the same values and the same pixels.
static void zmiany_aktual(Stan& z, int32_t k)
{
    const int16_t bok = dl;
    double e = z.e;
    float m = z.m;
    for (int32_t j = 0; j < k; j++) {
        const Zmiana& q = zmiany[j];
        const Przypadek& p = tab.p[q.nr];
        e = double((long double)e + p.d_energ);
        m = float((long double)m + p.d_m);
        fill_cell(int16_t(5 + (q.x - 1) * bok), int16_t(5 + (q.y - 1) * bok), bok, p.kolor);
    }
    z.e = e;
    z.m = m;
}

void relaks()
{
    tablica_aktual();
    Stan z = {rand_stan, uint64_t(x1), uint64_t(x2), uint64_t(x3), energ, m_akt};
    const int32_t n = int32_t(dl_x) * dl_y;
    for (int32_t i0 = 0; i0 < n; i0 += BLOK) {
        int32_t ile = n - i0 < BLOK ? n - i0 : BLOK;
        int32_t k = w_brz == 0 ? proby<1>(z, ile) : proby<0>(z, ile);
        zmiany_aktual(z, k);
    }
    rand_stan = z.st;
    x1 = double(z.g1);
    x2 = double(z.g2);
    x3 = double(z.g3);
    energ = z.e;
    m_akt = z.m;

    if (m_licz > 0)
        wykres_krok();
}
