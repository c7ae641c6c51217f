// Placeholder until its subsystem lands.
#include "measure/stats.h"

void m_zerow() {}
void m_aktual() {}
