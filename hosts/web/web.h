// The browser back end's own interface, for its main().
#pragma once

#include "app/experiment.h"

// The link's prepared experiment: its keys are typed ahead of the program's first key read.
void web_prepare(const Experiment& experiment);
