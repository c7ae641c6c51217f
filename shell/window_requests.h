// The program's requests to the thread that owns the window: open it, close it, end the
// process. For a host whose window may be touched only on its own thread (SDL's main
// thread, the Windows program's window thread): the program's thread asks and waits for
// the answer; the window's thread serves the request between its events. One handshake,
// decided here; the host gives the calls that do each.
#pragma once

enum WindowRequest {
    REQUEST_NONE,
    REQUEST_OPEN,  // answered true when the window could be opened
    REQUEST_CLOSE,
    REQUEST_EXIT,  // the process ends on the window's thread; never answered
};

struct WindowCalls {
    bool (*open)();        // on the window's thread: the window, or false
    void (*close)();       // on the window's thread
    void (*exit)(int);     // on the window's thread: ends the process with the status
    void (*wake)();        // on the program's thread: the window's thread is to serve
};                         // (null for a request the host never asks, or no wake needed)

// The window's thread serves requests from now on, by these calls.
void requests_start(const WindowCalls& calls);
// Whether it does: before, the program's thread does all itself.
bool requests_served();
// None served, none waiting, as at the program's start: for the tests, which start many
// programs' worth in one process.
void requests_reset();

// ---- the program's thread ----
// Asks for r and waits until it is done; true when an open opened the window.
bool request(WindowRequest r);
// Asks the window's thread to end the process with the status, and waits for good.
[[noreturn]] void request_exit(int status);

// ---- the window's thread ----
// The request waiting, if any, done and answered.
void requests_serve();
// Waits until a request is asked, then serves it (a window thread's first act).
void requests_serve_first();
