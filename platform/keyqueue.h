// The console's type-ahead buffer: key codes waiting for getch, for the back ends that
// take keys from a desktop (the window, the browser, Windows).
//
// 64 codes; a key that does not fit whole is dropped, as a full keyboard buffer drops it
// (an extended key is both its codes or neither). Looking never takes a code, so kbhit
// is key_queue_count() > 0. Plain data and functions, no locking: a back end that fills
// the queue on one thread and reads it on another guards it with its own lock. Each back
// end keeps its queue file-static.
#pragma once

#include <cstdint>

enum { KEY_QUEUE_SIZE = 64 };

struct KeyQueue {
    uint8_t codes[KEY_QUEUE_SIZE]; // ring buffer
    int head = 0;                  // index of the oldest code
    int count = 0;
};

// Appends one key's n codes (1 or 2), or nothing when they do not all fit; false then.
bool key_queue_push(KeyQueue* q, const uint8_t* codes, int n);
// Codes waiting.
int key_queue_count(const KeyQueue& q);
// Takes the oldest code; the queue must not be empty.
uint8_t key_queue_pop(KeyQueue* q);
// Whether an Esc is among the waiting codes.
bool key_queue_has_esc(const KeyQueue& q);
// run_ended (platform/backend.h): removes every waiting Esc, the other codes keep their
// order. No key's second code is 27, so every 27 waiting is an Esc.
void key_queue_drop_esc(KeyQueue* q);
// Empties the queue.
void key_queue_clear(KeyQueue* q);
