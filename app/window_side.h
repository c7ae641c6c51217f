// What the windows' program side (platform/showing.h) asks of the program: F12's files
// and the prepared experiment's keys, the same for the Linux window and the Windows one.
#pragma once

#include "app/experiment.h"

// The experiment typed ahead of the program's first key read (host_first_codes).
void window_prepare(const Experiment& experiment);
