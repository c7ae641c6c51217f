// Magnetisation statistics: means, time series and histogram of the samples; their reset.
#include "measure/stats.h"

#include <cmath>

#include "core/state.h"
#include "measure/corr.h"

using namespace sim;

// The means, the histogram and the correlation sums: what counts from the series' start,
// or from a live change on.
static void statistics_clear()
{
    m_sr = 0.0f;
    m_sr_2 = 0.0f;
    m_sr_abs = 0.0f;
    for (int32_t& v : r_x)
        v = 0;
    for (int32_t& v : r_y)
        v = 0;
    for (int16_t& v : m_flukt)
        v = 0;
}

// A new series: its live changes go with it.
void m_zerow()
{
    m_licz = 0;
    statistics_clear();
    for (int16_t& v : m_czas)
        v = 0;
    stats_from = 0;
    live_count = 0;
}

// The time series and the count go on; the next sample is the statistics' sample 0.
void m_restart()
{
    statistics_clear();
    stats_from = m_licz;
}

int16_t stats_samples()
{
    return int16_t(m_licz - stats_from);
}

// Bin of a sample: m * 100 + 100 rounded, halves up. A running m_akt can drift by
// rounding a little beyond -1 or 1; such a sample goes to the end bin.
static int16_t histogram_bin(double m)
{
    double b = std::floor((m + 1.0) * 100.0 + 0.5);
    if (b < 0.0)
        return 0;
    if (b > FLUKT_BINS - 1)
        return FLUKT_BINS - 1;
    return int16_t(b);
}

// floor rather than truncation, so that a sample drifted below -1 still rounds to its
// nearest value instead of one step towards zero.
int16_t series_sample(float m)
{
    return int16_t(std::floor((double(m) + 1.0) * 10000.0 + 0.5) - 10000.0);
}

// Sample 0 (of the series, or since a live change) stays out of the means; each new mean
// is rounded to float when stored.
void m_aktual()
{
    int16_t n = stats_samples();
    double m = m_akt;

    corr_update();
    m_czas[m_licz] = series_sample(m_akt);
    if (n > 0) {
        m_sr = float(((n - 1) * double(m_sr) + m) / n);
        m_sr_abs = float(((n - 1) * double(m_sr_abs) + std::fabs(m)) / n);
    }
    m_flukt[histogram_bin(m)]++;
    if (n > 0)
        m_sr_2 = float(((n - 1) * double(m_sr_2) + m * m) / n);
}
