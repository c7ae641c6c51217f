// The Windows back end's start, for its main(): what the command line chose.
#pragma once

#include "platform/texts.h"

// Before the program starts: the runs' pace (platform/pace.h) and the language shown
// until F2 changes it.
void window_start(int pace, Lang lang);
