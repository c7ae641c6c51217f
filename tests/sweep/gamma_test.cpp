// The Gamma method on series whose autocorrelation is known, the kept series' merging, and
// the derivatives that carry the errors to the derived quantities.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/gamma.h"
#include "sweep/point.h"
#include "sweep/rng.h"

namespace {

// Box-Muller with the cosine branch only, so each value costs two uniforms. The logarithm takes 1
// - u1, so that a draw of exactly 0 gives log 1 = 0 and not minus infinity.
double gaussian(Rng* r)
{
    double u1 = rng_uniform(r), u2 = rng_uniform(r);
    return std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * M_PI * u2);
}

// x_{i+1} = rho x_i + noise: tau_int = (1 + rho) / (2 (1 - rho)), the variance 1/(1 - rho^2).
std::vector<double> ar1(double rho, size_t n, uint64_t seed)
{
    Rng r;
    rng_seed(&r, seed);
    std::vector<double> x(n);
    // The first value is drawn with the process's own stationary variance, so no run-in has to be
    // dropped. This needs |rho| < 1; for rho = 0.9 the variance is 1 / 0.19, about 5.26.
    double v = gaussian(&r) / std::sqrt(1 - rho * rho);
    for (size_t i = 0; i < n; i++) {
        x[i] = v;
        v = rho * v + gaussian(&r);
    }
    // The series' own mean is removed because the analysis works on deviations: autocovariance()
    // subtracts no mean itself.
    double mean = 0;
    for (double a : x)
        mean += a / double(n);
    for (double& a : x)
        a -= mean;
    return x;
}

TEST(SweepGamma, AutocovarianceByFftIsTheDirectSum)
{
    // These values sum to 1, not 0, so a mean subtracted inside autocovariance() would show. At
    // lag 6 the only product is f[0] * f[6] = 0.5, over 7 - 6 = 1 term; products wrapped round by
    // the transform would spoil it.
    std::vector<double> f = {0.5, -1.0, 2.0, 0.25, -1.75, 0.0, 1.0};
    std::vector<double> g = autocovariance(f);
    for (size_t t = 0; t < f.size(); t++) {
        double direct = 0;
        for (size_t i = 0; i + t < f.size(); i++)
            direct += f[i] * f[i + t];
        EXPECT_NEAR(g[t], direct / double(f.size() - t), 1e-13) << t;
    }
}

TEST(SweepGamma, TauOfKnownProcesses)
{
    for (double rho : {0.0, 0.5, 0.9, 0.98}) {
        // From 0.5 for independent values through 9.5 at rho = 0.9 to 49.5 at 0.98, all far
        // shorter than the 2^18 samples.
        double tau = (1 + rho) / (2 * (1 - rho));
        std::vector<double> x = ar1(rho, size_t(1) << 18, 11);
        GammaResult g = gamma_analysis(x);
        EXPECT_NEAR(g.tau, tau, 0.08 * tau) << "rho " << rho;
        // The variance of a mean is 2 tau variance / n. At rho = 0, 2 tau is 1 and this is the
        // plain sqrt(1 / 2^18) = 1/512.
        double want = std::sqrt(2 * tau / (1 - rho * rho) / double(x.size()));
        EXPECT_NEAR(g.error, want, 0.06 * want) << "rho " << rho;
        EXPECT_GT(g.window, 0);
    }
}

// Over 200 series of mean 0 made by `make` from seeds first, first + 1, ...: the rms of
// their means over the rms of their reported errors.
template <class Make>
double spread_over_error(uint64_t first, Make make)
{
    double sum2 = 0, err2 = 0;
    for (int k = 0; k < 200; k++) {
        Rng r;
        rng_seed(&r, first + uint64_t(k));
        std::vector<double> x = make(&r);
        double mean = 0;
        for (double a : x)
            mean += a / double(x.size());
        sum2 += mean * mean;  // the true mean is 0
        for (double& a : x)
            a -= mean;
        GammaResult g = gamma_analysis(x);
        EXPECT_GT(g.error, 0) << k;
        err2 += g.error * g.error;
    }
    return std::sqrt(sum2 / err2);
}

