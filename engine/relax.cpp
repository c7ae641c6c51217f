// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
#include "engine/relax.h"

#include <cstring>

#include "app/state.h"
#include "engine/draws.h"
#include "engine/flips.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "screen/charts.h"

// What an attempt does depends only on its spin s and neighbour sum (18 cases,
// fixed for a run), so all its arithmetic is done once per case here.
struct Przypadek {
    uint32_t los;  // 1 when den >= 0: gen() is drawn
    uint32_t prog; // the flip is made exactly when gen's x < prog (always if !los)
    Przyrost przyrost;
};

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
    p.przyrost.d_energ = 2.0L * (d + (long double)(-s) * h_zew) / n;
    p.przyrost.d_m = (long double)(2 * (-s)) / n;
    p.przyrost.kolor = s < 0 ? s1 : s_1;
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
    Przyrost przyrost[PRZYPADKI] = {};
    for (int i = 0; i < PRZYPADKI; i++) {
        proba[i] = {tab.p[i].prog, tab.p[i].los};
        przyrost[i] = tab.p[i].przyrost;
    }
    zmiany_przyrosty(przyrost);
}

// The flips of one block of attempts, in order: the cell and its case.
enum { BLOK = 2048 };
static int32_t zm_poz[BLOK];
static int32_t zm_nr[BLOK];

// gen's values come in one fixed sequence, whichever attempts draw them: a block makes
// them ahead, one per attempt (never fewer than it draws), and each draw takes the next.
// The first three are the state at the block's start, x3 first.
static uint32_t gen_ciag[BLOK + 4];

static int32_t miejsca[BLOK];

// Attempts of one block on the lattice, no branch on the outcome; the flips made are
// listed in zm_poz and zm_nr. Returns their number.
template <int okres>
static int32_t proby(int32_t ile)
{
    const int32_t lx = dl_x, ly = dl_y;
    int32_t k = 0, g = 0;
    for (int32_t i = 0; i < ile; i++) {
        const int32_t miejsce = miejsca[i];
        const int32_t poz = miejsce & ~KRAWEDZ;
        int8_t* c = &is[0][0] + poz;
        int s = *c;
        int nr = przyp_nr(s, c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1]);
        const Proba p = proba[nr];
        uint32_t gx = gen_ciag[3 + g]; // the next draw; used only when this attempt draws
        g += p.los;
        int tak = gx < p.prog;
        // Written whether or not the flip is made: a rejected attempt stores s again.
        int8_t v = int8_t(tak ? -s : s);
        *c = v;
        // The border copies of an edge cell: rarely taken, so well predicted.
        if (okres && miejsce < 0) {
            const int32_t x = poz / LAT_DIM, y = poz % LAT_DIM;
            if (x == 1 || x == lx)
                c[LAT_DIM * lx * ((x == 1) - (x == lx))] = v;
            if (y == 1 || y == ly)
                c[ly * ((y == 1) - (y == ly))] = v;
        }
        zm_poz[k] = poz;
        zm_nr[k] = nr;
        k += tak; // a rejected attempt's entry is overwritten by the next one
    }
    // The state after the last draw, where the next block starts.
    gen_ciag[0] = gen_ciag[g], gen_ciag[1] = gen_ciag[g + 1], gen_ciag[2] = gen_ciag[g + 2];
    return k;
}

void relaks()
{
    tablica_aktual();
    uint64_t st = rand_stan;
    double e = energ;
    float m = m_akt;
    gen_ciag[0] = uint32_t(x3), gen_ciag[1] = uint32_t(x2), gen_ciag[2] = uint32_t(x1);
    const int32_t n = int32_t(dl_x) * dl_y;
    for (int32_t i0 = 0; i0 < n; i0 += BLOK) {
        int32_t ile = n - i0 < BLOK ? n - i0 : BLOK;
        losuj(st, ile, dl_x, dl_y, miejsca, gen_ciag);
        int32_t k = w_brz == 0 ? proby<1>(ile) : proby<0>(ile);
        // energ, m_akt and the screen are not read within a step, so a block's flips
        // are applied after it, in their order: the same values and the same pixels.
        zmiany_aktual(zm_poz, zm_nr, k, e, m);
    }
    rand_stan = st;
    x1 = gen_ciag[2];
    x2 = gen_ciag[1];
    x3 = gen_ciag[0];
    energ = e;
    m_akt = m;

    if (m_licz > 0)
        wykres_krok();
}
