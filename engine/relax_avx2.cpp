// Eight attempts at a time with AVX2: the same lattice, draws and flips, in the same
// order, as proba_jedna one after the other (engine/attempts.h), which
// tests/relax_test.cpp checks against the literal step, step by step.
#include "engine/attempts.h"

#if ISING_AVX2

#include <immintrin.h>

#include <cstring>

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
        __m256i a = _mm256_loadu_si256((const __m256i*)(blok.miejsca + i));
        __m256i b = _mm256_loadu_si256((const __m256i*)(blok.miejsca + i + 8));
        const int ka = _mm256_movemask_ps(_mm256_castsi256_ps(a));
        const int kb = _mm256_movemask_ps(_mm256_castsi256_ps(b));
        a = _mm256_and_si256(a, bez_krawedzi);
        b = _mm256_and_si256(b, bez_krawedzi);
        _mm256_storeu_si256((__m256i*)(blok.miejsca + i), a);
        _mm256_storeu_si256((__m256i*)(blok.miejsca + i + 8), b);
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
    return gen_dalej(blok.gen_ciag, 0, int32_t(int64_t(ile) * blok.udzial_los / 1024) + DOROB);
}

// DOROB more after the zrobione there are; returns how many there are then.
static int32_t gen_dorob(int32_t zrobione)
{
    return zrobione + gen_dalej(blok.gen_ciag, zrobione, DOROB);
}

// ---- eight attempts, lane l for the attempt at site l of the group ----

#define LANES __attribute__((target("avx2,popcnt"), always_inline)) static inline

// Each lane's cell with its neighbours, in 32-bit words of four cells: w holds c[-1] c[0]
// c[1] as bytes 0 1 2, gora the cell above as byte 1, dol the one below as byte 2 (so that
// no load reaches past the lattice's last cell). Plain loads, not gathers: the processor
// may then start them before the stores of the eight before.
struct Otoczenie8 {
    __m256i w, gora, dol;
};

LANES Otoczenie8 otoczenie8(const int8_t* komorki, const int32_t* miejsca)
{
    int32_t wv[8], gv[8], dv[8];
    for (int l = 0; l < 8; l++) {
        const int8_t* c = komorki + miejsca[l];
        std::memcpy(&wv[l], c - 1, 4);
        std::memcpy(&gv[l], c - LAT_DIM - 1, 4);
        std::memcpy(&dv[l], c + LAT_DIM - 2, 4);
    }
    return {_mm256_setr_epi32(wv[0], wv[1], wv[2], wv[3], wv[4], wv[5], wv[6], wv[7]),
            _mm256_setr_epi32(gv[0], gv[1], gv[2], gv[3], gv[4], gv[5], gv[6], gv[7]),
            _mm256_setr_epi32(dv[0], dv[1], dv[2], dv[3], dv[4], dv[5], dv[6], dv[7])};
}

// Each lane's case: ujemny is -1 where the spin is -1 (byte 1's top bit), else 0; suma4
// the sum of the four neighbours' spins plus 4, as spin_sum_of reads it where cells may
// be marked (Z); nr the case przyp_nr(s, sum), which is suma4, plus 18 for spin +1.
struct Przypadki8 {
    __m256i ujemny, suma4, nr;
};

template <bool Z>
LANES Przypadki8 przypadki8(const Otoczenie8& o)
{
    const __m256i ujemny = _mm256_srai_epi32(_mm256_slli_epi32(o.w, 16), 31);
    // The four are added as bytes, onto byte 1 (a shift moves every byte of a lane):
    // modulo 256, which keeps the sum modulo 64 that marked cells need, and the exact
    // sum of unmarked ones.
    const __m256i bajty4 = _mm256_add_epi8(_mm256_add_epi8(_mm256_slli_epi32(o.w, 8), o.gora),
                                           _mm256_srli_epi32(_mm256_add_epi8(o.w, o.dol), 8));
    __m256i suma4 = _mm256_add_epi32(bajt<1>(bajty4), _mm256_set1_epi32(4));
    if (Z)
        suma4 = _mm256_and_si256(suma4, _mm256_set1_epi32(63));
    const __m256i nr =
        _mm256_add_epi32(_mm256_andnot_si256(ujemny, _mm256_set1_epi32(18)), suma4);
    return {ujemny, suma4, nr};
}

// Each lane's threshold. Under the periodic condition the sum is even, so a case is one
// of five by spin, looked up in a register; otherwise gathered by the case's index.
template <int okres>
LANES __m256i progi8(const Przypadki8& c, __m256i prog_minus, __m256i prog_plus)
{
    if (okres) {
        const __m256i j = _mm256_srli_epi32(c.suma4, 1);
        return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(prog_plus, j),
                                  _mm256_permutevar8x32_epi32(prog_minus, j), c.ujemny);
    }
    return _mm256_i32gather_epi32((const int*)prog_nr, c.nr, 4);
}

