// Placeholder until its subsystem lands.
#include "engine/relax.h"

void relaks() {}
