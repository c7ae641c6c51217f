// The x87's 80-bit extended format, in software where the processor has no such format.
//
// The program evaluates its expressions in the x87's extended precision (a 64-bit
// significand, round to nearest even) and rounds only when it stores: a double result is
// rounded twice, first to 64 bits and then to 53. Where long double is another format
// (binary128 on WebAssembly and ARM64, double elsewhere) the results would differ, so
// there the type `ext` is X87: each operation gives the exact result rounded to 64 bits,
// as the x87 does, and the conversions round on to double or float as it stores them.
//
// Range: the program's values (at most about 1e250 in magnitude, at least about 1e-360)
// lie far inside the 80-bit exponent range, so X87 keeps an unbounded exponent and has no
// infinities, NaNs or 80-bit denormals; it rounds to double and float with their own
// denormals and overflow exactly.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct X87 {
    uint64_t m = 0;   // significand, top bit set; 0 for a zero
    int32_t e = 0;    // the value is m * 2^e
    uint32_t neg = 0; // sign, kept for zeros too

    using u128 = unsigned __int128;

    X87() = default;

    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    X87(T v)
    {
        neg = v < 0;
        uint64_t a = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        if (a != 0)
            *this = normalised(neg, a, 0);
    }

    X87(double d)
    {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        neg = uint32_t(b >> 63);
        int be = int((b >> 52) & 0x7FF);
        uint64_t f = b & ((uint64_t(1) << 52) - 1);
        if (be != 0)
            f |= uint64_t(1) << 52;
        if (f != 0)
            *this = normalised(neg, f, (be != 0 ? be : 1) - 1075);
    }

    X87(float x)
    {
        uint32_t b;
        std::memcpy(&b, &x, sizeof b);
        neg = b >> 31;
        int be = int((b >> 23) & 0xFF);
        uint64_t f = b & ((1u << 23) - 1);
        if (be != 0)
            f |= 1u << 23;
        if (f != 0)
            *this = normalised(neg, f, (be != 0 ? be : 1) - 150);
    }

    explicit operator double() const { return narrowed<double, uint64_t, 53, -1022, 1023>(); }
    explicit operator float() const { return narrowed<float, uint32_t, 24, -126, 127>(); }

    // Truncation toward zero, as a conversion to an integer is.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    explicit operator T() const
    {
        uint64_t a = e >= 0 ? m << e : (e <= -64 ? 0 : m >> -e);
        return T(neg ? int64_t(uint64_t(0) - a) : int64_t(a));
    }

    X87 operator-() const
    {
        X87 r = *this;
        r.neg ^= 1;
        return r;
    }

    friend X87 operator+(const X87& a, const X87& b) { return sum(a, b, b.neg); }
    friend X87 operator-(const X87& a, const X87& b) { return sum(a, b, b.neg ^ 1); }

    friend X87 operator*(const X87& a, const X87& b)
    {
        uint32_t s = a.neg ^ b.neg;
        if (a.m == 0 || b.m == 0)
            return zero(s);
        return rounded(s, u128(a.m) * b.m, a.e + b.e, false);
    }

    // b is never zero in the program.
    friend X87 operator/(const X87& a, const X87& b)
    {
        uint32_t s = a.neg ^ b.neg;
        if (a.m == 0)
            return zero(s);
        // A first quotient of exactly 64 bits, then 64 more from its remainder: the 128
        // bits and the last remainder decide the rounding.
        int sh = a.m >= b.m ? 63 : 64;
        uint64_t r1, r2;
        uint64_t q1 = sh == 64 ? div128(a.m, 0, b.m, &r1) : div128(a.m >> 1, a.m << 63, b.m, &r1);
        uint64_t q2 = div128(r1, 0, b.m, &r2);
        // q1 has its top bit set: q2 and the remainder are what rounding drops.
        const uint64_t half = uint64_t(1) << 63;
        X87 r;
        r.neg = s;
        r.e = a.e - b.e - sh;
        r.m = q1;
        if ((q2 > half || (q2 == half && (r2 != 0 || (q1 & 1)))) && ++r.m == 0) {
            r.m = half;
            r.e++;
        }
        return r;
    }

    friend bool operator==(const X87& a, const X87& b) { return compare(a, b) == 0; }
    friend bool operator!=(const X87& a, const X87& b) { return compare(a, b) != 0; }
    friend bool operator<(const X87& a, const X87& b) { return compare(a, b) < 0; }
    friend bool operator>(const X87& a, const X87& b) { return compare(a, b) > 0; }
    friend bool operator<=(const X87& a, const X87& b) { return compare(a, b) <= 0; }
    friend bool operator>=(const X87& a, const X87& b) { return compare(a, b) >= 0; }

    static X87 zero(uint32_t s)
    {
        X87 r;
        r.neg = s;
        return r;
    }

    // A value m * 2^e from a nonzero significand of at most 64 bits: exact.
    static X87 normalised(uint32_t s, uint64_t a, int32_t ex)
    {
        int z = __builtin_clzll(a);
        X87 r;
        r.m = a << z;
        r.e = ex - z;
        r.neg = s;
        return r;
    }

    // (hi * 2^64 + lo) / v and its remainder, for v with its top bit set and hi < v: long
    // division in 32-bit digits with 64-bit divisions (Knuth's algorithm D, two digits),
    // which every processor has, where a 128-bit division is a slow library call.
    static uint64_t div128(uint64_t hi, uint64_t lo, uint64_t v, uint64_t* rem)
    {
        const uint64_t b = uint64_t(1) << 32;
        const uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFFu;
        const uint64_t l1 = lo >> 32, l0 = lo & 0xFFFFFFFFu;
        uint64_t q1 = hi / v1, rhat = hi - q1 * v1;
        while (q1 >= b || q1 * v0 > b * rhat + l1) {
            q1--;
            rhat += v1;
            if (rhat >= b)
                break;
        }
        const uint64_t mid = hi * b + l1 - q1 * v; // below v: fits in 64 bits
        uint64_t q0 = mid / v1;
        rhat = mid - q0 * v1;
        while (q0 >= b || q0 * v0 > b * rhat + l0) {
            q0--;
            rhat += v1;
            if (rhat >= b)
                break;
        }
        *rem = mid * b + l0 - q0 * v;
        return q1 * b + q0;
    }

    static int bits128(u128 v)
    {
        uint64_t hi = uint64_t(v >> 64);
        return hi != 0 ? 128 - __builtin_clzll(hi) : 64 - __builtin_clzll(uint64_t(v));
    }

    // a * 2^ex, plus something below its last bit when sticky, rounded to 64 bits, ties to
    // even: the x87's rounding of every result.
    static X87 rounded(uint32_t s, u128 a, int32_t ex, bool sticky)
    {
        if (a == 0)
            return zero(s);
        int len = bits128(a);
        if (len <= 64)
            return normalised(s, uint64_t(a), ex); // exact: sticky comes with longer ones
        int sh = len - 64;
        uint64_t keep = uint64_t(a >> sh);
        u128 rest = a & ((u128(1) << sh) - 1);
        u128 half = u128(1) << (sh - 1);
        bool up = rest > half || (rest == half && (sticky || (keep & 1)));
        X87 r;
        r.neg = s;
        r.e = ex + sh;
        if (up && ++keep == 0) { // carried out of 64 bits: the next power of two
            keep = uint64_t(1) << 63;
            r.e++;
        }
        r.m = keep;
        return r;
    }

    // a + b when sb is b's sign, a - b when it is the opposite of b's.
    static X87 sum(X87 a, X87 b, uint32_t sb)
    {
        b.neg = sb;
        if (b.m == 0)
            return a.m == 0 ? zero(a.neg & b.neg) : a;
        if (a.m == 0)
            return b;
        if (a.e < b.e || (a.e == b.e && a.m < b.m)) {
            X87 t = a;
            a = b;
            b = t;
        }
        // 62 spare bits below the larger significand: with a sticky bit for what the
        // alignment shifts out, enough for rounding after any cancellation.
        u128 x = u128(a.m) << 62, y = u128(b.m) << 62;
        int32_t d = a.e - b.e;
        bool sticky = false;
        if (d >= 127) {
            sticky = true;
            y = 0;
        } else if (d > 0) {
            sticky = (y & ((u128(1) << d) - 1)) != 0;
            y >>= d;
        }
        int32_t ex = a.e - 62;
        if (a.neg == b.neg)
            return rounded(a.neg, x + y, ex, sticky);
        // x - (y + a fraction) = (x - y - 1) + (1 - the fraction).
        u128 diff = x - y - (sticky ? 1 : 0);
        if (diff == 0 && !sticky)
            return zero(0); // an exact cancellation is +0 when rounding to nearest
        return rounded(a.neg, diff, ex, sticky);
    }

    static int compare(const X87& a, const X87& b)
    {
        if (a.m == 0 && b.m == 0)
            return 0;
        if (a.m == 0)
            return b.neg ? 1 : -1;
        if (b.m == 0 || a.neg != b.neg)
            return a.neg ? -1 : 1;
        int mag = a.e != b.e ? (a.e < b.e ? -1 : 1) : (a.m < b.m ? -1 : (a.m > b.m ? 1 : 0));
        return a.neg ? -mag : mag;
    }

    // The value rounded to a binary format of P significand bits and exponents EMIN..EMAX,
    // denormals and overflow to infinity included, ties to even: as the x87 stores it.
    template <typename F, typename U, int P, int EMIN, int EMAX>
    F narrowed() const
    {
        U bits = 0;
        const int32_t top = e + 63; // the value lies in [2^top, 2^(top + 1))
        if (m != 0 && top > EMAX) {
            bits = U(2 * EMAX + 1) << (P - 1); // infinity
        } else if (m != 0) {
            // Bits of m kept: P for a normal result, fewer for a denormal.
            const int32_t kept = top >= EMIN ? P : P - (EMIN - top);
            const int32_t sh = 64 - kept;
            uint64_t keep = 0;
            if (sh <= 64) {
                keep = sh == 64 ? 0 : m >> sh;
                const uint64_t rest = sh == 64 ? m : m & ((uint64_t(1) << sh) - 1);
                const uint64_t half = uint64_t(1) << (sh - 1);
                keep += rest > half || (rest == half && (keep & 1));
            } // else below half the smallest denormal: zero
            // A carry out of the kept bits moves into the exponent field, and from the
            // largest finite value on to infinity.
            if (top >= EMIN)
                bits = (U(top + EMAX) << (P - 1)) + U(keep - (uint64_t(1) << (P - 1)));
            else
                bits = U(keep);
        }
        bits |= U(neg) << (sizeof(U) * 8 - 1);
        F r;
        std::memcpy(&r, &bits, sizeof r);
        return r;
    }
};

// The extended type of the program's expressions: the processor's own where it is the
// x87's format, the emulation elsewhere.
#if LDBL_MANT_DIG == 64
using ext = long double;
#else
using ext = X87;
#endif

// |v| for either kind of ext.
inline ext ext_abs(ext v)
{
    return v < ext(0) ? -v : v;
}
