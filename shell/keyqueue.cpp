// The type-ahead buffer of key codes, and the backlog of the same making (see keyqueue.h).
#include "shell/keyqueue.h"

#include "core/keys.h"

// Waiting codes sit in a circular window of the array: head is the oldest, count says how many
// follow, and positions wrap modulo SIZE. With 64 slots, head 62 and count 3, they are in slots
// 62, 63 and 0.
template <int SIZE> static uint8_t& at(CodeRing<SIZE>* q, int i)
{
    return q->codes[(q->head + i) % SIZE];
}

template <int SIZE> bool key_queue_push(CodeRing<SIZE>* q, const uint8_t* codes, int n)
{
    // Checked before anything is written, so a refused key leaves no half behind: at 63 of 64 a
    // single code still fits, a pair does not.
    if (q->count + n > SIZE)
        return false;
    for (int i = 0; i < n; i++)
        at(q, q->count + i) = codes[i];
    q->count += n;
    return true;
}

template <int SIZE> int key_queue_count(const CodeRing<SIZE>& q)
{
    return q.count;
}

template <int SIZE> uint8_t key_queue_pop(CodeRing<SIZE>* q)
{
    uint8_t code = q->codes[q->head];
    q->head = (q->head + 1) % SIZE;
    q->count--;
    return code;
}

template <int SIZE> bool key_queue_has_esc(const CodeRing<SIZE>& q)
{
    // The wrap is written out here because at() takes a mutable queue.
    for (int i = 0; i < q.count; i++)
        if (q.codes[(q.head + i) % SIZE] == KEY_ESC)
            return true;
    return false;
}

template <int SIZE> void key_queue_drop_esc(CodeRing<SIZE>* q)
{
    // Compacts in place: kept never passes i, so a write cannot destroy an unread code. head stays
    // put.
    int kept = 0;
    for (int i = 0; i < q->count; i++) {
        uint8_t code = at(q, i);
        if (code != KEY_ESC)
            at(q, kept++) = code;
    }
    q->count = kept;
}

// The queue and the backlog: the only two sizes.
template bool key_queue_push(KeyQueue*, const uint8_t*, int);
template int key_queue_count(const KeyQueue&);
template uint8_t key_queue_pop(KeyQueue*);
template bool key_queue_has_esc(const KeyQueue&);
template void key_queue_drop_esc(KeyQueue*);
template bool key_queue_push(Backlog*, const uint8_t*, int);
template int key_queue_count(const Backlog&);
template uint8_t key_queue_pop(Backlog*);
template bool key_queue_has_esc(const Backlog&);
template void key_queue_drop_esc(Backlog*);
