// The simulation against the exact solution of the square-lattice model (Onsager).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/config.h"
#include "engine/energy.h"
#include "engine/lattice.h"
#include "engine/relax.h"
#include "tests/support/engine_support.h"

using namespace sim;

namespace {

// Energy per spin, each bond once, at coupling K = 1/T' (Onsager; elliptic modulus k).
double onsager_u(double k_c)
{
    double t2 = std::tanh(2 * k_c);
    double k = 2 * std::sinh(2 * k_c) / (std::cosh(2 * k_c) * std::cosh(2 * k_c));
    return -1 / t2 * (1 + 2 / M_PI * (2 * t2 * t2 - 1) * std::comp_ellint_1(k));
}

// Spontaneous magnetisation below Tc (Yang).
double onsager_m(double k_c)
{
    return std::pow(1 - std::pow(std::sinh(2 * k_c), -4), 0.125);
}

struct Estimate {
    double mean, error;
};

// Mean of the block means and its standard error.
Estimate blocks(const std::vector<double>& v, int nb)
{
    int len = int(v.size()) / nb;
    double sum = 0, sum2 = 0;
    for (int b = 0; b < nb; b++) {
        double s = 0;
        for (int i = 0; i < len; i++)
            s += v[b * len + i];
        s /= len;
        sum += s;
        sum2 += s * s;
    }
    double mean = sum / nb;
    double var = (sum2 / nb - mean * mean) * nb / (nb - 1);
    return {mean, std::sqrt(var / nb)};
}

struct Series {
    std::vector<double> e, m_abs;
};

// L x L periodic, H = 0, from all +1 or a chequerboard (ordered) or random spins.
Series simulate(int16_t f, float t, bool ordered, int warm, int steps, uint16_t seed)
{
    prepare(32, 32, f, 0, t, 0.0f);
    seed_both(seed);
    m_akt = ordered ? 1.0f : 0.0f;
    is_rozkl();
    if (ordered && f < 0) {
        for (int x = 1; x <= dl_x; x++)
            for (int y = 1; y <= dl_y; y++)
                is[x][y] = int8_t((x + y) % 2 ? 1 : -1);
        fill_border();
        m_akt = 0.0f;
    }
    energ_aktual();
    ex_aktual();
    relaks_prepare(test_run());
    for (int k = 0; k < warm; k++)
        relaks(test_run());
    Series r;
    for (int k = 0; k < steps; k++) {
        relaks(test_run());
        r.e.push_back(energ);
        r.m_abs.push_back(std::fabs(m_akt));
    }
    return r;
}

// Within four standard errors and a small allowance for the finite lattice.
void expect_agrees(const char* what, Estimate est, double exact)
{
    double allowed = 4 * est.error + 0.003;
    EXPECT_NEAR(est.mean, exact, allowed)
        << what << ": " << est.mean << " +- " << est.error << ", exact " << exact;
}

TEST(Physics, FerromagnetBelowTc)
{
    Series r = simulate(1, 0.8f, true, 300, 6000, 17);
    double k_c = 1 / (TC_UNIT * double(0.8f));
    expect_agrees("energy per spin", blocks(r.e, 20), 2 * onsager_u(k_c));
    expect_agrees("<|M|>", blocks(r.m_abs, 20), onsager_m(k_c));
}

TEST(Physics, FerromagnetAboveTc)
{
    Series r = simulate(1, 1.5f, false, 300, 6000, 23);
    double k_c = 1 / (TC_UNIT * double(1.5f));
    expect_agrees("energy per spin", blocks(r.e, 20), 2 * onsager_u(k_c));
}

// On an even periodic lattice flipping every other spin maps one coupling on the other.
TEST(Physics, AntiferromagnetHasTheFerromagnetsEnergy)
{
    for (float t : {0.8f, 1.5f}) {
        Series r = simulate(-1, t, true, 300, 6000, 29);
        double k_c = 1 / (TC_UNIT * double(t));
        expect_agrees("energy per spin", blocks(r.e, 20), 2 * onsager_u(k_c));
    }
}

} // namespace
