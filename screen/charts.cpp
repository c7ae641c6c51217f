// Placeholder until its subsystem lands.
#include "screen/charts.h"

void wykres(int16_t) {}
void wykres_krok() {}
