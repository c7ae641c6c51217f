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
    bool took_esc = false;      // the last code taken was an Esc: a run it ends, it stopped
    int64_t own_end_ms = -1;    // when a run last reached its end by itself; -1 none since
};

// How long after a run reached its end by itself an Esc is still that run's: a user who
// meant to stop it a moment late does not leave the program.
enum { LATE_ESC_MS = 500 };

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
// run_ended (platform/backend.h), at now_ms on the back end's monotonic clock: every Esc
// waiting, in the queue or behind it, came during the run and was meant to stop it:
// dropped; the other codes keep their order. A run not stopped by an Esc reached its end
// by itself: an Esc pressed within LATE_ESC_MS after is dropped too (type_ahead_late_esc).
void type_ahead_run_ended(TypeAhead* t, int64_t now_ms);
// A key's codes pressed at now_ms, before they are put in: true when they are an Esc that
// came within LATE_ESC_MS of a run's own end and outside a run, to be dropped. Any other
// key ends that time: the user has gone on, and an Esc after it is meant.
bool type_ahead_late_esc(TypeAhead* t, const uint8_t* codes, int n, int64_t now_ms);
