// The Gamma method: each quantity's fluctuation projected onto the primaries through its
// derivative, its autocorrelation summed up to a window chosen from the data.
#include "sweep/gamma.h"

#include <algorithm>
#include <cmath>
#include <complex>

using Complex = std::complex<double>;

// The product written out: std::complex's operator* checks for infinities at every call.
static Complex mul(Complex a, Complex b)
{
    return Complex(a.real() * b.real() - a.imag() * b.imag(),
                   a.real() * b.imag() + a.imag() * b.real());
}

// The position of i in a transform of n points with its bits reversed, one after the
// other: the next j from this one.
static size_t next_reversed(size_t j, size_t n)
{
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
        j ^= bit;
    return j ^ bit;
}

// dst[j] = src[i] for every i, j its bit-reversed position in a transform of size points:
// i's top and bottom five bits taken as a tile, so that the values of a tile come from
// 32 runs of 32 and go to 32 runs of 32, each a few cache lines, rather than one by one
// across the whole store.
static void reversed_copy(const Complex* src, Complex* dst, size_t size)
{
    const int b = 5;
    const size_t tile = size_t(1) << b;
    int bits = 0;
    while ((size_t(1) << bits) < size)
        bits++;
    if (bits < 2 * b) {
        for (size_t i = 0, j = 0; i < size; i++, j = next_reversed(j, size))
            dst[j] = src[i];
        return;
    }
    size_t rev[tile];
    for (size_t t = 0, j = 0; t < tile; t++, j = next_reversed(j, tile))
        rev[t] = j;
    const size_t mids = size >> (2 * b);
    const int high = bits - b;
    for (size_t mid = 0, rmid = 0; mid < mids; mid++, rmid = next_reversed(rmid, mids))
        for (size_t t = 0; t < tile; t++) {
            const Complex* from = src + (t << high) + (mid << b);
            Complex* to = dst + (rmid << b) + rev[t];
            for (size_t l = 0; l < tile; l++)
                to[rev[l] << high] = from[l];
        }
}

// The twiddles of the whole length, each from its own angle (no error carried along); a
// shorter stage takes every (n / len)-th, kept here stage by stage so that it reads them
// in order: stage len's at len / 2 - 1. Made once for each length and direction.
static const Complex* twiddles(size_t n, bool inverse)
{
    static std::vector<Complex> by_stage[2];
    std::vector<Complex>& t = by_stage[inverse];
    if (t.size() == n - 1)
        return t.data();
    double angle = 2 * M_PI / double(n) * (inverse ? 1 : -1);
    std::vector<Complex> w(n / 2);
    for (size_t k = 0; k < n / 2; k++)
        w[k] = Complex(std::cos(angle * double(k)), std::sin(angle * double(k)));
    t.resize(n - 1);
    for (size_t len = 2; len <= n; len <<= 1)
        for (size_t k = 0; k < len / 2; k++)
            t[len / 2 - 1 + k] = w[k * (n / len)];
    return t.data();
}

// The butterflies of the stages first..last over v[0..n).
static void stages(Complex* v, size_t n, size_t first, size_t last, const Complex* tw)
{
    for (size_t len = first; len <= last; len <<= 1) {
        const Complex* w = tw + len / 2 - 1;
        for (size_t i = 0; i < n; i += len)
            for (size_t k = 0; k < len / 2; k++) {
                Complex u = v[i + k], t = mul(v[i + k + len / 2], w[k]);
                v[i + k] = u + t;
                v[i + k + len / 2] = u - t;
            }
    }
}

// Points of a stage's blocks that fit in the cache together.
constexpr size_t FFT_BLOCK = size_t(1) << 13;
// Columns of the long stages taken together.
constexpr size_t FFT_RUN = 64;

