// The sweep's back end: the platform without a window or keys, the clock set per point.
#pragma once

#include <cstdint>

// Every clock reading from now on returns `clock`.
void sweep_set_clock(int32_t clock);
