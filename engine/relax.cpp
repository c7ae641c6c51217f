// One Metropolis relaxation step: dl_x * dl_y attempted flips, each redrawn when made.
#include "engine/relax.h"

#include <cstring>

#include "app/state.h"
#include "engine/draws.h"
#include "engine/flips.h"
#include "engine/lattice.h"
#include "engine/random.h"
#include "screen/charts.h"

#ifdef LOSUJ_AVX2
#include <immintrin.h>
#endif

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
// prog alone, for looking up eight at once: by the case's index, and by spin (-1, +1)
// and (sum + 4) / 2.
static uint32_t prog_nr[PRZYPADKI];
static uint32_t prog_s[2][8];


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
    p.przyrost.d_suma = -2 * s;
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
        prog_nr[i] = tab.p[i].prog;
        // The indices no case has (9..17) take case 0's increments: never used, they
        // then add no class of increments of their own.
        przyrost[i] = tab.p[i < 9 || i >= 18 ? i : 0].przyrost;
    }
    for (int j = 0; j < 5; j++) {
        prog_s[0][j] = proba[przyp_nr(-1, 2 * j - 4)].prog;
        prog_s[1][j] = proba[przyp_nr(1, 2 * j - 4)].prog;
    }
    zmiany_przyrosty(przyrost);
}

// The flips of one block of attempts, in order: the cell and its case.
enum { BLOK = 2048 };
static int32_t zm_poz[BLOK];
static int32_t zm_nr[BLOK];

// gen's values come in one fixed sequence, whichever attempts draw them, and each draw
// takes the next; the first three are the state at the block's start, x3 first. One at a
// time, a block makes them ahead, one per attempt (never fewer than it draws). Eight at a
// time, about as many as are drawn (at T = 3 about one attempt in four draws none): as
// many as the last block drew for its size and a few more, then more whenever eight
// attempts might run past them (a call, which the loop should seldom make).
enum { DOROB = 64 };
static int32_t udzial_los = 1024; // the last block's draws per 1024 attempts
static uint32_t gen_ciag[3 + BLOK + DOROB + 2 * GEN_RUNDA];

static int32_t miejsca[BLOK];

// After an edge cell at poz changed under the periodic condition: its border copies.
static void brzeg_kopiuj(int32_t poz)
{
    copy_cell_to_border(int16_t(poz / LAT_DIM), int16_t(poz % LAT_DIM));
}

// One attempt on the lattice, at cell poz (on the edge when brzeg), no branch on its
// outcome: g counts the draws of gen so far, k the flips listed in zm_poz and zm_nr. With Z
// (a step that draws at its end) a flipped cell is marked, and cells are read marked or not.
template <int okres, bool Z>
static inline void proba_jedna(int32_t poz, int brzeg, int32_t& g, int32_t& k)
{
    int8_t* c = &is[0][0] + poz;
    const int b = *c;
    const int s = Z ? spin_of(b) : b;
    const int suma = c[-LAT_DIM] + c[LAT_DIM] + c[-1] + c[1];
    int nr = przyp_nr(s, Z ? spin_sum_of(suma) : suma);
    const Proba p = proba[nr];
    uint32_t gx = gen_ciag[3 + g]; // the next draw; used only when this attempt draws
    g += p.los;
    int tak = gx < p.prog;
    // Written whether or not the flip is made: a rejected attempt stores the cell again.
    *c = int8_t(tak ? (Z ? -MARK * s : -s) : b);
    // The border copies of an edge cell: rarely taken, so well predicted.
    if (okres && brzeg)
        brzeg_kopiuj(poz);
    zm_poz[k] = poz;
    zm_nr[k] = nr;
    k += tak; // a rejected attempt's entry is overwritten by the next one
}

