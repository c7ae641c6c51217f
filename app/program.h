// The program itself; each back end's main() calls it once it has set itself up.
#pragma once

// Start-up, the main menu loop and the relaxation runs. Returns only on the start-up
// refusal (27); Esc ends the process through program_exit(0).
int ising_main();

// Puts the state and the engine's own state back to their start-up values: ising_main
// before anything else; ising-sweep and in-process tests before every run.
void program_reset();

// The pieces of the main loop that ising-sweep drives as the window does.
// A pending new configuration: statistics reset, the configuration made and drawn, its
// energy, recorded as sample 0.
void make_configuration();
// Enter, before the first step: the run's factors, its notice and tables, chart 1, and
// the reset after a completed run.
void relaxation_start();
// One step of a run: the step, its segment of chart 1, its sample, the live values and
// the count.
void relaxation_step();
// Whether runs are drawn (from the start, they are). Off, for a program that shows no
// screen (ising-sweep): no flips, notice, chart or panel drawn and none of the panels'
// and charts' statistics kept (m_aktual); the lattice, energ, m_akt, the count and both
// random sources are as when drawn.
void relaxation_shown(bool shown);
