// Window back end: detection, the SDL window showing the canvas, the key queue, signals.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/keyqueue.h"
#include "platform/sdl/keymap.h"

enum {
    PUMP_MS = 2,     // a run looks at the window no more often than this
    PRESENT_MS = 16, // and shows the canvas at most about 60 times a second,
    PRESENT_SHARE = 100, // and in a run at most a hundredth of the time: wait 100x its cost
};

// ---- the window ----
static int shown_display;         // the display found able to show 640 x 480
static SDL_Window* window;
static SDL_Renderer* renderer;
static SDL_Texture* texture;      // the canvas through the palette
static uint32_t shown_generation; // canvas_generation last copied into the texture
static bool expose_pending;       // the window lost its contents or changed size
static int64_t last_pump_ms;      // monotonic milliseconds of the last look at events
static int64_t last_present_ms;   // and of the last present
static int64_t present_gap_ms = PRESENT_MS; // least time between presents in a run

// ---- the keyboard ----
static KeyQueue queue;            // codes waiting for getch
static bool text_taken;           // the last event was a press that gave its own codes

static int64_t now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t); // a few ms of resolution is enough, and cheap
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// ---- ending from outside ----

// Ctrl+C or a kill: the program has nothing to save, so it ends on the spot.
static void on_signal(int)
{
    _exit(0);
}

static void catch_signals()
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// A lost X connection would otherwise end in Xlib's exit(1) from inside SDL, or worse.
static int on_display_lost(void*)
{
    _exit(0);
}

// SDL loads Xlib itself; reach the already loaded copy to install the handler.
static void catch_display_loss()
{
    const char* video = SDL_GetCurrentVideoDriver();
    if (video == nullptr || std::strcmp(video, "x11") != 0)
        return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr)
        return;
    typedef int (*IoHandler)(void*);
    typedef IoHandler (*SetIoHandler)(IoHandler);
    SetIoHandler set = reinterpret_cast<SetIoHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set != nullptr)
        set(on_display_lost);
    dlclose(x11);
}

// ---- graphics mode ----

// The first display whose desktop holds 640 x 480, or -1. SDL falls back on drivers
// that draw into memory when there is no screen; those show nothing to anyone.
static int vga_display()
{
    const char* video = SDL_GetCurrentVideoDriver();
    if (video == nullptr || std::strcmp(video, "offscreen") == 0 ||
        std::strcmp(video, "dummy") == 0 || std::strcmp(video, "evdev") == 0)
        return -1;
    int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; i++) {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(i, &m) == 0 && m.w >= SCR_W && m.h >= SCR_H)
            return i;
    }
    return -1;
}

void detectgraph(int16_t* driver, int16_t* mode)
{
    catch_signals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    *driver = 0;
    *mode = 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return;
    shown_display = vga_display();
    if (shown_display < 0) {
        SDL_Quit();
        return;
    }
    *driver = VGA;
    *mode = VGAHI;
}

// The largest whole multiple of 640 x 480 that fits the desktop, at least 1.
static int window_scale()
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(shown_display, &r) != 0)
        return 1;
    int s = r.w / SCR_W < r.h / SCR_H ? r.w / SCR_W : r.h / SCR_H;
    return s < 1 ? 1 : s;
}

static void close_window()
{
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path; // one mode, and no driver file to look for
    int s = window_scale();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window = SDL_CreateWindow("Model Isinga", SDL_WINDOWPOS_CENTERED_DISPLAY(shown_display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(shown_display), SCR_W * s,
                              SCR_H * s, SDL_WINDOW_RESIZABLE);
    // No vsync: presenting must never hold up a run.
    if (window != nullptr)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && SDL_RenderSetLogicalSize(renderer, SCR_W, SCR_H) == 0)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, SCR_W, SCR_H);
    if (texture == nullptr) {
        close_window();
        *driver = GR_NOT_FOUND;
        canvas_close();
        return;
    }
    catch_display_loss();
    canvas_open();
    shown_generation = canvas_generation - 1;
    expose_pending = true;
}

void closegraph()
{
    close_window();
    canvas_close();
}

// ---- presenting ----

// The canvas through the palette into the texture; streaming, so no copy of our own.
static void copy_canvas()
{
    void* mem;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &mem, &pitch) != 0)
        return;
    uint32_t argb[16];
    for (int i = 0; i < 16; i++)
        argb[i] = 0xff000000u | uint32_t(palette[i].r) << 16 | uint32_t(palette[i].g) << 8 |
                  palette[i].b;
    for (int y = 0; y < SCR_H; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mem) + y * pitch);
        for (int x = 0; x < SCR_W; x++)
            row[x] = argb[canvas[y][x] & 15];
    }
    SDL_UnlockTexture(texture);
    shown_generation = canvas_generation;
}

// Fine-grained milliseconds, to time a present itself.
static double exact_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

static void present()
{
    if (renderer == nullptr)
        return;
    double start = exact_ms();
    if (shown_generation != canvas_generation)
        copy_canvas();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    expose_pending = false;
    last_present_ms = now_ms();
    // A slow display (a virtual X server draws in software) is shown less often, so that
    // the run never waits on it for more than a hundredth of its time: the copies also
    // evict the step's data from the caches, and with the present step a twentieth
    // measured 1.25-1.4x the headless run under Xvfb, a hundredth about 1.0.
    int64_t gap = int64_t((exact_ms() - start) * PRESENT_SHARE);
    present_gap_ms = gap > PRESENT_MS ? gap : int64_t(PRESENT_MS);
}

static void present_if_changed()
{
    if (expose_pending || shown_generation != canvas_generation)
        present();
}

// ---- the keyboard ----

static void push_codes(const KeyCodes& k)
{
    key_queue_push(&queue, k.c, k.n);
}

static void toggle_full_screen()
{
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    expose_pending = true;
}

static void handle_event(const SDL_Event& e)
{
    // A press that gave its own codes is followed at once by the text it typed, if any.
    bool after_taken_key = text_taken;
    text_taken = false;
    switch (e.type) {
    case SDL_QUIT:
        program_exit(0);
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            program_exit(0);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            expose_pending = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
            if (!e.key.repeat && window != nullptr)
                toggle_full_screen();
            text_taken = true;
        } else {
            KeyCodes k = key_press_codes(e.key.keysym.sym, e.key.keysym.scancode,
                                         e.key.keysym.mod);
            push_codes(k);
            text_taken = !k.text;
        }
        break;
    case SDL_TEXTINPUT:
        if (!after_taken_key)
            push_codes(typed_text_codes(e.text.text));
        break;
    default:
        break;
    }
}

static void pump_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle_event(e);
    last_pump_ms = now_ms();
}

int16_t getch()
{
    while (key_queue_count(queue) == 0) {
        present_if_changed();
        SDL_Event e;
        if (SDL_WaitEvent(&e))
            handle_event(e);
        else
            SDL_Delay(10);
    }
    return key_queue_pop(&queue);
}

// Runs once per relaxation step: costs one clock reading unless the window is due.
int16_t kbhit()
{
    if (key_queue_count(queue) > 0)
        return 1;
    int64_t t = now_ms();
    if (t - last_pump_ms >= PUMP_MS) {
        pump_events();
        if (expose_pending || t - last_present_ms >= present_gap_ms)
            present_if_changed();
    }
    return key_queue_count(queue) > 0;
}

void run_ended()
{
    key_queue_drop_esc(&queue);
}

// ---- system ----

int32_t clock_seconds()
{
    return int32_t(time(nullptr));
}

void console_write(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void program_exit(int16_t status)
{
    SDL_Quit();
    std::exit(status);
}