// The stages longer than block over v[0..n), the points taken as rows of block: their
// butterflies pair points of one column, so each run of FFT_RUN columns is copied out,
// put through all of them while it is in the cache, and copied back.
static void long_stages(Complex* v, size_t n, size_t block, const Complex* tw)
{
    static std::vector<Complex> runs;
    const size_t rows = n / block;
    runs.resize(rows * FFT_RUN);
    Complex* r = runs.data();
    for (size_t c0 = 0; c0 < block; c0 += FFT_RUN) {
        for (size_t h = 0; h < rows; h++)
            std::copy(v + h * block + c0, v + h * block + c0 + FFT_RUN, r + h * FFT_RUN);
        // Stage len = 2 half block: rows h and h + half, twiddle k = kh block + column.
        for (size_t half = 1; half < rows; half <<= 1) {
            const Complex* w = tw + half * block - 1 + c0;
            for (size_t h0 = 0; h0 < rows; h0 += 2 * half)
                for (size_t kh = 0; kh < half; kh++) {
                    Complex* a = r + (h0 + kh) * FFT_RUN;
                    Complex* b = a + half * FFT_RUN;
                    const Complex* wk = w + kh * block;
                    for (size_t j = 0; j < FFT_RUN; j++) {
                        Complex u = a[j], t = mul(b[j], wk[j]);
                        a[j] = u + t;
                        b[j] = u - t;
                    }
                }
        }
        for (size_t h = 0; h < rows; h++)
            std::copy(r + h * FFT_RUN, r + (h + 1) * FFT_RUN, v + h * block + c0);
    }
}

// In place, n a power of two, from v in bit-reversed order; inverse without the 1/n.
// A stage's butterflies stay within blocks of its length, so the short stages are done
// block by block, each while it is in the cache, and the long ones column by column: the
// same operations on the same values.
static void fft(std::vector<Complex>* a, bool inverse)
{
    Complex* v = a->data();
    size_t n = a->size();
    const Complex* tw = twiddles(n, inverse);
    size_t block = n < FFT_BLOCK ? n : FFT_BLOCK;
    for (size_t i = 0; i < n; i += block)
        stages(v + i, block, 2, block, tw);
    if (n > block)
        long_stages(v, n, block, tw);
}

void autocovariance_pair(const std::vector<double>& f, const std::vector<double>& g,
                         std::vector<double>* gamma_f, std::vector<double>* gamma_g)
{
    size_t n = f.size(), size = 1;
    while (size < 2 * n)
        size <<= 1;
    // f + i g, padded with zeros to twice the length, so that the cyclic correlation is
    // the plain one; the two spectra are told apart by symmetry. Each transform's input
    // is copied to its bit-reversed order; the stores are kept from one call to the next.
    static std::vector<Complex> a, natural;
    natural.assign(size, Complex(0, 0));
    for (size_t i = 0; i < n; i++)
        natural[i] = Complex(f[i], g[i]);
    a.resize(size);
    reversed_copy(natural.data(), a.data(), size);
    fft(&a, false);
    for (size_t k = 0; k < size; k++) {
        Complex z = a[k], w = std::conj(a[k == 0 ? 0 : size - k]);
        Complex pf = 0.5 * (z + w), pg = Complex(0, -0.5) * (z - w);
        // |F|^2 real, |G|^2 real: one inverse transform carries both.
        natural[k] = Complex(std::norm(pf), std::norm(pg));
    }
    reversed_copy(natural.data(), a.data(), size);
    fft(&a, true);
    gamma_f->resize(n);
    gamma_g->resize(n);
    for (size_t t = 0; t < n; t++) {
        (*gamma_f)[t] = a[t].real() / double(size) / double(n - t);
        (*gamma_g)[t] = a[t].imag() / double(size) / double(n - t);
    }
}

std::vector<double> autocovariance(const std::vector<double>& f)
{
    std::vector<double> a, b;
    autocovariance_pair(f, std::vector<double>(f.size(), 0.0), &a, &b);
    return a;
}

GammaResult gamma_analysis(const std::vector<double>& f)
{
    if (f.size() < 2)
        return {NAN, NAN, 0};
    return gamma_window(autocovariance(f));
}

// Wolff's automatic window over gamma[0 .. n - 1], gamma[0] > 0: the last lag W summed,
// and the sum Gamma(0) + 2 (Gamma(1) + ... + Gamma(W)) in *sum.
static size_t automatic_window(const std::vector<double>& gamma, double* sum)
{
    const double S = 1.5;
    size_t n = gamma.size();
    double c = gamma[0];
    size_t w = 1;
    for (; w < n / 2; w++) {
        c += 2 * gamma[w];
        double tau_int = c / (2 * gamma[0]);
        double tau = tau_int <= 0.5 ? 1e-300
                                    : S / std::log((2 * tau_int + 1) / (2 * tau_int - 1));
        double g = std::exp(-double(w) / tau) - tau / std::sqrt(double(w) * double(n));
        if (g < 0)
            break;
    }
    if (w >= n / 2)
        w = n / 2 - 1;
    *sum = c;
    return w;
}

