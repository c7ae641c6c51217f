// Window back end: SDL on the main thread, the program on its own; frames, keys, pace.
//
// The program thread owns the canvas and never calls SDL but to wake the main thread
// (SDL_PushEvent is safe from any thread). The main thread owns the window and presents
// copies of the canvas that the program hands over between two steps, so a slow display
// never holds a run up and a picture is never half a step. Everything the two share is
// in shell/showing; what a key, a click or the wheel does, in shell/window_input.
#include "hosts/sdl/window.h"
#include "hosts/sdl/ending.h"
#include "hosts/sdl/identity.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "app/program.h"
#include "app/save.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "shell/fit.h"
#include "shell/pixels.h"
#include "shell/recording.h"
#include "shell/showing.h"
#include "shell/window_input.h"
#include "shell/window_requests.h"
#include "hosts/sdl/keymap.h"

enum {
    FRAME_TRIES = 25, // 10 ms each, for the window manager to tell the window's frame
    // A display named that does not answer yet (a server starting or busy) is asked
    // again this often, for this long, before the program refuses it.
    DETECT_RETRY_MS = 50,
    DETECT_WAIT_MS = 3000,
};

// The window and what the main thread keeps of it; `detected` is the program thread's.
struct SdlWindow {
    bool detected = false;      // a display able to show 640 x 480
    int shown_display = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr; // the shown picture through the palette
    bool text_taken = false;    // the last event was a press that gave its own codes
    Uint32 hold_event = 0;      // a timer's word: a finger's hold time is up
    Uint32 wake_event = 0;      // the program's nudge to the main thread
};
static SdlWindow sdl;

// ---- the main thread: the window ----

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

// Whether the environment names a display to show on (X's or Wayland's): without one
// there is nothing to wait for.
static bool display_named()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0')
            return true;
    }
    return false;
}

static bool detect()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a graphics card (a virtual machine, Xvfb, a remote display) Mesa draws in
    // software on a thread per processor, which would take turns with the run's thread
    // for a 640 x 480 picture a frame: one thread, the main one, is plenty. A user's own
    // setting stands; a graphics card's driver has no use for it.
    setenv("LP_NUM_THREADS", "0", 0);
    // Without a Wayland display named there is none to find, and Wayland's library says so
    // on standard error when SDL looks: the refusal must be all a user sees.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland == nullptr || *wayland == '\0')
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    for (int waited = 0;; waited += DETECT_RETRY_MS) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            sdl.shown_display = vga_display();
            if (sdl.shown_display >= 0)
                return true;
            SDL_Quit();
        }
        if (!display_named() || waited >= DETECT_WAIT_MS)
            return false;
        SDL_Delay(DETECT_RETRY_MS);
    }
}

// The window at the largest whole scale whose frame fits the desktop beside its panels,
// the frame in the middle. The window manager tells the frame only once the window is
// shown, so the first guess leaves it out and a second one may shrink the window. When
// not even 640 x 480 and its frame fit (a 640 x 480 desktop), full screen.
static void fit_window()
{
    SDL_Rect desk;
    if (SDL_GetDisplayUsableBounds(sdl.shown_display, &desk) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    for (int tries = 0; tries < FRAME_TRIES; tries++) { // no window manager: no frame
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(sdl.window, &top, &left, &bottom, &right) != 0 ||
            top + left + bottom + right > 0)
            break;
        SDL_Delay(10);
    }
    const Area a = window_on_desk({desk.x, desk.y, desk.w, desk.h}, {left, top, right, bottom}, 0);
    if (a.w == 0) {
        SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowSize(sdl.window, a.w, a.h);
    SDL_SetWindowPosition(sdl.window, a.x, a.y);
}

static void close_window()
{
    SDL_DestroyTexture(sdl.texture); // each refuses a null one, harmlessly
    SDL_DestroyRenderer(sdl.renderer);
    SDL_DestroyWindow(sdl.window);
    sdl.texture = nullptr;
    sdl.renderer = nullptr;
    sdl.window = nullptr;
    display_window_closed();
}

// The pace, or for two seconds after F12 what it did.
static void set_title()
{
    char text[256];
    if (sdl.window != nullptr && input_title_changed(text, sizeof text))
        SDL_SetWindowTitle(sdl.window, text);
}

// The picture through the palette into the texture; streaming, so no copy of our own.
static void copy_picture()
{
    void* mem;
    int pitch;
    if (SDL_LockTexture(sdl.texture, nullptr, &mem, &pitch) != 0)
        return;
    uint32_t colours[16];
    palette_pixels(PIXELS_ARGB, colours);
    picture_pixels(picture_with_help(), colours, mem, pitch);
    SDL_UnlockTexture(sdl.texture);
}

static bool open_window()
{
    SDL_Rect desk;
    int s = 1;
    if (SDL_GetDisplayUsableBounds(sdl.shown_display, &desk) == 0 &&
        fitting_scale(desk.w, desk.h) > 1)
        s = fitting_scale(desk.w, desk.h);
    char text[256];
    input_title_changed(text, sizeof text);
    const int at = SDL_WINDOWPOS_CENTERED_DISPLAY(sdl.shown_display);
    // Hidden until its renderer is made: an accelerated renderer makes the window again
    // (for a visual of its own), which a shown one would show as a window that opens,
    // closes and opens again.
    sdl.window = SDL_CreateWindow(text, at, at, SCR_W * s, SCR_H * s,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (sdl.window != nullptr)
        window_icon_set(sdl.window);
    // No vsync: the main thread also reads the keys.
    if (sdl.window != nullptr)
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer != nullptr)
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, SCR_W, SCR_H);
    if (sdl.texture == nullptr) {
        close_window();
        return false;
    }
    SDL_SetWindowMinimumSize(sdl.window, SCR_W, SCR_H);
    catch_display_loss(sdl.window);
    SDL_ShowWindow(sdl.window);
    fit_window();
    showing_blank();
    copy_picture();
    return true;
}

