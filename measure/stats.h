// Magnetisation statistics: means, time series, histogram; and their reset.
#pragma once

#include <cstdint>

void m_zerow();
void m_aktual();

// T or H changed during a run: the means, Chi, the histogram and the correlation sums
// start again from the next sample; the time series and m_licz go on.
void m_restart();
// The samples the means, the histogram and the correlation sums hold: m_licz, less those
// before the last live change.
int16_t stats_samples();

// A sample as the time series stores it: m * 10000 rounded, halves up. The running chart
// segment draws the same value before m_aktual stores it.
int16_t series_sample(float m);