// Over many independent series the reported error is the spread of their means.
TEST(SweepGamma, ErrorIsTheSpreadOfMeans)
{
    double ratio = spread_over_error(1000, [](Rng* r) {
        std::vector<double> x(4096);
        double v = 0;
        for (double& a : x) {
            v = 0.8 * v + gaussian(r);
            a = v;
        }
        return x;
    });
    EXPECT_GT(ratio, 0.85);
    EXPECT_LT(ratio, 1.15);
}

// M of Wolff's update below Tc: the sign flipped at nearly every step, now and then not
// (the seed in the minority), about a magnitude that fluctuates. Gamma(1) is near
// -Gamma(0), and the window's sum at W = 1 was below 0: the error came out exactly 0.
TEST(SweepGamma, AlternatingSeriesHasTheSpreadOfItsMeans)
{
    double ratio = spread_over_error(5000, [](Rng* r) {
        std::vector<double> x(20000);
        double sign = 1;
        for (double& a : x) {
            if (rng_uniform(r) < 0.97)
                sign = -sign;
            a = sign * (0.9 + 0.05 * gaussian(r));
        }
        return x;
    });
    EXPECT_GT(ratio, 0.85);
    EXPECT_LT(ratio, 1.15);
}

TEST(SweepGamma, ConstantSeriesHasNoError)
{
    Series s;
    series_start(&s, 0.0);
    for (int i = 0; i < 1000; i++)
        series_add(&s, -1.0, -2.0);
    Estimate q[Q_COUNT];
    double mean[P_COUNT];
    series_estimates(s, {100, 2.0, s.e0}, q, mean);
    EXPECT_EQ(q[Q_M].value, -1.0);
    EXPECT_EQ(q[Q_ABS_M].value, 1.0);
    EXPECT_EQ(q[Q_E].value, -2.0);
    EXPECT_EQ(q[Q_CHI].value, 0.0);
    EXPECT_EQ(q[Q_C].value, 0.0);
    EXPECT_NEAR(q[Q_U].value, 2.0 / 3.0, 1e-15);
    for (int k = 0; k < Q_COUNT; k++)
        EXPECT_EQ(q[k].error, 0.0) << k;
}

// Far below Tc a Wolff step flips the whole lattice: M = +1, -1, +1, ... exactly and
// |M| = 1. <M> has no error to give (its sum cancels to nothing), and |M|, sharing M's
// transform, is a constant still: error 0 and tau 0.5, not the rounding of M's spectrum.
TEST(SweepGamma, ExactAlternationAndItsConstantMagnitude)
{
    Series s;
    series_start(&s, 0.0);
    for (int i = 0; i < 1000; i++)
        series_add(&s, i % 2 ? -1.0 : 1.0, -2.0);
    Estimate q[Q_COUNT];
    double mean[P_COUNT];
    series_estimates(s, {64, 0.2, s.e0}, q, mean);
    EXPECT_TRUE(std::isnan(q[Q_M].error)) << q[Q_M].error;
    EXPECT_EQ(q[Q_ABS_M].error, 0.0);
    EXPECT_EQ(q[Q_ABS_M].tau, 0.5);
    EXPECT_EQ(s.crossings, 999);
}

// Beyond the store's size samples are merged in pairs; the means stay exact.
TEST(SweepGamma, MergedSeriesKeepsTheMeans)
{
    Series s;
    series_start(&s, 0.0);
    int64_t n = 3 * SERIES_KEPT;
    double sum_m = 0, sum_e = 0;
    for (int64_t i = 0; i < n; i++) {
        double m = (i % 7) / 7.0 - 0.4, e = -1.0 - (i % 5) / 10.0;
        series_add(&s, m, e);
        sum_m += m, sum_e += e;
    }
    EXPECT_EQ(s.per_sample, 4);
    EXPECT_LE(series_length(s), SERIES_KEPT);
    EXPECT_EQ(series_length(s) * s.per_sample, n);
    Estimate q[Q_COUNT];
    double mean[P_COUNT];
    series_estimates(s, {16, 2.0, s.e0}, q, mean);
    EXPECT_NEAR(q[Q_M].value, sum_m / double(n), 1e-12);
    EXPECT_NEAR(q[Q_E].value, sum_e / double(n), 1e-12);
    EXPECT_GT(s.crossings, 0);
}

