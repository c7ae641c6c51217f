// The Windows program's clock (clock.cpp; the tests' copy of the program links a fixed one).
#pragma once

#include <cstdint>

// The last reading clock_seconds gave: what the random sources were seeded from, for the
// parameters F12 saves.
int32_t last_clock_reading();
