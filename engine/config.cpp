// Placeholder until its subsystem lands.
#include "engine/config.h"

void is_rozkl() {}