// ---- the main thread: presenting ----

// The picture's place in the window's output (shell/fit.h).
static Area place_in_output()
{
    int w = SCR_W, h = SCR_H;
    SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
    return shown_place(w, h, (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) != 0);
}

static void present()
{
    if (sdl.renderer == nullptr)
        return;
    Area a = place_in_output();
    SDL_Rect place = {a.x, a.y, a.w, a.h};
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &place);
    SDL_RenderPresent(sdl.renderer);
}

// The picture shown again now: the help came or went, or changed its language.
static void show_again()
{
    if (sdl.renderer != nullptr) {
        copy_picture();
        present();
    }
}

// ---- the main thread: events ----

// F11: full screen on or off.
static void full_screen()
{
    if (sdl.window == nullptr)
        return;
    bool full = (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A press that the window or its own codes took drops the text it types.
static void key_down(const SDL_KeyboardEvent& key)
{
    bool ctrl_or_alt = (key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
    KeyCodes k = key_press_codes(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    sdl.text_taken = input_key(own_key(key.keysym.sym), key.repeat, ctrl_or_alt, k) || !k.text;
}

// A window point's screen point, (-1, -1) off the picture; false with no picture shown.
static bool screen_point(int wx, int wy, int* x, int* y)
{
    if (sdl.renderer == nullptr)
        return false;
    int ww, wh, ow, oh;
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    if (SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh) != 0 || ww <= 0 || wh <= 0)
        return false;
    // Window points to output pixels (a high-density display has more), then the screen.
    if (!picture_point(place_in_output(), int(int64_t(wx) * ow / ww),
                       int(int64_t(wy) * oh / wh), x, y))
        *x = *y = -1;
    return true;
}

// A click or a tap at a window point, at its screen point (shell/window_input.h).
static void click(int wx, int wy, MouseButton button, bool by_finger = false)
{
    int x, y;
    if (screen_point(wx, wy, &x, &y))
        input_click(button, x, y, by_finger);
}

// The wheel: each notch away from the user is Up, towards the user Down; tilted, Right
// and Left. A turn that takes the help down goes no further.
static void wheel(const SDL_MouseWheelEvent& e)
{
    const int flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    int wx, wy, x, y;
    SDL_GetMouseState(&wx, &wy);
    if (!screen_point(wx, wy, &x, &y))
        x = y = -1;
    if (!input_wheel(flip * e.y, false, x, y))
        input_wheel(flip * e.x, true, x, y);
}

// The timer's thread: a finger's hold time is up; the main thread decides what it was.
static Uint32 hold_time_up(Uint32, void* type)
{
    SDL_Event e{};
    e.type = Uint32(uintptr_t(type));
    SDL_PushEvent(&e);
    return 0;
}

// A finger, or the time of one held (shell/touch.h): a tap the left button, a hold
// the right, pressed as the mouse's. SDL's own mouse presses for the touch are left out.
static void finger(const SDL_Event& e)
{
    int ww = 0, wh = 0;
    if (sdl.window != nullptr)
        SDL_GetWindowSize(sdl.window, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return;
    const FingerPhase phase = e.type == SDL_FINGERDOWN ? FINGER_DOWN
                              : e.type == SDL_FINGERUP ? FINGER_UP
                                                       : FINGER_MOVE;
    const SDL_TouchFingerEvent& f = e.tfinger;
    const TouchPress p = e.type == sdl.hold_event
                             ? input_finger_time(e.common.timestamp)
                             : input_finger(phase, f.touchId, f.fingerId, f.x, f.y, ww, wh,
                                            f.timestamp);
    if (e.type == SDL_FINGERDOWN) {
        if (sdl.hold_event == 0)
            sdl.hold_event = SDL_RegisterEvents(1);
        SDL_AddTimer(TOUCH_HOLD_MS, hold_time_up,
                     reinterpret_cast<void*>(uintptr_t(sdl.hold_event)));
    }
    if (p.pressed)
        click(p.x, p.y, p.button, true);
}

void window_event(const SDL_Event& e)
{
    // A press that gave its own codes is followed at once by the text it typed, if any.
    bool after_taken_key = sdl.text_taken;
    sdl.text_taken = false;
    switch (e.type) {
    case SDL_QUIT:
        end_now();
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            end_now();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            present();
        break;
    case SDL_KEYDOWN:
        key_down(e.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID &&
            (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT))
            click(e.button.x, e.button.y,
                  e.button.button == SDL_BUTTON_LEFT ? MOUSE_LEFT : MOUSE_RIGHT);
        break;
    case SDL_MOUSEWHEEL:
        wheel(e.wheel);
        break;
    case SDL_TEXTINPUT:
        if (!after_taken_key)
            input_text(typed_text_codes(e.text.text)); // + and - are the window's
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e);
        break;
    default:
        if (sdl.hold_event != 0 && e.type == sdl.hold_event)
            finger(e);
        break;
    }
}

// The program's thread waits for good meanwhile.
[[noreturn]] void end_process(int status)
{
    SDL_Quit();
    std::exit(status);
}

[[noreturn]] static void serve()
{
    for (;;) {
        SDL_Event e;
        const int wait = input_next_look_ms();
        if (wait < 0 && !SDL_WaitEvent(&e))
            end_now(); // the event system is gone: nothing more can be shown
        if ((wait < 0 || SDL_WaitEventTimeout(&e, wait)) && e.type != sdl.wake_event)
            window_event(e);
        while (SDL_PollEvent(&e))
            if (e.type != sdl.wake_event)
                window_event(e);
        requests_serve();
        input_time();
        if (showing_take_picture()) { // the newest picture handed over, not yet shown
            show_again();
            showing_want_frame();
        }
        set_title();
    }
}

// ---- the program thread ----

static void wake_main()
{
    SDL_Event e{};
    e.type = sdl.wake_event;
    SDL_PushEvent(&e);
}

// ---- what the shell asks of the window (shell/host.h) ----

static void picture_ready()
{
    if (requests_served())
        wake_main();
}

static const Host host = {false,        HELP_SAVE_F12,        picture_ready, wake_main,
                          nullptr,      showing_plain_wait,   save_now,      recording_write_file,
                          show_again,   set_title,            full_screen};

int window_run(int pace, Lang lang, const Experiment& experiment)
{
    catch_signals();
    showing_start(host, pace, lang);
    showing_prepare(experiment);
    sdl.detected = detect();
    if (!sdl.detected)
        return ising_main(); // it only prints its refusal
    sdl.wake_event = SDL_RegisterEvents(1);
    requests_start({open_window, close_window, end_process, wake_main});
    std::thread([] { program_exit(int16_t(ising_main())); }).detach();
    serve();
}

// ---- graphics mode (program thread) ----

void detectgraph(int16_t* driver, int16_t* mode)
{
    showing_detected(sdl.detected, driver, mode);
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path; // one mode, and no driver file to look for
    showing_graph_opened(sdl.detected && request(REQUEST_OPEN), driver);
}

void closegraph()
{
    if (sdl.detected)
        request(REQUEST_CLOSE);
    canvas_close();
}
