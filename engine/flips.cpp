// A block's flips applied to energ, the spin sum and the screen.
//
// It must equal flip_literal (engine/literal.cpp) applied to each flip in turn: energ
// bit for bit, the sum, and every pixel with the fill colour the last flip leaves.
// tests/flips_test.cpp compares the two on random flips of every case, over binade edges
// and rounding ties; tests/relax_test.cpp compares whole steps.
#include "engine/flips.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "app/state.h"
#include "engine/draws.h"
#include "engine/literal.h"
#include "platform/assert.h"
#include "platform/graphics.h"
#include "screen/geometry.h" // a flip redraws its cell

// The fast path is proved for rounding to 64 bits, then to the target; the literal
// expression stays the reference and the slow path.
static_assert(LDBL_MANT_DIG == 64, "long double is the x87 80-bit format");

static long double przyr_e[PRZYPADKI];
// What each case's flip adds to the sum of the spins.
static int32_t przyr_s[PRZYPADKI];
// The colour each case draws.
static uint8_t kolory_k[PRZYPADKI];

// The literal step of one flip.
static inline double krok(double e, long double d)
{
    return energ_po(e, d);
}

// Within one binade of one sign, rounding x + d to 64 bits and then to the target is
// the same on every grid point x: the bit pattern of x moves by an integer of the case
// alone, unless the second rounding is a tie (then x's parity decides). So a flip is one
// integer add on the pattern, checked to land inside the binade and off its lowest value
// (where the exact sum may have come from the binade below); otherwise it is redone
// literally. An entry serves the values of one sign and exponent field.

// Flips per stretch whose distance from the binade's edges is checked once.
enum { KAWALEK = 16 };
template <typename F>
struct Binada {
    using U = std::conditional_t<sizeof(F) == 8, uint64_t, uint32_t>;
    enum : int { MANT = std::numeric_limits<F>::digits - 1, WYK = sizeof(F) * 8 - 1 - MANT };
    // A delta that fails the check from anywhere in the binade: the case is done literally.
    static constexpr U WOLNY = U(1) << (sizeof(F) * 8 - 2);
    // The key of an entry not built: no sign and exponent field is this wide.
    static constexpr U BRAK = ~U(0);

    U klucz;           // sign and exponent field of the values served, or BRAK
    U dol, zakres;     // a fast result p has p - dol <= zakres (unsigned)
    // From p with p - dol_k <= zakres_k, the next KAWALEK flips, of any cases, are all
    // fast: no case is slow and none gets near an edge.
    U dol_k, zakres_k;
    U d[PRZYPADKI];    // the pattern's change per case, or WOLNY
};

// Direct mapped by the exponent's low bits and the sign: a run's e wanders over a few
// neighbouring binades, and crossing back must not rebuild. Emptied by every new set of
// increments.
enum { SLOTY = 128 };
static Binada<double> binady_e[SLOTY];

template <typename F, typename U>
static inline U bity(F x)
{
    U p;
    std::memcpy(&p, &x, sizeof p);
    return p;
}

template <typename F, typename U>
static inline F wartosc(U p)
{
    F x;
    std::memcpy(&x, &p, sizeof x);
    return x;
}

// The deltas of the binade of key klucz, each measured with the literal step on values
// of both parities well inside it (a tie shows as disagreement). A case is slow when
// |d| is not below a quarter of the binade's lowest value, so the samples' sums stay
// inside; zero, subnormal and non-finite binades are slow throughout.
template <typename F>
static void buduj(Binada<F>& b, typename Binada<F>::U klucz, const long double* d)
{
    using B = Binada<F>;
    using U = typename B::U;
    const U podst = klucz << B::MANT;
    const int wyk = int(klucz & ((U(1) << B::WYK) - 1));
    const int wyk_max = (1 << B::WYK) - 1;
    const int bias = wyk_max / 2;
    b.klucz = klucz;
    b.dol = podst + 1;
    b.zakres = (U(1) << B::MANT) - 2;
    const U probki[4] = {podst + (U(1) << (B::MANT - 2)), podst + (U(1) << (B::MANT - 2)) + 1,
                         podst + (U(3) << (B::MANT - 2)), podst + (U(3) << (B::MANT - 2)) + 1};
    U dmax = 0;
    const long double granica = std::ldexp(1.0L, wyk - bias - 2);
    for (int i = 0; i < PRZYPADKI; i++) {
        U delta = B::WOLNY;
        if (wyk != 0 && wyk != wyk_max && std::fabs(d[i]) < granica) {
            U r[4];
            for (int s = 0; s < 4; s++)
                r[s] = U(bity<F, U>(krok(wartosc<F, U>(probki[s]), d[i])) - probki[s]);
            if (r[0] == r[1] && r[0] == r[2] && r[0] == r[3])
                delta = r[0];
        }
        b.d[i] = delta;
        const U mod = delta >> (sizeof(U) * 8 - 1) ? U(0) - delta : delta;
        dmax = mod > dmax ? mod : dmax;
    }
    // A fast delta is at most 2^(MANT-2) + 1, so the product does not wrap.
    const U margines = KAWALEK * dmax;
    const bool pewny = dmax < B::WOLNY && 2 * margines < b.zakres;
    // Without such p, the one pattern accepted is the next binade's lowest, never served here.
    b.dol_k = pewny ? b.dol + margines : (klucz + 1) << B::MANT;
    b.zakres_k = pewny ? b.zakres - 2 * margines : 0;
}

