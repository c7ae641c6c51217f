// The type-ahead buffer of key codes (see keyqueue.h).
#include "platform/keyqueue.h"

#include "core/keys.h"

// Keeps the waiting codes in a ring: the oldest is at `head`, the others follow it, wrapping at
// the end. With head 62, code 3 lies at index 65 % 64 = 1. Pushing moves only `count`; popping
// moves both.
static uint8_t& at(KeyQueue* q, int i)
{
    return q->codes[(q->head + i) % KEY_QUEUE_SIZE];
}

bool key_queue_push(KeyQueue* q, const uint8_t* codes, int n)
{
    if (q->count + n > KEY_QUEUE_SIZE)
        return false;
    for (int i = 0; i < n; i++)
        at(q, q->count + i) = codes[i];
    q->count += n;
    return true;
}

int key_queue_count(const KeyQueue& q)
{
    return q.count;
}

uint8_t key_queue_pop(KeyQueue* q)
{
    uint8_t code = q->codes[q->head];
    q->head = (q->head + 1) % KEY_QUEUE_SIZE;
    q->count--;
    return code;
}

bool key_queue_has_esc(const KeyQueue& q)
{
    for (int i = 0; i < q.count; i++)
        if (q.codes[(q.head + i) % KEY_QUEUE_SIZE] == KEY_ESC)
            return true;
    return false;
}

void key_queue_drop_esc(KeyQueue* q)
{
    int kept = 0;
    for (int i = 0; i < q->count; i++) {
        uint8_t code = at(q, i);
        // Compacts in place: `kept` never passes `i`, so no unread code is overwritten.
        if (code != KEY_ESC)
            at(q, kept++) = code;
    }
    q->count = kept;
}

void key_queue_clear(KeyQueue* q)
{
    q->head = 0;
    q->count = 0;
}
