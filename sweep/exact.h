// Onsager's results for the infinite square lattice, J = 1, k = 1, H = 0.
#pragma once

#include "engine/energy.h" // TC_UNIT, the engine's unit of T

// The exact critical temperature 2 / ln(1 + sqrt 2); the program's unit is TC_UNIT.
double onsager_tc();
// Spontaneous magnetisation per spin (0 from Tc up).
double onsager_m(double t);
// Energy per spin, each pair of neighbours once.
double onsager_e(double t);
// Specific heat per spin; infinite at Tc.
double onsager_c(double t);
