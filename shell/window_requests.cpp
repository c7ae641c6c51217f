// The program's requests to the window's thread (see window_requests.h).
#include "shell/window_requests.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The handshake, under its lock.
struct Requests {
    std::mutex lock;
    std::condition_variable asked, answered;
    WindowCalls calls = {};
    bool served = false;          // the window's thread serves from now
    // One slot, not a queue: a new request replaces one not yet picked up.
    WindowRequest waiting = REQUEST_NONE;
    // Cleared by each ask, so that an earlier answer does not end the next wait.
    bool done = false;
    bool opened = false;          // the answer to REQUEST_OPEN
    int exit_status = 0;
};
static Requests requests;

void requests_start(const WindowCalls& calls)
{
    std::lock_guard<std::mutex> hold(requests.lock);
    requests.calls = calls;
    requests.served = true;
}

void requests_reset()
{
    std::lock_guard<std::mutex> hold(requests.lock);
    requests.calls = {};
    requests.served = requests.done = requests.opened = false;
    requests.waiting = REQUEST_NONE;
    requests.exit_status = 0;
}

bool requests_served()
{
    std::lock_guard<std::mutex> hold(requests.lock);
    return requests.served;
}

// Called with the lock held.
static void ask(WindowRequest r)
{
    requests.waiting = r;
    requests.done = false;
    requests.asked.notify_all();
    // Runs with the lock held, so wake must only signal: calling requests_serve from it would lock
    // the same mutex twice.
    if (requests.calls.wake != nullptr)
        requests.calls.wake();
}

bool request(WindowRequest r)
{
    std::unique_lock<std::mutex> hold(requests.lock);
    ask(r);
    // The wait releases the lock so that the window's thread can serve; the test of done guards
    // against spurious wakeups.
    requests.answered.wait(hold, [] { return requests.done; });
    return requests.opened;
}

void request_exit(int status)
{
    {
        std::lock_guard<std::mutex> hold(requests.lock);
        // Set under the same lock as the request, so the serving thread sees both together.
        requests.exit_status = status;
        ask(REQUEST_EXIT);
    }
    // Asleep, holding nothing that the process's end takes down.
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

void requests_serve()
{
    std::unique_lock<std::mutex> hold(requests.lock);
    const WindowRequest r = requests.waiting;
    if (r == REQUEST_NONE)
        return;
    // Emptied before the call, so the same request is not served twice.
    requests.waiting = REQUEST_NONE;
    const WindowCalls calls = requests.calls;
    const int status = requests.exit_status;
    // The calls run unlocked, on copies taken above, so a slow open does not block
    // requests_served.
    hold.unlock();
    bool ok = false;
    if (r == REQUEST_OPEN)
        ok = calls.open();
    else if (r == REQUEST_CLOSE)
        calls.close();
    else
        calls.exit(status); // the program's thread waits for good now
    hold.lock();
    // Stays false after a close, so request returns true only for a successful open.
    requests.opened = ok;
    requests.done = true;
    requests.answered.notify_all();
}

void requests_serve_first()
{
    {
        std::unique_lock<std::mutex> hold(requests.lock);
        // The test comes before any sleep, so a request asked earlier is not missed. The block
        // then frees the lock, which requests_serve takes itself.
        requests.asked.wait(hold, [] { return requests.waiting != REQUEST_NONE; });
    }
    requests_serve();
}
