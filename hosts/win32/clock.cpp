// The Windows program's clock, for seeding (a file of its own: the tests' copy of the
// program links a fixed one instead).
#include "hosts/win32/clock.h"

#include <atomic>
#include <ctime>

#include "platform/backend.h"

static std::atomic<int32_t> last_reading; // read by F12's saving on the window's request

int32_t clock_seconds()
{
    int32_t t = int32_t(std::time(nullptr));
    last_reading.store(t);
    return t;
}

int32_t last_clock_reading()
{
    return last_reading.load();
}
