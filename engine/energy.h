// Boltzmann factors and the energy per spin.
#pragma once

// The unit of temp, close to the critical temperature in units of the coupling: the
// factors take T' = TC_UNIT temp as the temperature.
constexpr double TC_UNIT = 2.269;

// Start of every run: the factors from T and H.
void ex_aktual();
// The energy per spin of the whole configuration, from scratch.
void energ_aktual();
