// The Windows program's clock, for seeding (a file of its own: the tests' copy of the
// program links a fixed one instead).
#include <ctime>

#include "platform/backend.h"

int32_t clock_seconds()
{
    return int32_t(std::time(nullptr));
}