// Attempts of one block, one after the other. Returns the number of flips.
template <int okres, bool Z>
static int32_t proby(int32_t ile)
{
    int32_t k = 0, g = 0;
    for (int32_t i = 0; i < ile; i++)
        proba_jedna<okres, Z>(miejsca[i] & ~KRAWEDZ, miejsca[i] < 0, g, k);
    // The state after the last draw, where the next block starts.
    gen_ciag[0] = gen_ciag[g], gen_ciag[1] = gen_ciag[g + 1], gen_ciag[2] = gen_ciag[g + 2];
    return k;
}

// ---- eight attempts at a time ----
#ifdef LOSUJ_AVX2
//
// Eight consecutive attempts may be made together when no two are on the same or on
// neighbouring cells: each then reads what it would have read in turn. An edge cell's
// border copies are read only by another edge cell, so at most one may be on the edge.
// gen's draws keep their order: the attempts that draw take the next values in turn.

// For each byte: the number of its set bits below each bit, and the positions of its
// set bits in order (the rest after them), one per byte of the word.
struct Bajty {
    uint64_t przed[256];
    uint64_t zbierz[256];
};

static constexpr Bajty bajty_licz()
{
    Bajty b = {};
    for (int m = 0; m < 256; m++) {
        int n = 0, w = 0;
        for (int l = 0; l < 8; l++) {
            b.przed[m] |= uint64_t(n) << (8 * l);
            if (m >> l & 1)
                b.zbierz[m] |= uint64_t(l) << (8 * w++), n++;
        }
    }
    return b;
}
static constexpr Bajty bajty = bajty_licz();

__attribute__((target("avx2"))) static inline __m256i bajt_na_int(uint64_t w)
{
    return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(w)));
}

// A lane's byte at bit position 8 * b, sign extended.
template <int b>
__attribute__((target("avx2"))) static inline __m256i bajt(__m256i w)
{
    return _mm256_srai_epi32(_mm256_slli_epi32(w, 24 - 8 * b), 24);
}

// Of each group of eight sites, made before the attempts: the lanes on the edge (bits 0..7),
// and whether the group must be made one by one.
static uint8_t kraw_grupy[BLOK / 8];
static uint8_t osobno[BLOK / 8];

// Words (16-bit) whose cell is the same as or next to that of the word r places on in
// their half of the register, cyclically: a difference of 0, 1 or LAT_DIM.
template <int r>
__attribute__((target("avx2"))) static inline __m256i blisko(__m256i ab)
{
    const __m256i dwa = _mm256_set1_epi16(2), wiersz = _mm256_set1_epi16(LAT_DIM);
    const __m256i d = _mm256_abs_epi16(_mm256_sub_epi16(ab, _mm256_alignr_epi8(ab, ab, 2 * r)));
    return _mm256_or_si256(_mm256_cmpgt_epi16(dwa, d), _mm256_cmpeq_epi16(d, wiersz));
}

// Pairs on the same or neighbouring cells differ by 0, 1 or LAT_DIM in poz, and then also
// in poz's low 16 bits: two groups are checked at once in 16-bit words, each group in one
// half of the register, all pairs by rotating its eight one to four places. A pair that
// only agrees in the low bits sends its group the slow way for nothing; that is rare.
// Also strips the edge bit from the sites. The sites up to the next 16 are read and written.
template <int okres>
__attribute__((target("avx2"))) static void grupy_licz(int32_t ile)
{
    const __m256i bez_krawedzi = _mm256_set1_epi32(~KRAWEDZ);
    // Within each 128-bit half, the 16-bit words of the even lanes before the odd ones'.
    const __m256i rozplec = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14,
                                             15, 0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11,
                                             14, 15);
    for (int32_t i = 0; i < ile; i += 16) {
        __m256i a = _mm256_loadu_si256((const __m256i*)(miejsca + i));
        __m256i b = _mm256_loadu_si256((const __m256i*)(miejsca + i + 8));
        const int ka = _mm256_movemask_ps(_mm256_castsi256_ps(a));
        const int kb = _mm256_movemask_ps(_mm256_castsi256_ps(b));
        a = _mm256_and_si256(a, bez_krawedzi);
        b = _mm256_and_si256(b, bez_krawedzi);
        _mm256_storeu_si256((__m256i*)(miejsca + i), a);
        _mm256_storeu_si256((__m256i*)(miejsca + i + 8), b);
        // Lane k holds a_k | b_k << 16; then a's eight low halves, then b's.
        __m256i ab = _mm256_blend_epi16(a, _mm256_slli_epi32(b, 16), 0xAA);
        ab = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(ab, rozplec), 0xD8);
        const __m256i kol = _mm256_or_si256(_mm256_or_si256(blisko<1>(ab), blisko<2>(ab)),
                                            _mm256_or_si256(blisko<3>(ab), blisko<4>(ab)));
        const unsigned zle = unsigned(_mm256_movemask_epi8(kol));
        // An edge cell's border copies are read only by another edge cell: one a group.
        kraw_grupy[i / 8] = uint8_t(ka);
        kraw_grupy[i / 8 + 1] = uint8_t(kb);
        osobno[i / 8] = (zle & 0xFFFF) != 0 || (okres && (ka & (ka - 1)));
        osobno[i / 8 + 1] = (zle >> 16) != 0 || (okres && (kb & (kb - 1)));
    }
}

