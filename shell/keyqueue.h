// The console's type-ahead buffer: key codes waiting for getch, for the back ends that
// take keys from a desktop (the window, the browser, Windows); and, of the same making,
// the backlog behind it (shell/typeahead.h).
//
// 64 codes; a key that does not fit whole is dropped, as a full keyboard buffer drops it
// (an extended key is both its codes or neither). Looking never takes a code, so kbhit
// is key_queue_count() > 0. Plain data and functions, no locking: a back end that fills
// the queue on one thread and reads it on another guards it with its own lock.
#pragma once

#include <cstdint>

enum {
    KEY_QUEUE_SIZE = 64,
    BACKLOG_SIZE = 65536,
};

// A ring of SIZE key codes; instantiated for the two sizes above only (keyqueue.cpp).
template <int SIZE> struct CodeRing {
    uint8_t codes[SIZE]; // ring buffer
    int head = 0;        // index of the oldest code
    int count = 0;
};
typedef CodeRing<KEY_QUEUE_SIZE> KeyQueue;
typedef CodeRing<BACKLOG_SIZE> Backlog;

// Appends one key's n codes (1 or 2), or nothing when they do not all fit; false then.
template <int SIZE> bool key_queue_push(CodeRing<SIZE>* q, const uint8_t* codes, int n);
// Codes waiting.
template <int SIZE> int key_queue_count(const CodeRing<SIZE>& q);
// Takes the oldest code; the queue must not be empty.
template <int SIZE> uint8_t key_queue_pop(CodeRing<SIZE>* q);
// Whether an Esc is among the waiting codes.
template <int SIZE> bool key_queue_has_esc(const CodeRing<SIZE>& q);
// run_ended (platform/backend.h): removes every waiting Esc, the other codes keep their
// order. No key's second code is 27, so every 27 waiting is an Esc.
template <int SIZE> void key_queue_drop_esc(CodeRing<SIZE>* q);
