// What each back end supplies: the graphics mode, the keyboard, the clock, the console and
// exit (each folder of hosts/, and the sweep's sweep/backend.cpp); the showing hosts take
// their keyboard from the shell (shell/keyboard.cpp).
//
// Drawing is not here: every back end shares the canvas (platform/graphics.h).
#pragma once

#include <cstdint>

// ---- graphics mode ----

enum {
    VGA = 9,        // adapter code of VGA
    VGAHI = 2,      // 640 x 480, 16 colours
    GR_NOT_FOUND = -3, // initgraph could not find its driver
};

// gr_init: reports the adapter, VGA when a 640 x 480 16-colour screen can be shown.
void detectgraph(int16_t* driver, int16_t* mode);
// gr_init: opens the graphics mode and sets the drawing defaults. On failure *driver
// becomes a negative code and every later drawing request ends the program (255).
void initgraph(int16_t* driver, int16_t* mode, const char* path);
// Esc in the main menu: leaves the graphics mode.
void closegraph();

// ---- console keyboard ----

// Blocks until a key code is available and returns it: a character code, or 0
// followed on the next call by the scan code of an extended key.
int16_t getch();
// Nonzero when a key code is waiting; never consumes one. A run calls it once between
// two steps, so a back end with a pace waits here (shell/pace.h).
int16_t kbhit();
// relaksacja, once as each run ends (at K or by Esc): every Esc still waiting arrived
// during the run (keys typed before its Enter were read before it) and was meant to stop
// it, not the program, so the back end drops it; the other waiting codes stay, in order.
// A back end with a pace also times the next run afresh (pace_run_ended).
void run_ended();

// ---- system ----

// The clock in seconds, for seeding.
int32_t clock_seconds();
// Standard output, before the graphics mode is open.
void console_write(const char* text);
// Ends the program with a status; never returns.
[[noreturn]] void program_exit(int16_t status);
