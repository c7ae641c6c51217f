// Placeholder until its subsystem lands.
#include "screen/panels.h"

void ekr_menu() {}
void ekr_aktual() {}
