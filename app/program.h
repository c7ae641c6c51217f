// The program itself; each back end's main() calls it once it has set itself up.
#pragma once

// Start-up, the main menu loop and the relaxation runs. Returns only on the start-up
// refusal (27); Esc ends the process through program_exit(0).
int ising_main();
