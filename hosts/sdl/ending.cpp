// The Linux window ended from outside (see ending.h).
#include "hosts/sdl/ending.h"

#include <SDL_syswm.h>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include "shell/showing.h"

typedef int (*XErrorHandlerFn)(Display*, XErrorEvent*);

// What the error handler tells apart, set on the main thread before any error.
struct XWindows {
    unsigned long shown;      // the window's X id, to tell its errors
    unsigned long closed;     // the id of the window closegraph closed, or 0
    XErrorHandlerFn xlib_own; // Xlib's own handler: prints the error and exits 1
};
static XWindows x_windows;

void end_now()
{
    showing_end();
    _exit(0);
}

// ---- ending from outside ----

// SIGINT and SIGTERM reach only a thread of their own (every thread started after this
// blocks them), which ends the process outside a handler, so that it may write.
void catch_signals()
{
    // A write to a display that is gone would end the process by SIGPIPE (status 141)
    // before Xlib could tell: ignored, the write fails and Xlib's handler below ends the
    // program as a close does.
    signal(SIGPIPE, SIG_IGN);
    static sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::thread([] {
        int got = 0;
        while (sigwait(&ending, &got) != 0) {
        }
        end_now();
    }).detach();
}

// A lost X connection would otherwise end in Xlib's exit(1) from inside SDL, or worse.
static int on_display_lost(Display*)
{
    end_now();
}


// The window destroyed from outside (xdotool windowclose) sends no close request: the
// next request on it fails. That is a close like any other.
static int on_x_error(Display* d, XErrorEvent* e)
{
    if (x_windows.shown != 0 && e->resourceid == x_windows.shown)
        end_now();
    // SDL wakes its event wait by an event sent to a window; one sent to the window just
    // closed, as the program ends, fails harmlessly.
    if (x_windows.closed != 0 && e->resourceid == x_windows.closed)
        return 0;
    return x_windows.xlib_own != nullptr ? x_windows.xlib_own(d, e) : 0;
}

// SDL loads Xlib itself; reach the already loaded copy to install the handlers.
void catch_display_loss(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    x_windows.shown = info.info.x11.window;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr)
        return;
    typedef int (*IoHandler)(Display*);
    typedef IoHandler (*SetIoHandler)(IoHandler);
    typedef XErrorHandlerFn (*SetErrorHandler)(XErrorHandlerFn);
    SetIoHandler set_io = reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"));
    SetErrorHandler set_error =
        reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
    if (set_io != nullptr)
        set_io(on_display_lost);
    if (set_error != nullptr)
        x_windows.xlib_own = set_error(on_x_error);
    dlclose(x11);
}

void display_window_closed()
{
    x_windows.closed = x_windows.shown;
    x_windows.shown = 0;
}
