// One Metropolis relaxation step, and the engine's own state behind it (engine/run.h).
#pragma once

#include "engine/run.h"

// The start of a run, after ex_aktual: the step's tables for the current parameters.
// Every relaks of the run relies on them; a change of T, H, the coupling or the size
// takes a new run, and so a new call.
void relaks_prepare(Run& run);

// One step: dl_x * dl_y attempts, each flip drawn, energ and m_akt kept.
void relaks(Run& run);

// Whether the steps draw their flips (from the start, they do). Off, the screen is left
// as it is and the lattice, energ, m_akt and both random sources are the same as drawn.
void relaks_shown(Run& run, bool shown);

// The run back to its start-up value: every table of earlier runs, so that nothing of one
// program run reaches the next, and its flips drawn.
void engine_reset(Run& run);
