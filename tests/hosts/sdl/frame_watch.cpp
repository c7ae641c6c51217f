// Watches a window's pictures from outside: every time the X server reports it drawn
// (XDamage), reads the step-count field of the status panel and prints a line when it
// shows something new: "<milliseconds since start> <hash>". Prints "ready" first, and
// "damage N" (the draws reported) at the end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

static double now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The field "Krok relaksacji: N" shows N in, on the 640 x 480 canvas.
enum { FIELD_LEFT = 526, FIELD_TOP = 214, FIELD_W = 46, FIELD_H = 11 };

static uint64_t field_hash(Display* d, Window w)
{
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    int s = a.width / 640 < a.height / 480 ? a.width / 640 : a.height / 480;
    if (s < 1)
        s = 1;
    int left = (a.width - 640 * s) / 2 + FIELD_LEFT * s;
    int top = (a.height - 480 * s) / 2 + FIELD_TOP * s;
    XImage* img = XGetImage(d, w, left, top, unsigned(FIELD_W * s), unsigned(FIELD_H * s),
                            AllPlanes, ZPixmap);
    if (img == nullptr)
        return 0;
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < FIELD_H * s; y++)
        for (int x = 0; x < FIELD_W * s; x++)
            h = (h ^ XGetPixel(img, x, y)) * 1099511628211ull;
    XDestroyImage(img);
    return h;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_watch WINDOW_ID SECONDS\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "frame_watch: cannot open the display\n");
        return 1;
    }
    Window w = Window(std::strtoul(argv[1], nullptr, 0));
    int event_base, error_base;
    if (!XDamageQueryExtension(d, &event_base, &error_base)) {
        std::fprintf(stderr, "frame_watch: no DAMAGE extension\n");
        return 1;
    }
    Damage damage = XDamageCreate(d, w, XDamageReportNonEmpty);
    XSync(d, False);
    double start = now_ms(), end = start + 1000.0 * std::atof(argv[2]);
    uint64_t last = field_hash(d, w);
    std::printf("ready\n");
    std::fflush(stdout);
    long draws = 0;
    while (now_ms() < end) {
        if (XPending(d) == 0) {
            pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, int(end - now_ms()) + 1);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != event_base + XDamageNotify)
            continue;
        draws++;
        XDamageSubtract(d, damage, None, None);
        uint64_t h = field_hash(d, w);
        if (h != last) {
            std::printf("%.1f %llx\n", now_ms() - start, static_cast<unsigned long long>(h));
            std::fflush(stdout);
            last = h;
        }
    }
    std::printf("damage %ld\n", draws);
    return 0;
}
