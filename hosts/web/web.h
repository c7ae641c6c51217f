// The browser back end's own interface, for its main() and its probe.
#pragma once

#include "app/experiment.h"
#include "platform/texts.h"

// The link's prepared experiment: its keys are typed ahead of the program's first key read.
void web_prepare(const Experiment& experiment);
// The probe (probe.cpp): -1 while the program works, else the number of codes getch has
// taken so far, the screen shown and getch waiting for the next one.
int web_idle_codes();
// The link's pace (pace=N|unlimited) and language (lang=pl|en), before the program starts.
void web_start(int pace, Lang lang);
