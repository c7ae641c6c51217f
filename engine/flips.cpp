// A block's flips applied to energ, the spin sum and the screen.
//
// It must equal flip_literal (engine/literal.cpp) applied to each flip in turn: energ
// bit for bit, the sum, and every pixel with the fill colour the last flip leaves.
// tests/flips_test.cpp compares the two on random flips of every case, over binade edges
// and rounding ties; tests/relax_test.cpp compares whole steps.
//
// The one layer above the plain arithmetic is energ's binades. Measured by make bench
// (BM_relaks against BM_relaks_energ_wprost, fastest of five, H = 0): the step is 2.2x
// as fast with them at T = 3 on 180 x 180 (250 against 112 M attempts/s), 2.1x on
// 360 x 360, 1.2x to 1.3x at T = 1, and the same at T = 0.6, where few cells flip.
#include "engine/flips.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/state.h"
#include "engine/draws.h"
#include "engine/literal.h"
#include "core/assert.h"
#include "platform/graphics.h"
#include "platform/geometry.h" // a flip redraws its cell

using namespace sim;

// The binades are proved for rounding to 64 bits, then to double, which ext does on every
// processor (engine/x87.h); energ_po stays the reference and the slow path.
static ext przyr_e[PRZYPADKI];
// What each case's flip adds to the sum of the spins.
static int32_t przyr_s[PRZYPADKI];
// The colour each case draws.
static uint8_t kolory_k[PRZYPADKI];

static inline uint64_t bity(double x)
{
    uint64_t p;
    std::memcpy(&p, &x, sizeof p);
    return p;
}

static inline double wartosc(uint64_t p)
{
    double x;
    std::memcpy(&x, &p, sizeof x);
    return x;
}

// ---- energ by its binades ----
//
// Within one binade of one sign, rounding e + d to 64 bits and then to double is the same
// on every grid point e: the bit pattern of e moves by an integer of the case alone,
// unless the second rounding is a tie (then e's parity decides). So a flip is one integer
// add on the pattern, checked to land inside the binade and off its lowest value (where
// the exact sum may have come from the binade below); otherwise it is redone literally.
// An entry serves the values of one sign and exponent field.

enum : int { MANT = 52, WYK = 11 };
// A delta that fails the check from anywhere in the binade: the case is done literally.
constexpr uint64_t WOLNY = uint64_t(1) << 62;
// The key of an entry not built: no sign and exponent field is this wide.
constexpr uint64_t BRAK = ~uint64_t(0);

struct Binada {
    uint64_t klucz;        // sign and exponent field of the values served, or BRAK
    uint64_t dol, zakres;  // a fast result p has p - dol <= zakres (unsigned)
    uint64_t d[PRZYPADKI]; // the pattern's change per case, or WOLNY
};

// Direct mapped by the exponent's low bits and the sign: a run's e wanders over a few
// neighbouring binades, and crossing back must not rebuild. Emptied by every new set of
// increments.
enum { SLOTY = 128 };
static Binada binady[SLOTY];

// The deltas of the binade of key klucz, each measured with the literal step on values
// of both parities well inside it (a tie shows as disagreement). A case is slow when
// |d| is not below a quarter of the binade's lowest value, so the samples' sums stay
// inside; zero, subnormal and non-finite binades are slow throughout.
static void buduj(Binada& b, uint64_t klucz)
{
    const uint64_t podst = klucz << MANT;
    const int wyk = int(klucz & ((uint64_t(1) << WYK) - 1));
    const int wyk_max = (1 << WYK) - 1;
    const int bias = wyk_max / 2;
    b.klucz = klucz;
    b.dol = podst + 1;
    b.zakres = (uint64_t(1) << MANT) - 2;
    const uint64_t cwierc = uint64_t(1) << (MANT - 2);
    const uint64_t probki[4] = {podst + cwierc, podst + cwierc + 1, podst + 3 * cwierc,
                                podst + 3 * cwierc + 1};
    const ext granica = ext(std::ldexp(1.0, wyk - bias - 2)); // exact, a denormal at worst
    for (int i = 0; i < PRZYPADKI; i++) {
        uint64_t delta = WOLNY;
        if (wyk != 0 && wyk != wyk_max && ext_abs(przyr_e[i]) < granica) {
            uint64_t r[4];
            for (int s = 0; s < 4; s++)
                r[s] = bity(energ_po(wartosc(probki[s]), przyr_e[i])) - probki[s];
            if (r[0] == r[1] && r[0] == r[2] && r[0] == r[3])
                delta = r[0];
        }
        b.d[i] = delta;
    }
}

// The entry serving pattern p, built if it is not there.
static inline const Binada* binada(uint64_t p)
{
    const uint64_t klucz = p >> MANT;
    Binada& b = binady[(klucz & 63) | ((klucz >> (WYK - 6)) & 64)];
    if (b.klucz != klucz)
        buduj(b, klucz);
    return &b;
}

static void binady_czysc()
{
    for (Binada& b : binady)
        b.klucz = BRAK;
}