// Error and tau from the sum C of Gamma over the window W: the mean's own fluctuation
// biases every Gamma(t) low by about C / n.
static GammaResult window_result(double c, size_t w, const std::vector<double>& gamma)
{
    double n = double(gamma.size());
    c += c * double(2 * w + 1) / n;
    if (c < 0)
        c = 0;
    return {std::sqrt(c / n), c / (2 * gamma[0]), int(w)};
}

// A fluctuation that changes sign from one sample to the next (Wolff's M below Tc, where
// a step flips nearly the whole magnetisation): Gamma(t) alternates in sign and decays
// slowly, the error is what is left of the cancellation of many terms, and the window
// above, which expects positive and decaying terms, stops at W = 1 with a sum of 0 or
// less. The window is chosen from (-1)^t Gamma(t), positive and decaying, and Gamma
// summed over it with half of the next lag's term, which cancels most of what the
// truncation of an alternating sum leaves. A sum still not positive gives no error.
static GammaResult alternating_window(const std::vector<double>& gamma)
{
    std::vector<double> turned(gamma);
    for (size_t t = 1; t < turned.size(); t += 2)
        turned[t] = -turned[t];
    double unused;
    size_t w = automatic_window(turned, &unused);
    double c = gamma[0];
    for (size_t t = 1; t <= w; t++)
        c += 2 * gamma[t];
    c += gamma[w + 1];
    if (!(c > 0))
        return {NAN, NAN, int(w)};
    return window_result(c, w, gamma);
}

GammaResult gamma_window(const std::vector<double>& gamma)
{
    size_t n = gamma.size();
    if (n < 2)
        return {NAN, NAN, 0};
    if (!(gamma[0] > 0))
        return {0.0, 0.5, 0};
    // rho(1) three of its standard errors, 1 / sqrt(n), below 0: anticorrelated.
    if (n >= 4 && gamma[1] < -3.0 * gamma[0] / std::sqrt(double(n)))
        return alternating_window(gamma);
    double c;
    size_t w = automatic_window(gamma, &c);
    return window_result(c, w, gamma);
}

void series_estimates(const Series& s, const QuantityScale& k, Estimate out[Q_COUNT],
                      double mean[P_COUNT])
{
    size_t n = size_t(series_length(s));
    for (int p = 0; p < P_COUNT; p++) {
        mean[p] = 0;
        for (size_t i = 0; i < n; i++)
            mean[p] += s.x[p][i];
        mean[p] = n ? mean[p] / double(n) : NAN;
    }
    double value[Q_COUNT];
    quantity_values(mean, k, value);
    // Two quantities' projections a transform; the window's Chi is Chi scaled.
    const Quantity pairs[3][2] = {{Q_M, Q_ABS_M}, {Q_E, Q_C}, {Q_CHI, Q_U}};
    std::vector<double> f[2], gamma[2];
    for (const auto& pair : pairs) {
        for (int side = 0; side < 2; side++) {
            double grad[P_COUNT];
            quantity_gradient(pair[side], mean, k, grad);
            f[side].assign(n, 0.0);
            for (size_t i = 0; i < n; i++) {
                double v = 0;
                for (int p = 0; p < P_COUNT; p++)
                    v += grad[p] * (s.x[p][i] - mean[p]);
                f[side][i] = v;
            }
        }
        if (n >= 2)
            autocovariance_pair(f[0], f[1], &gamma[0], &gamma[1]);
        for (int side = 0; side < 2; side++) {
            // A quantity that never moved (|M| = 1 in every step far below Tc) gets the
            // constant's error of 0 directly: in the shared transform the other side's
            // rounding would leak into its Gamma, a Gamma(0) of 1e-32 with a tau of 1e14.
            bool moved = std::any_of(f[side].begin(), f[side].end(),
                                     [](double v) { return v != 0; });
            GammaResult g = n < 2 ? GammaResult{NAN, NAN, 0}
                            : moved ? gamma_window(gamma[side])
                                    : GammaResult{0.0, 0.5, 0};
            out[pair[side]] = {value[pair[side]], g.error, g.tau * double(s.per_sample)};
        }
    }
    double scale = k.cells / k.t_abs;
    out[Q_CHI_WINDOW] = {value[Q_CHI_WINDOW], out[Q_CHI].error / scale, out[Q_CHI].tau};
}
