// The Linux window ended from outside: a signal, the X display lost, the window destroyed
// by another program. Each ends the process at once, as a close of the window does.
#pragma once

#include <SDL.h>

// Ends the process from the main thread, the signals' thread or Xlib's handlers, the
// program wherever it is: a recording running is kept first, nothing else is left to
// save. No SDL_Quit: the program thread may be pushing an event meanwhile.
[[noreturn]] void end_now();
// SIGINT and SIGTERM end the process, on a thread of their own, and SIGPIPE is ignored;
// called before any other thread starts, so that every thread blocks them.
void catch_signals();
// Xlib's faults on this window's display, and on the window itself, end the process.
void catch_display_loss(SDL_Window* window);
// The window was closed by the program (closegraph): an error on it is harmless now.
void display_window_closed();