// Flips n[0..ile-1] on e's pattern pe by its binades, each redone literally when it left
// the binade of b (or its case is slow there), and on the spin sum.
static void przez_binady(const int32_t* n, int32_t ile, uint64_t& pe_, int32_t& suma_)
{
    // Kept in registers: through the references each flip would store and load them.
    uint64_t pe = pe_;
    int32_t suma = suma_;
    const Binada* b = binada(pe);
    for (int32_t j = 0; j < ile; j++) {
        const int c = n[j];
        const uint64_t przed = pe;
        pe += b->d[c];
        if (pe - b->dol > b->zakres) {
            pe = bity(energ_po(wartosc(przed), przyr_e[c]));
            b = binada(pe);
        }
        suma += przyr_s[c];
    }
    pe_ = pe, suma_ = suma;
}

// The plain arithmetic, flip by flip, for measuring what the binades pay.
static void wprost(const int32_t* n, int32_t ile, uint64_t& pe, int32_t& suma)
{
    double e = wartosc(pe);
    for (int32_t j = 0; j < ile; j++) {
        e = energ_po(e, przyr_e[n[j]]);
        suma += przyr_s[n[j]];
    }
    pe = bity(e);
}

bool energ_wprost;

// ---- the cells ----

// The cells of a block, drawn in one call after its values: each one's corner and colour.
static uint32_t rogi[BLOK];
static uint8_t barwy[BLOK];

// The corner of cell poz = x * LAT_DIM + y, left = X + (x - 1) b and top = Y + (y - 1) b
// (the lattice's origin), as left + top * 2^16 written out in poz and x. Both are
// positive and below 2^16 on the lattice (x, y >= 1), so the sum is the two fields side
// by side. B is the side when it is one of the usual ones (its multiplications become
// shifts and adds), else 0.
template <int B>
static inline uint32_t miejsce(uint32_t poz, uint32_t bok)
{
    const uint32_t b = B > 0 ? uint32_t(B) : bok;
    const uint32_t x = poz / LAT_DIM;
    return poz * (b << 16) + x * (b - (LAT_DIM * b << 16)) + uint32_t(LATTICE_X - b) +
           (uint32_t(LATTICE_Y - b) << 16);
}

// The corners and colours of a block's flips: no flip depends on another here, so the
// loop is left for the compiler to do several at once.
template <int B>
static void komorki(const int32_t* poz, const int32_t* nr, int32_t ile, uint32_t bok)
{
    ising_assert(ile <= BLOK);
    for (int32_t j = 0; j < ile; j++) {
        rogi[j] = miejsce<B>(uint32_t(poz[j]), bok);
        barwy[j] = kolory_k[nr[j]];
    }
}

// The colour of the last flip so far, which fill_cell would have left as the fill colour.
static uint8_t ostatnia;

// ---- the flips ----

void zmiany_przyrosty(const Przyrost* przyrost)
{
    for (int i = 0; i < PRZYPADKI; i++) {
        przyr_e[i] = przyrost[i].d_energ;
        przyr_s[i] = przyrost[i].d_suma;
        kolory_k[i] = uint8_t(przyrost[i].kolor);
    }
    binady_czysc();
}

void zmiany_reset()
{
    for (int i = 0; i < PRZYPADKI; i++) {
        przyr_e[i] = 0;
        przyr_s[i] = 0;
        kolory_k[i] = 0;
    }
    binady_czysc();
    ostatnia = 0;
    energ_wprost = false;
}

// R: the cells are drawn, else B is of no use.
template <int B, bool R>
static void zmiany(const int32_t* poz, const int32_t* nr, int32_t k, double& e, int32_t& suma)
{
    const int16_t bok = dl;
    uint64_t pe = bity(e);
    for (int32_t j0 = 0; j0 < k; j0 += BLOK) {
        const int32_t ile = k - j0 < BLOK ? k - j0 : BLOK;
        const int32_t* n = nr + j0;
        if (energ_wprost)
            wprost(n, ile, pe, suma);
        else
            przez_binady(n, ile, pe, suma);
        if (R) {
            komorki<B>(poz + j0, n, ile, bok);
            fill_cells(rogi, barwy, ile, bok);
        }
        ostatnia = kolory_k[n[ile - 1]];
    }
    e = wartosc(pe);
}

void zmiany_aktual(const int32_t* poz, const int32_t* nr, int32_t k, double& e,
                   int32_t& suma, bool rysuj)
{
    if (!rysuj) {
        zmiany<0, false>(poz, nr, k, e, suma);
        return;
    }
    switch (dl) {
    case 1: zmiany<1, true>(poz, nr, k, e, suma); break;
    case 2: zmiany<2, true>(poz, nr, k, e, suma); break;
    case 3: zmiany<3, true>(poz, nr, k, e, suma); break;
    case 4: zmiany<4, true>(poz, nr, k, e, suma); break;
    case 6: zmiany<6, true>(poz, nr, k, e, suma); break;
    default: zmiany<0, true>(poz, nr, k, e, suma); break;
    }
}

void zmiany_rysuj()
{
    const CellGrid siatka = {LATTICE_X, LATTICE_Y, dl, dl_x, dl_y, LAT_DIM, LAT_DIM + 1};
    fill_marked_cells(siatka, &is[0][0], s_1, s1);
    setfillstyle(SOLID_FILL, ostatnia);
}
