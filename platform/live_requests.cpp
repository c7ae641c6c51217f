// The queue of live changes of T and H, between the back end's threads and the program.
#include "platform/live_requests.h"

#include <mutex>

static std::mutex lock;
static LiveRequest ring[LIVE_QUEUE_SIZE];
static int head;   // index of the oldest request
static int count;

bool live_post(const LiveRequest& r)
{
    std::lock_guard<std::mutex> hold(lock);
    if (count == LIVE_QUEUE_SIZE)
        return false;
    ring[(head + count) % LIVE_QUEUE_SIZE] = r;
    count++;
    return true;
}

bool live_take(LiveRequest* r)
{
    std::lock_guard<std::mutex> hold(lock);
    if (count == 0)
        return false;
    *r = ring[head];
    head = (head + 1) % LIVE_QUEUE_SIZE;
    count--;
    return true;
}

bool live_pending()
{
    std::lock_guard<std::mutex> hold(lock);
    return count > 0;
}

void live_clear()
{
    std::lock_guard<std::mutex> hold(lock);
    head = 0;
    count = 0;
}
