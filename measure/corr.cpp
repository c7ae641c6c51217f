// Placeholder until its subsystem lands.
#include "measure/corr.h"

void corr_aktual() {}
