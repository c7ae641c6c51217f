// The canvas handover between the program and the showing side (see handover.h).
#include "shell/handover.h"

#include <cstring>

#include "platform/canvas.h"
#include "shell/pace.h"

// Copy then publish on one side, take then read on the other; both only swap slot indices, so
// writing, ready and shown stay distinct.
bool handover_every_step(int pace)
{
    return pace != PACE_UNLIMITED && pace <= EVERY_STEP_PACE;
}

bool handover_changed(const Handover& h)
{
    return h.generation != canvas_generation;
}

void handover_copy(Handover* h)
{
    std::memcpy(h->pictures[h->writing], canvas, sizeof canvas);
    h->clicks[h->writing] = shown_clicks();
    h->generation = canvas_generation;
}

// From writing 0, ready 1, a publish gives 1, 0; another before a take reuses the untaken picture
// for writing.
void handover_publish(Handover* h)
{
    int t = h->ready;
    h->ready = h->writing;
    h->writing = t;
    h->fresh = true;
}

bool handover_take(Handover* h)
{
    // Without this, a second take would swap the older picture back in.
    if (!h->fresh)
        return false;
    int t = h->ready;
    h->ready = h->shown;
    h->shown = t;
    h->fresh = false;
    return true;
}

const Picture& handover_shown(const Handover& h)
{
    return h.pictures[h.shown];
}

const ClickMap& handover_shown_clicks(const Handover& h)
{
    return h.clicks[h.shown];
}
