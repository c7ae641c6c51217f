// The Windows program's timers of fine resolution: the display's frames and the pace's waits.
#pragma once

#include <windows.h>

// A waitable timer of fine resolution where Windows has one (10 1803 on): the plain waits
// keep to the system's 15.6 ms tick, too coarse for frames or a pace of 100 steps a second.
HANDLE high_resolution_timer();
// A periodic timer at the display's refresh rate (60 Hz where it does not tell its rate).
HANDLE start_frame_timer();
