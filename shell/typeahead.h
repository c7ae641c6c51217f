// The type-ahead of the showing back ends: the console's 64-code queue that getch and
// kbhit read, the backlog of keys behind a full queue, and a run's end dropping its Escs.
//
// Plain data and functions, no OS and no locking: a back end that fills it on one thread
// and reads it on another guards it with its own lock. Each back end keeps one, file-static.
#pragma once

#include <cstdint>

#include "shell/keyqueue.h"

struct TypeAhead {
    KeyQueue queue; // what getch reads and kbhit sees
    // Keys that came while the queue was full outside a run, in order behind it, so that
    // the menu and the editor read every key however fast they come; without one (the
    // page) they are dropped.
    Backlog* backlog = nullptr;
    bool in_run = false;        // from a run's first look at the keys to its end
};

// A key's n codes (1 or 2) from the desktop: into the queue when nothing waits behind it
// and they fit, else behind it in the backlog outside a run, else dropped as a full
// keyboard buffer drops them. True when they went into the queue (a reader may be woken).
bool type_ahead_press(TypeAhead* t, const uint8_t* codes, int n);
// The page's press: into the queue when nothing waits behind it and they fit, else
// dropped; its backlog holds only the codes put first (below), so that at most 64 codes
// of keys pressed wait.
bool type_ahead_press_bounded(TypeAhead* t, const uint8_t* codes, int n);
// Codes typed ahead of every key waiting (a prepared experiment's keys, at the first key
// read), in order; what the queue does not hold waits behind it. Nothing when the backlog
// has no room for them all, or there is none.
void type_ahead_put_first(TypeAhead* t, const uint8_t* codes, int n);
// Codes waiting in the queue: kbhit is type_ahead_count() > 0.
int type_ahead_count(const TypeAhead& t);
// getch: takes the oldest code (the queue must not be empty); the backlog's oldest code
// moves up into the place it leaves.
uint8_t type_ahead_take(TypeAhead* t);
// Whether an Esc waits in the queue: a paced run's wait ends at once.
bool type_ahead_has_esc(const TypeAhead& t);
// kbhit, between two steps of a run: from now on a full queue drops what comes.
void type_ahead_run_looks(TypeAhead* t);
// run_ended (platform/backend.h): every Esc waiting, in the queue or behind it, came
// during the run and was meant to stop it: dropped; the other codes keep their order.
void type_ahead_run_ended(TypeAhead* t);