// Byte 1 of each lane, the eight in one word.
__attribute__((target("avx2"))) static inline uint64_t bajty_pakuj(__m256i w)
{
    const __m256i wybor = _mm256_setr_epi8(1, 5, 9, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, 1, 5, 9, 13, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1);
    const __m256i b = _mm256_shuffle_epi8(w, wybor);
    return uint64_t(_mm_cvtsi128_si64(
        _mm_unpacklo_epi32(_mm256_castsi256_si128(b), _mm256_extracti128_si256(b, 1))));
}

// The block's first values of gen; returns how many there are.
static int32_t gen_na_blok(int32_t ile)
{
    return gen_dalej(gen_ciag, 0, int32_t(int64_t(ile) * udzial_los / 1024) + DOROB);
}

// DOROB more after the zrobione there are; returns how many there are then.
static int32_t gen_dorob(int32_t zrobione)
{
    return zrobione + gen_dalej(gen_ciag, zrobione, DOROB);
}

template <int okres, bool Z>
__attribute__((target("avx2,popcnt"))) static int32_t proby8(int32_t ile)
{
    // The lattice as one row, border included: poz indexes it whole.
    int8_t* const komorki = &is[0][0];
    const __m256i znak = _mm256_set1_epi32(KRAWEDZ);
    const __m256i osiemnascie = _mm256_set1_epi32(18);
    const __m256i jedynki = _mm256_set1_epi32(-1);
    const __m256i fe = _mm256_set1_epi32(0xFE00), cztery = _mm256_set1_epi32(4);
    const __m256i szescdziesiat_trzy = _mm256_set1_epi32(63);
    const __m256i bf = _mm256_set1_epi32(0xBF00);
    const __m256i prog_minus = _mm256_loadu_si256((const __m256i*)prog_s[0]);
    const __m256i prog_plus = _mm256_loadu_si256((const __m256i*)prog_s[1]);
    grupy_licz<okres>(ile);
    int32_t k = 0, g = 0, i = 0;
    int32_t zrobione = gen_na_blok(ile);
    for (; i + 8 <= ile; i += 8) {
        if (g + 8 > zrobione)
            zrobione = gen_dorob(zrobione);
        const int kraw = okres ? kraw_grupy[i / 8] : 0;
        if (osobno[i / 8]) {
            for (int l = 0; l < 8; l++)
                proba_jedna<okres, Z>(miejsca[i + l], kraw >> l & 1, g, k);
            continue;
        }
        const __m256i p = _mm256_loadu_si256((const __m256i*)(miejsca + i));
        // Each attempt's cell with its left and right neighbours (bytes c[-1] c[0] c[1] of
        // a word), the one above as byte 1 of another and the one below as byte 2 of a
        // third. Plain loads, not gathers: the processor may then start them before the
        // stores of the eight before.
        int32_t wv[8], gora[8], dol[8];
        for (int l = 0; l < 8; l++) {
            const int8_t* c = komorki + miejsca[i + l];
            std::memcpy(&wv[l], c - 1, 4);
            std::memcpy(&gora[l], c - LAT_DIM - 1, 4);
            std::memcpy(&dol[l], c + LAT_DIM - 2, 4); // not past the lattice's last cell
        }
        const __m256i w =
            _mm256_setr_epi32(wv[0], wv[1], wv[2], wv[3], wv[4], wv[5], wv[6], wv[7]);
        const __m256i g1 = _mm256_setr_epi32(gora[0], gora[1], gora[2], gora[3], gora[4],
                                             gora[5], gora[6], gora[7]);
        const __m256i d1 =
            _mm256_setr_epi32(dol[0], dol[1], dol[2], dol[3], dol[4], dol[5], dol[6], dol[7]);
        // ujemny is -1 where the spin is -1 (byte 1's top bit), else 0; suma4 the sum of
        // the four neighbours' spins plus 4, as spin_sum_of reads it where cells may be
        // marked. The case 9 s + sum + 13 is then suma4, plus 18 for spin +1.
        // The four are added as bytes, onto byte 1 (a shift moves every byte of a lane):
        // modulo 256, which keeps the sum modulo 64 that marked cells need, and the exact
        // sum of unmarked ones.
        const __m256i ujemny = _mm256_srai_epi32(_mm256_slli_epi32(w, 16), 31);
        const __m256i bajty4 = _mm256_add_epi8(_mm256_add_epi8(_mm256_slli_epi32(w, 8), g1),
                                               _mm256_srli_epi32(_mm256_add_epi8(w, d1), 8));
        __m256i suma4 = _mm256_add_epi32(bajt<1>(bajty4), cztery);
        if (Z)
            suma4 = _mm256_and_si256(suma4, szescdziesiat_trzy);
        const __m256i nr = _mm256_add_epi32(_mm256_andnot_si256(ujemny, osiemnascie), suma4);
        __m256i prog;
        if (okres) {
            // Under the periodic condition the sum is even: a case is one of five by spin.
            const __m256i j = _mm256_srli_epi32(suma4, 1);
            prog = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(prog_plus, j),
                                      _mm256_permutevar8x32_epi32(prog_minus, j), ujemny);
        } else
            prog = _mm256_i32gather_epi32((const int*)prog_nr, nr, 4);
        // A case without a draw has prog UINT32_MAX, above every value of gen.
        const int los =
            ~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(prog, jedynki))) & 0xFF;
        // The drawing attempts take the next values in turn: each the one after as many as
        // draw before it among the eight.
        const __m256i gx =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256((const __m256i*)(gen_ciag + 3 + g)),
                                        bajt_na_int(bajty.przed[los]));
        // gx < prog unsigned, as signed after flipping both top bits.
        const __m256i takv =
            _mm256_cmpgt_epi32(_mm256_xor_si256(prog, znak), _mm256_xor_si256(gx, znak));
        const int tak = _mm256_movemask_ps(_mm256_castsi256_ps(takv));
        g += __builtin_popcount(unsigned(los));
        // The new cells, one byte each: a flipped one's bits all change but the lowest
        // (1 and -1 swap); with marks a flipped one becomes -65 s (0xBF or 0x41).
        const uint64_t nowe = bajty_pakuj(
            Z ? _mm256_blendv_epi8(w, _mm256_xor_si256(_mm256_and_si256(ujemny, fe), bf), takv)
              : _mm256_xor_si256(w, _mm256_and_si256(takv, fe)));
        // The cells are distinct, so the order of the stores does not matter.
        // The sites read again rather than kept: fewer registers for the eight.
        for (int l = 0; l < 8; l++)
            komorki[miejsca[i + l]] = int8_t(nowe >> (8 * l));
        // The edge lane's border copies, when it flipped. In a marking step most attempts
        // flip, and a test of the edge alone, known from the start, costs less when
        // mispredicted than one that waits for the flip; the copies are then made either way.
        if (okres && (Z ? kraw : kraw & tak)) {
            const int l = __builtin_ctz(unsigned(kraw));
            brzeg_kopiuj(miejsca[i + l]);
        }
        // The flips listed in order: the flipped lanes moved to the front.
        const __m256i zb = bajt_na_int(bajty.zbierz[tak]);
        _mm256_storeu_si256((__m256i*)(zm_poz + k), _mm256_permutevar8x32_epi32(p, zb));
        _mm256_storeu_si256((__m256i*)(zm_nr + k), _mm256_permutevar8x32_epi32(nr, zb));
        k += __builtin_popcount(unsigned(tak));
    }
    if (g + 8 > zrobione)
        zrobione = gen_dorob(zrobione);
    for (; i < ile; i++)
        proba_jedna<okres, Z>(miejsca[i], kraw_grupy[i / 8] >> (i % 8) & 1, g, k);
    gen_ciag[0] = gen_ciag[g], gen_ciag[1] = gen_ciag[g + 1], gen_ciag[2] = gen_ciag[g + 2];
    udzial_los = int32_t(int64_t(g) * 1024 / ile);
    return k;
}