// The entry serving pattern p, built if it is not there.
template <typename F>
static inline const Binada<F>* binada(Binada<F>* tab, typename Binada<F>::U p,
                                      const long double* d)
{
    using B = Binada<F>;
    using U = typename B::U;
    const U klucz = p >> B::MANT;
    Binada<F>& b = tab[(klucz & 63) | ((klucz >> (B::WYK - 6)) & 64)];
    if (b.klucz != klucz)
        buduj(b, klucz, d);
    return &b;
}

static void binady_czysc()
{
    for (Binada<double>& b : binady_e)
        b.klucz = Binada<double>::BRAK;
}

void zmiany_przyrosty(const Przyrost* przyrost)
{
    for (int i = 0; i < PRZYPADKI; i++) {
        przyr_e[i] = przyrost[i].d_energ;
        przyr_s[i] = przyrost[i].d_suma;
        kolory_k[i] = uint8_t(przyrost[i].kolor);
    }
    binady_czysc();
}

// The cells of a block, drawn in one call after its values: each one's corner and colour.
static uint32_t rogi[BLOK];
static uint8_t barwy[BLOK];

// The corner of cell poz = x * LAT_DIM + y, left = X + (x - 1) b and top = Y + (y - 1) b
// (the lattice's origin), as left + top * 2^16 written out in poz and x. Both are positive and below 2^16 on the
// lattice (x, y >= 1), so the sum is the two fields side by side. B is the side when it is
// one of the usual ones (its multiplications become shifts and adds), else 0.
template <int B>
static inline uint32_t miejsce(uint32_t poz, uint32_t bok)
{
    const uint32_t b = B > 0 ? uint32_t(B) : bok;
    const uint32_t x = poz / LAT_DIM;
    return poz * (b << 16) + x * (b - (LAT_DIM * b << 16)) + uint32_t(SIATKA_X - b) +
           (uint32_t(SIATKA_Y - b) << 16);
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

// The literal step of flip c from e's pattern z.
static inline uint64_t krok_bity(uint64_t z, int c)
{
    return bity<double, uint64_t>(krok(wartosc<double>(z), przyr_e[c]));
}

// Flip c from pattern p, redone literally when p left the binade of b (or c is slow there).
template <typename F>
static inline void sprawdz(typename Binada<F>::U& p, const Binada<F>*& b, Binada<F>* tab,
                           const long double* d, int c)
{
    if (p - b->dol > b->zakres) {
        p = krok_bity(p - b->d[c], c);
        b = binada(tab, p, d);
    }
}

// A stretch's start p with p - dol_k <= zakres_k in b.
template <typename F>
static inline bool daleko(typename Binada<F>::U p, const Binada<F>* b)
{
    return p - b->dol_k <= b->zakres_k;
}

// Flips n[0..ile-1] on e's pattern pe by its binades, in stretches of KAWALEK, and on the
// spin sum.
static void przez_binady(const int32_t* n, int32_t ile, uint64_t& pe_, const Binada<double>*& be_,
                         int32_t& suma_)
{
    // Kept in registers: through the references each flip would store and load them.
    uint64_t pe = pe_;
    const Binada<double>* be = be_;
    int32_t suma = suma_;
    for (int32_t j = 0; j < ile;) {
        const int32_t kon = ile - j < KAWALEK ? ile : j + KAWALEK;
        if (!daleko(pe, be)) {
            // e near an edge of its binade (never seen in a run): every flip checked.
            for (; j < kon; j++) {
                const int c = n[j];
                pe += be->d[c];
                sprawdz(pe, be, binady_e, przyr_e, c);
                suma += przyr_s[c];
            }
            continue;
        }
        for (; j < kon; j++) {
            const int c = n[j];
            pe += be->d[c];
            suma += przyr_s[c];
        }
    }
    pe_ = pe, be_ = be, suma_ = suma;
}

// The plain arithmetic, flip by flip, for measuring what the binades pay.
static void wprost(const int32_t* n, int32_t ile, double& e, int32_t& suma)
{
    for (int32_t j = 0; j < ile; j++) {
        e = krok(e, przyr_e[n[j]]);
        suma += przyr_s[n[j]];
    }
}

bool energ_wprost;

// The colour of the last flip so far, which fill_cell would have left as the fill colour.
static uint8_t ostatnia;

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
    uint64_t pe = bity<double, uint64_t>(e);
    const Binada<double>* be = binada(binady_e, pe, przyr_e);
    for (int32_t j0 = 0; j0 < k; j0 += BLOK) {
        const int32_t ile = k - j0 < BLOK ? k - j0 : BLOK;
        const int32_t* pz = poz + j0;
        const int32_t* n = nr + j0;
        if (energ_wprost) {
            double ew = wartosc<double>(pe);
            wprost(n, ile, ew, suma);
            pe = bity<double, uint64_t>(ew);
            be = binada(binady_e, pe, przyr_e);
        } else
            przez_binady(n, ile, pe, be, suma);
        if (R) {
            komorki<B>(pz, n, ile, bok);
            fill_cells(rogi, barwy, ile, bok);
        }
        ostatnia = kolory_k[n[ile - 1]];
    }
    e = wartosc<double>(pe);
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
    const CellGrid siatka = {SIATKA_X, SIATKA_Y, dl, dl_x, dl_y, LAT_DIM, LAT_DIM + 1};
    fill_marked_cells(siatka, &is[0][0], s_1, s1);
    setfillstyle(SOLID_FILL, ostatnia);
}