// Bit l set where lane l draws gen: a case without a draw has prog UINT32_MAX.
LANES int losujace8(__m256i prog)
{
    const __m256i bez = _mm256_cmpeq_epi32(prog, _mm256_set1_epi32(-1));
    return ~_mm256_movemask_ps(_mm256_castsi256_ps(bez)) & 0xFF;
}

// Each drawing lane's value of gen, the next ones from g in turn: lane l takes the one
// after as many as draw in the lanes before it.
LANES __m256i gen8_dla(int los, int32_t g)
{
    const __m256i nastepne = _mm256_loadu_si256((const __m256i*)(blok.gen_ciag + 3 + g));
    return _mm256_permutevar8x32_epi32(nastepne, bajt_na_int(bajty.przed[los]));
}

// -1 where the lane flips: gx < prog unsigned, as signed after flipping both top bits.
LANES __m256i flipy8(__m256i prog, __m256i gx)
{
    const __m256i znak = _mm256_set1_epi32(KRAWEDZ);
    return _mm256_cmpgt_epi32(_mm256_xor_si256(prog, znak), _mm256_xor_si256(gx, znak));
}

// The lanes' new cells, byte l for lane l: a flipped one's bits all change but the lowest
// (1 and -1 swap); with marks (Z) a flipped one becomes -65 s (0xBF or 0x41).
template <bool Z>
LANES uint64_t nowe8(const Otoczenie8& o, const Przypadki8& c, __m256i takv)
{
    const __m256i fe = _mm256_set1_epi32(0xFE00);
    if (Z) {
        const __m256i znaczone =
            _mm256_xor_si256(_mm256_and_si256(c.ujemny, fe), _mm256_set1_epi32(0xBF00));
        return bajty_pakuj(_mm256_blendv_epi8(o.w, znaczone, takv));
    }
    return bajty_pakuj(_mm256_xor_si256(o.w, _mm256_and_si256(takv, fe)));
}

// The flips listed in order after the k before: the flipped lanes' sites and cases moved
// to the front. Returns how many.
LANES int32_t zapisz_flipy8(__m256i p, __m256i nr, int tak, int32_t k)
{
    const __m256i zb = bajt_na_int(bajty.zbierz[tak]);
    _mm256_storeu_si256((__m256i*)(blok.zm_poz + k), _mm256_permutevar8x32_epi32(p, zb));
    _mm256_storeu_si256((__m256i*)(blok.zm_nr + k), _mm256_permutevar8x32_epi32(nr, zb));
    return __builtin_popcount(unsigned(tak));
}

#undef LANES

template <int okres, bool Z>
__attribute__((target("avx2,popcnt"))) static int32_t proby8_(int32_t ile)
{
    // The lattice as one row, border included: a site indexes it whole.
    int8_t* const komorki = &sim::is[0][0];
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
                proba_jedna<okres, Z>(blok.miejsca[i + l], kraw >> l & 1, g, k);
            continue;
        }
        const __m256i p = _mm256_loadu_si256((const __m256i*)(blok.miejsca + i));
        const Otoczenie8 o = otoczenie8(komorki, blok.miejsca + i);
        const Przypadki8 c = przypadki8<Z>(o);
        const __m256i prog = progi8<okres>(c, prog_minus, prog_plus);
        const int los = losujace8(prog);
        const __m256i takv = flipy8(prog, gen8_dla(los, g));
        const int tak = _mm256_movemask_ps(_mm256_castsi256_ps(takv));
        g += __builtin_popcount(unsigned(los));
        const uint64_t nowe = nowe8<Z>(o, c, takv);
        // The cells are distinct, so the order of the stores does not matter. The sites
        // read again rather than kept: fewer registers for the eight.
        for (int l = 0; l < 8; l++)
            komorki[blok.miejsca[i + l]] = int8_t(nowe >> (8 * l));
        // The edge lane's border copies, when it flipped. In a marking step most attempts
        // flip, and a test of the edge alone, known from the start, costs less when
        // mispredicted than one that waits for the flip; the copies are then made either way.
        if (okres && (Z ? kraw : kraw & tak))
            brzeg_kopiuj(blok.miejsca[i + __builtin_ctz(unsigned(kraw))]);
        k += zapisz_flipy8(p, c.nr, tak, k);
    }
    if (g + 8 > zrobione)
        zrobione = gen_dorob(zrobione);
    for (; i < ile; i++)
        proba_jedna<okres, Z>(blok.miejsca[i], kraw_grupy[i / 8] >> (i % 8) & 1, g, k);
    gen_na_koniec(g);
    blok.udzial_los = int32_t(int64_t(g) * 1024 / ile);
    return k;
}

int32_t proby8(int32_t ile, bool okres, bool znacz)
{
    return okres ? (znacz ? proby8_<1, true>(ile) : proby8_<1, false>(ile))
                 : (znacz ? proby8_<0, true>(ile) : proby8_<0, false>(ile));
}

#endif
