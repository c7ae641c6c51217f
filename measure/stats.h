// Magnetisation statistics: means, time series, histogram; and their reset.
#pragma once

#include <cstdint>

void m_zerow();
void m_aktual();

// A sample as the time series stores it: m * 10000 rounded, halves up. The running chart
// segment draws the same value before m_aktual stores it.
int16_t series_sample(float m);
