// Placeholder until its subsystem lands.
#include "screen/editor.h"

void zmiana() {}
