// The four charts and the running segment of chart 1 during a run.
#pragma once

#include <cstdint>

void wykres(int16_t rodz);
// Closing step of relaks: one segment of chart 1 and the mean marker.
void chart_step();
// A live change of T or H at sample `step`: its mark on chart 1 (wykres(1) draws every
// change the series holds).
void chart_live_mark(int16_t step);