// Called during static initialisation, before which the processor's features are not
// known unless asked for.
static bool wektor_mozna()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool proby_wektorem = wektor_mozna();

#else

bool proby_wektorem = false;

template <int okres, bool Z>
static int32_t proby8(int32_t ile)
{
    return proby<okres, Z>(ile);
}

#endif

// A block's draws and attempts, eight at a time where the processor can.
template <int okres, bool Z>
static int32_t proby_bloku(uint64_t& st, int32_t ile)
{
    if (proby_wektorem) {
        losuj_miejsca(st, ile, dl_x, dl_y, miejsca);
        return proby8<okres, Z>(ile);
    }
    losuj(st, ile, dl_x, dl_y, miejsca, gen_ciag);
    return proby<okres, Z>(ile);
}

// Whether a step's flips are marked and drawn at its end, whole blocks of the grid at a
// time, instead of one by one: when the step before flipped a quarter of its cells or
// more, as then one pass over the grid costs less. Only with the lattice wholly on the
// 640 x 480 screen, so that no cell is clipped, which is counted per drawing.
static bool znaczyc;

static bool siatka_na_ekranie()
{
    return 5 + dl_x * dl <= 640 && 5 + dl_y * dl <= 480;
}

void relaks()
{
    tablica_aktual();
    uint64_t st = rand_stan;
    double e = energ;
    int32_t suma = sum_of_m();
    gen_ciag[0] = uint32_t(x3), gen_ciag[1] = uint32_t(x2), gen_ciag[2] = uint32_t(x1);
    const int32_t n = int32_t(dl_x) * dl_y;
    const bool znacz = znaczyc && siatka_na_ekranie();
    int32_t flipy = 0;
    for (int32_t i0 = 0; i0 < n; i0 += BLOK) {
        int32_t ile = n - i0 < BLOK ? n - i0 : BLOK;
        int32_t k = w_brz == 0
                        ? (znacz ? proby_bloku<1, true>(st, ile) : proby_bloku<1, false>(st, ile))
                        : (znacz ? proby_bloku<0, true>(st, ile) : proby_bloku<0, false>(st, ile));
        // energ, m_akt and the screen are not read within a step, so a block's flips
        // are applied after it, in their order: the same values and the same pixels.
        zmiany_aktual(zm_poz, zm_nr, k, e, suma, !znacz);
        flipy += k;
    }
    if (znacz && flipy > 0) {
        zmiany_rysuj();
        clear_marks();
    }
    znaczyc = 4 * int64_t(flipy) >= n;
    rand_stan = st;
    x1 = gen_ciag[2];
    x2 = gen_ciag[1];
    x3 = gen_ciag[0];
    energ = e;
    m_akt = m_of_sum(suma);

    if (m_licz > 0)
        wykres_krok();
}
