// The pace of runs that a showing back end offers (+ and -): the list of paces, the
// window title that names it, and the wait between two steps of a paced run.
//
// Plain code, no platform: every showing back end keeps one Pacer (file-static), steps
// it with pace_faster/pace_slower on + and -, titles its window with pace_title, and does
// the waiting itself with the clock and sleep it has (a condition variable, a timer, an
// event wait), asking pace_wait_us how long. The headless tool has no pace.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/texts.h"

enum {
    PACE_UNLIMITED = 0, // steps as fast as the machine goes
    // The showing back ends' start: a default run (999 steps) in about 20 s, every step
    // shown; + five times is unlimited.
    PACE_DEFAULT = 50,
};

// The paces in steps a second, slowest first; unlimited comes after the last.
extern const int pace_list[];
extern const int pace_list_size;

// The pace a command line names: true with *pace set when text is one of pace_list's
// numbers in plain decimal ("20") or "unlimited", false for anything else (0, "020",
// "20x", 3).
bool pace_parse(const char* text, int* pace);

// +: the next faster pace; 1000 goes to unlimited, unlimited stays.
int pace_faster(int pace);
// -: the next slower pace; unlimited goes to 1000, 1 stays.
int pace_slower(int pace);

// The window title for a pace, in `lang`: "Model Isinga" when unlimited, else
// "Model Isinga - 20 krokow/s" (1 krok/s, 2 kroki/s). Always NUL-terminated within size.
void pace_title(int pace, Lang lang, char* out, size_t size);

// A run's schedule: when the next step may start.
struct Pacer {
    int pace = PACE_UNLIMITED;
    int64_t due_us = 0; // 0: no step yet, the next look at the keyboard starts the count
};

// Sets the pace (from + and -, or the command line); the schedule starts afresh, so a
// change takes effect at the next step.
void pace_set(Pacer* p, int pace);
// A run's look at the keyboard between two steps, at now_us on a monotonic clock in
// microseconds: how long the run must still wait before its next step, 0 to go on.
// The back end waits (at most that long; it may wake early for Esc) and calls again;
// when it returns 0 the step may start, and the next one is due a period later. Lateness
// below a period (a sleep that overslept) is made up at the next step; a run a whole
// period late (slow steps) is not hurried: its schedule starts again from then.
int64_t pace_wait_us(Pacer* p, int64_t now_us);
// A run has ended: the next run's first step is timed from its own start.
void pace_run_ended(Pacer* p);