// A crossing goes from beyond the band on one side to beyond it on the other: the
// jitter of one passage through 0 counts once, and a return inside the band not at all.
TEST(SweepGamma, CrossingsBetweenTheSignsPastTheBand)
{
    Series s;
    series_start(&s, 0.1);
    for (double m : {0.05, 0.5, -0.02, 0.03, -0.05, 0.3, -0.2, 0.01, -0.01, -0.4, 0.11})
        series_add(&s, m, -1.0);
    EXPECT_EQ(s.crossings, 2);  // 0.3 to -0.2, -0.4 to 0.11
}

// Each quantity's derivative against a difference quotient.
TEST(SweepGamma, GradientsAreTheDerivatives)
{
    double a[P_COUNT] = {0.1, 0.4, 0.25, 0.09, -0.02, 0.003};
    QuantityScale k = {64, 2.2, -1.5};
    for (int q = 0; q < Q_COUNT; q++) {
        double g[P_COUNT];
        quantity_gradient(Quantity(q), a, k, g);
        for (int p = 0; p < P_COUNT; p++) {
            double up[P_COUNT], down[P_COUNT], vu[Q_COUNT], vd[Q_COUNT], h = 1e-6;
            for (int j = 0; j < P_COUNT; j++)
                up[j] = down[j] = a[j];
            // One mean is moved at a time, both ways, so the quotient's own error is of order h^2
            // and the tolerance is left to the gradient.
            up[p] += h, down[p] -= h;
            quantity_values(up, k, vu);
            quantity_values(down, k, vd);
            double want = (vu[q] - vd[q]) / (2 * h);
            EXPECT_NEAR(g[p], want, 1e-6 * (1 + std::fabs(want))) << q << " " << p;
        }
    }
}

// Two replicas combined: the pooled means, the error of the mean of two.
TEST(SweepGamma, ReplicasCombine)
{
    SweepOptions o;
    o.h = 0.0f;
    o.steps = 200;
    o.equilibrate = 100000;
    SweepPoint p = {0, 4, 4, 1.0f, 0};
    PointResult a = {}, b = {};
    double ma[P_COUNT] = {0.2, 0.5, 0.3, 0.1, 0.01, 0.02};
    double mb[P_COUNT] = {-0.2, 0.6, 0.4, 0.2, -0.01, 0.03};
    for (int j = 0; j < P_COUNT; j++)
        a.mean[j] = ma[j], b.mean[j] = mb[j];
    a.e0 = -1.0, b.e0 = -1.1;
    for (int q = 0; q < Q_COUNT; q++)
        a.q[q] = {0, 0.03, 2.0}, b.q[q] = {0, 0.04, 4.0};
    a.crossings = 30, b.crossings = 20;
    PointResult c = combine_replicas(o, p, {a, b});
    EXPECT_EQ(c.replica, 2);
    EXPECT_NEAR(c.q[Q_M].value, 0.0, 1e-15);
    EXPECT_NEAR(c.q[Q_ABS_M].value, 0.55, 1e-15);
    // E about -1.0: 0.01 and -0.11, the mean -0.05.
    EXPECT_NEAR(c.q[Q_E].value, -1.05, 1e-15);
    EXPECT_NEAR(c.q[Q_E].error, 0.025, 1e-15);
    EXPECT_NEAR(c.q[Q_E].tau, 3.0, 1e-15);
    EXPECT_NEAR(c.tau_max, 3.0, 1e-15);
    EXPECT_NEAR(c.n_eff, 400 / 6.0, 1e-9);
    EXPECT_EQ(c.flags, FLAG_SHORT_RUN) << "200 steps where 100 tau are 300; 50 crossings";
    b.crossings = 19;
    EXPECT_EQ(combine_replicas(o, p, {a, b}).flags, FLAG_SHORT_RUN | FLAG_FEW_CROSSINGS);
    EXPECT_TRUE(std::isnan(combine_replicas(o, p, {a, b}).q[Q_M].error));
}

} // namespace
