// The Windows back end's start, for its main(): what the command line chose.
#pragma once

#include "app/experiment.h"
#include "platform/texts.h"

// Before the program starts: the runs' pace (shell/pace.h), the language shown until
// F2 changes it, and the prepared experiment typed ahead of the first key read.
void window_start(int pace, Lang lang, const Experiment& experiment);
