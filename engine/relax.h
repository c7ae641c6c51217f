// One Metropolis relaxation step with its running chart segment.
#pragma once

// The start of a run, after ex_aktual: the step's tables for the current parameters.
// Every relaks of the run relies on them; a change of T, H, the coupling or the size
// takes a new run, and so a new call.
void relaks_prepare();

// One step: dl_x * dl_y attempts, each flip drawn, energ and m_akt kept.
void relaks();

// Forgets every table of earlier runs (state_reset): nothing of one program run reaches
// the next.
void relaks_reset();
