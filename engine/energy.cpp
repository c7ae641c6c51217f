// Placeholder until its subsystem lands.
#include "engine/energy.h"

void ex_aktual() {}
void energ_aktual() {}
