// Magnetisation statistics: means, time series, histogram; and their reset.
#pragma once

void m_zerow();
void m_aktual();
