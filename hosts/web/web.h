// The browser back end's own interface, for its main().
#pragma once

#include "app/experiment.h"
#include "platform/texts.h"

// The link's pace (pace=N|unlimited), language (lang=pl|en) and prepared experiment (its
// keys typed ahead of the program's first key read), before the program starts.
void web_start(int pace, Lang lang, const Experiment& experiment);
