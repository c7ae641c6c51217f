// The queue of live changes of T and H, between the back end's threads and the program.
#include "platform/live_requests.h"

#include <mutex>

// The requests posted and not yet taken, oldest first, in a ring under its lock.
struct LiveQueue {
    std::mutex lock;
    LiveRequest ring[LIVE_QUEUE_SIZE];
    int head = 0; // index of the oldest request
    int count = 0;
};

static LiveQueue queue;

bool live_post(const LiveRequest& r)
{
    std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.count == LIVE_QUEUE_SIZE)
        return false;
    queue.ring[(queue.head + queue.count) % LIVE_QUEUE_SIZE] = r;
    queue.count++;
    return true;
}

bool live_take(LiveRequest* r)
{
    std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.count == 0)
        return false;
    *r = queue.ring[queue.head];
    queue.head = (queue.head + 1) % LIVE_QUEUE_SIZE;
    queue.count--;
    return true;
}

bool live_pending()
{
    std::lock_guard<std::mutex> hold(queue.lock);
    return queue.count > 0;
}

void live_clear()
{
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.head = 0;
    queue.count = 0;
}
