// The type-ahead queue, its backlog and a run's end (see typeahead.h).
#include "shell/typeahead.h"

#include "core/keys.h"

// Moves key codes through two stages, the queue that is read and the backlog behind it. New codes
// enter the queue directly only while the backlog is empty, so a later key cannot overtake an
// earlier one. Taking a code records whether it was an Esc, and the run's end uses that to decide
// whether a late Esc is still watched for.
static bool backlog_empty(const TypeAhead& t)
{
    return t.backlog == nullptr || key_queue_count(*t.backlog) == 0;
}

bool type_ahead_press(TypeAhead* t, const uint8_t* codes, int n)
{
    if (backlog_empty(*t) && key_queue_push(&t->queue, codes, n))
        return true;
    if (!t->in_run && t->backlog != nullptr)
        key_queue_push(t->backlog, codes, n);
    return false;
}

bool type_ahead_press_bounded(TypeAhead* t, const uint8_t* codes, int n)
{
    return backlog_empty(*t) && key_queue_push(&t->queue, codes, n);
}

void type_ahead_put_first(TypeAhead* t, const uint8_t* codes, int n)
{
    Backlog* b = t->backlog;
    // Reserves room for a full queue, however few codes it holds, since those codes move into the
    // backlog below.
    if (n == 0 || b == nullptr || b->count + n + KEY_QUEUE_SIZE > BACKLOG_SIZE)
        return;
    uint8_t waiting[KEY_QUEUE_SIZE];
    int w = 0;
    while (key_queue_count(t->queue) > 0)
        waiting[w++] = key_queue_pop(&t->queue);
    // Written backwards so that codes[0] ends at the head: with n = 2 and w = 3, i runs from 4 to
    // 0, waiting[2] first.
    for (int i = n + w - 1; i >= 0; i--) { // in front of the backlog, from its end
        // Adding BACKLOG_SIZE before the modulo takes head 0 to BACKLOG_SIZE - 1, not below zero.
        b->head = (b->head + BACKLOG_SIZE - 1) % BACKLOG_SIZE;
        b->codes[b->head] = i < n ? codes[i] : waiting[i - n];
        b->count++;
    }
    while (b->count > 0 && key_queue_count(t->queue) < KEY_QUEUE_SIZE) {
        uint8_t next = key_queue_pop(b);
        key_queue_push(&t->queue, &next, 1);
    }
}

int type_ahead_count(const TypeAhead& t)
{
    return key_queue_count(t.queue);
}

uint8_t type_ahead_take(TypeAhead* t)
{
    uint8_t code = key_queue_pop(&t->queue);
    t->took_esc = code == KEY_ESC;
    if (!backlog_empty(*t)) { // one place is free now
        uint8_t next = key_queue_pop(t->backlog);
        key_queue_push(&t->queue, &next, 1);
    }
    return code;
}

bool type_ahead_has_esc(const TypeAhead& t)
{
    return key_queue_has_esc(t.queue);
}

void type_ahead_run_looks(TypeAhead* t)
{
    t->in_run = true;
}

void type_ahead_run_ended(TypeAhead* t, int64_t now_ms)
{
    key_queue_drop_esc(&t->queue);
    if (t->backlog != nullptr)
        key_queue_drop_esc(t->backlog);
    t->in_run = false;
    t->own_end_ms = t->took_esc ? -1 : now_ms;
}

bool type_ahead_late_esc(TypeAhead* t, const uint8_t* codes, int n, int64_t now_ms)
{
    if (t->own_end_ms < 0 || t->in_run)
        return false;
    if (n != 1 || codes[0] != KEY_ESC) {
        t->own_end_ms = -1;
        return false;
    }
    // With an end at 1000, an Esc at 1499 is dropped and one at 1500 is kept.
    return now_ms - t->own_end_ms < LATE_ESC_MS;
}
