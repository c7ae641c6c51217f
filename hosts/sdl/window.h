// The window back end's own interface, for its main() and for tests of its event handling.
#pragma once

#include <SDL_events.h>

#include "app/experiment.h"
#include "platform/texts.h"

// Runs the whole program with the window and returns or ends with its status. SDL (the
// window, its events, rendering and presenting) stays on the calling thread, which must
// be the main one; the program runs on a thread of its own and hands the canvas over
// between two steps. `pace` is the runs' pace at start-up (shell/pace.h), `lang` the
// language shown until F2 changes it; the
// `experiment`'s keys are typed ahead of the program's first key read. Without a
// display the program runs on this thread alone, to print its refusal.
int window_run(int pace, Lang lang, const Experiment& experiment);

// What the window does with one event: keys into the queue, + and - to the pace, F11 to
// full screen, a close to the end. window_run calls it for every event; tests call it
// with made-up events, without a window, and read the queue with kbhit and getch.
void window_event(const SDL_Event& e);

// The program's end with `status`, SDL closed first, on the thread that may call SDL
// (program_exit's before the window serves the program, or the main thread's).
[[noreturn]] void end_process(int status);
