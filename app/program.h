// The program itself; each back end's main() calls it once it has set itself up.
#pragma once

// Start-up, the main menu loop and the relaxation runs. Returns only on the start-up
// refusal (27); Esc ends the process through program_exit(0).
int ising_main();

// The pieces of the main loop that ising-sweep drives as the window does.
// A pending new configuration: statistics reset, the configuration made and drawn, its
// energy, recorded as sample 0.
void nowa_konfiguracja();
// Enter, before the first step: the run's factors and tables, chart 1, and the reset
// after a completed run.
void relaksacja_start();
// One step of a run: the step, its sample, the live values and the count.
void relaksacja_krok();
