// The Gamma method: each quantity's fluctuation projected onto the primaries through its
// derivative, its autocorrelation summed up to a window chosen from the data.
#include "sweep/gamma.h"

#include <cmath>
#include <complex>

using Complex = std::complex<double>;

// In place, n a power of two; inverse without the 1/n.
static void fft(std::vector<Complex>* a, bool inverse)
{
    std::vector<Complex>& v = *a;
    size_t n = v.size();
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(v[i], v[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
        Complex w_len(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (size_t k = 0; k < len / 2; k++) {
                Complex u = v[i + k], t = v[i + k + len / 2] * w;
                v[i + k] = u + t;
                v[i + k + len / 2] = u - t;
                w *= w_len;
            }
        }
    }
}

std::vector<double> autocovariance(const std::vector<double>& f)
{
    size_t n = f.size(), size = 1;
    while (size < 2 * n)
        size <<= 1;
    // Padded with zeros to twice the length, so that the cyclic correlation is the plain one.
    std::vector<Complex> a(size);
    for (size_t i = 0; i < n; i++)
        a[i] = f[i];
    fft(&a, false);
    for (Complex& c : a)
        c = std::norm(c);
    fft(&a, true);
    std::vector<double> gamma(n);
    for (size_t t = 0; t < n; t++)
        gamma[t] = a[t].real() / double(size) / double(n - t);
    return gamma;
}

GammaResult gamma_analysis(const std::vector<double>& f)
{
    const double S = 1.5;
    size_t n = f.size();
    if (n < 2)
        return {NAN, NAN, 0};
    std::vector<double> gamma = autocovariance(f);
    if (!(gamma[0] > 0))
        return {0.0, 0.5, 0};
    double sum = gamma[0];
    size_t w = 1;
    for (; w < n / 2; w++) {
        sum += 2 * gamma[w];
        double tau_int = sum / (2 * gamma[0]);
        double tau = tau_int <= 0.5 ? 1e-300
                                    : S / std::log((2 * tau_int + 1) / (2 * tau_int - 1));
        double g = std::exp(-double(w) / tau) - tau / std::sqrt(double(w) * double(n));
        if (g < 0)
            break;
    }
    if (w >= n / 2)
        w = n / 2 - 1;
    // The mean's own fluctuation biases every Gamma(t) low by about C / n.
    double c = sum;
    c += c * double(2 * w + 1) / double(n);
    if (c < 0)
        c = 0;
    double tau_int = c / (2 * gamma[0]);
    return {std::sqrt(c / double(n)), tau_int, int(w)};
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
    std::vector<double> f(n);
    for (int q = 0; q < Q_COUNT; q++) {
        double grad[P_COUNT];
        quantity_gradient(Quantity(q), mean, k, grad);
        for (size_t i = 0; i < n; i++) {
            double v = 0;
            for (int p = 0; p < P_COUNT; p++)
                v += grad[p] * (s.x[p][i] - mean[p]);
            f[i] = v;
        }
        GammaResult g = gamma_analysis(f);
        out[q] = {value[q], g.error, g.tau * double(s.per_sample)};
    }
}
