// The Windows program's timers (see timers.h).
#include "hosts/win32/timers.h"

enum { DEFAULT_HZ = 60 }; // when the display does not tell its rate

// The display's refresh period in 100 ns units, for the frame timer.
static LONGLONG frame_period()
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    int hz = DEFAULT_HZ;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) &&
        mode.dmDisplayFrequency > 1 && mode.dmDisplayFrequency < 1000)
        hz = int(mode.dmDisplayFrequency);
    return 10000000LL / hz;
}

HANDLE high_resolution_timer()
{
    const DWORD HIGH_RESOLUTION = 0x2; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
    HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return t != nullptr ? t : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

HANDLE start_frame_timer()
{
    HANDLE t = high_resolution_timer();
    LONGLONG period = frame_period();
    LARGE_INTEGER due;
    due.QuadPart = -period;
    SetWaitableTimer(t, &due, LONG(period / 10000 > 0 ? period / 10000 : 1), nullptr,
                     nullptr, FALSE);
    return t;
}
