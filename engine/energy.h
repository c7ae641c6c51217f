// Boltzmann factors and the energy per spin.
#pragma once

// Start of every run: the factors from T and H.
void ex_aktual();
// The energy per spin of the whole configuration, from scratch.
void energ_aktual();
