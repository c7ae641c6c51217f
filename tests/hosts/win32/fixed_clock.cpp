// The clock of the tests' copy of the Windows program: fixed at the golden pictures' 4242,
// so that its screens can be compared with them and with the headless tool's pixel for pixel.
#include "platform/backend.h"

enum { GOLDEN_CLOCK = 4242 };

int32_t clock_seconds()
{
    return GOLDEN_CLOCK;
}
