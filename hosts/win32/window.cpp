// Windows back end: the Win32 window showing the canvas, the keys, the pace, F12, exit.
//
// The window has a thread of its own, which pumps its messages and paints at the
// display's rate; the program's thread never waits on it. Between two steps of a run
// (kbhit) the program hands over a copy of the canvas when the window asks for a frame,
// so every picture is the canvas as it stood between steps. What the two threads share
// is in shell/showing; what a key, a click or the wheel does, in shell/window_input.
#include <windows.h>
#include <windowsx.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/save.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "shell/fit.h"
#include "shell/recording.h"
#include "shell/showing.h"
#include "platform/texts.h"
#include "shell/window_input.h"
#include "hosts/win32/keymap.h"
#include "hosts/win32/window.h"

enum {
    DEFAULT_HZ = 60,      // when the display does not tell its rate
    ICON_ID = 1,          // the icon's resource number (resources.rc.in)
    SIZING_TIMER = 1,     // frames while the system's sizing loop runs
    NOTE_TIMER = 2,       // the end of F12's note in the title
    ASK_TIMER = 3,        // the end of the quit line asking again
    WM_APP_NOTE = WM_APP, // the program thread's word: F12's note is ready
};

static const wchar_t CLASS_NAME[] = L"ModelIsinga";

// ---- the window's making, under made ----
static std::mutex made;
static std::condition_variable window_made; // window_state is no longer 0
static int window_state; // 0 while the window is being made, 1 open, -1 could not be made

static HANDLE program_wake;            // auto-reset: the program is woken (a paced wait)

// ---- the window's thread only ----
static HWND window;
static HANDLE frame_arrived;  // set by a handover, wakes the window's thread
static HANDLE frame_timer;    // ticks at the display's rate
static bool text_taken;       // the last key press gave its own codes
static bool full_screen;
static int wheel_rest, tilt_rest; // the wheel's turn short of a notch
static WINDOWPLACEMENT placement; // where it was before
static BITMAPINFO* dib_header; // 8-bit top-down DIB through the 16-colour palette

// ---- the program's thread only ----

// ---- the keyboard ----

// The pace, or for two seconds after F12 what it did; the note's end is timed.
static void set_title()
{
    char text[256];
    int wait = showing_title(text, sizeof text);
    SetWindowTextA(window, text);
    if (wait > 0)
        SetTimer(window, NOTE_TIMER, UINT(wait), nullptr);
    else
        KillTimer(window, NOTE_TIMER);
}

static bool held(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

// ---- presenting ----

static BITMAPINFO* make_dib_header()
{
    // Every byte value has its entry, the colour of its low four bits, as drawing defines
    // the canvas's colours.
    size_t size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    BITMAPINFO* b = static_cast<BITMAPINFO*>(std::calloc(1, size));
    b->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    b->bmiHeader.biWidth = SCR_W;
    b->bmiHeader.biHeight = -SCR_H; // top-down, as the canvas
    b->bmiHeader.biPlanes = 1;
    b->bmiHeader.biBitCount = 8;
    b->bmiHeader.biCompression = BI_RGB;
    b->bmiHeader.biClrUsed = 256;
    for (int i = 0; i < 256; i++) {
        const Rgb& c = palette[i & 15];
        b->bmiColors[i] = RGBQUAD{c.b, c.g, c.r, 0};
    }
    return b;
}

// The picture in its place, black bars around it.
static void paint(HDC dc)
{
    RECT r;
    GetClientRect(window, &r);
    int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0)
        return;
    Area place = shown_place(w, h, full_screen), bars[4];
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int i = 0, n = picture_bars(place, w, h, bars); i < n; i++) {
        RECT b = {bars[i].x, bars[i].y, bars[i].x + bars[i].w, bars[i].y + bars[i].h};
        FillRect(dc, &b, black);
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, place.x, place.y, place.w, place.h, 0, 0, SCR_W, SCR_H,
                  picture_with_help(), dib_header, DIB_RGB_COLORS, SRCCOPY);
}

static void paint_now()
{
    showing_take_picture();
    HDC dc = GetDC(window);
    paint(dc);
    ReleaseDC(window, dc);
}

// The display's refresh period in 100 ns units, for the frame timer.
static LONGLONG frame_period()
{
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    int hz = DEFAULT_HZ;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) &&
        mode.dmDisplayFrequency > 1 && mode.dmDisplayFrequency < 1000)
        hz = int(mode.dmDisplayFrequency);
    return 10000000LL / hz;
}

// A timer of fine resolution where Windows has one (10 1803 on): the plain waits keep to
// the system's 15.6 ms tick, too coarse for frames or a pace of 100 steps a second.
static HANDLE high_resolution_timer()
{
    const DWORD HIGH_RESOLUTION = 0x2; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
    HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return t != nullptr ? t : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

static HANDLE start_frame_timer()
{
    HANDLE t = high_resolution_timer();
    LONGLONG period = frame_period();
    LARGE_INTEGER due;
    due.QuadPart = -period;
    SetWaitableTimer(t, &due, LONG(period / 10000 > 0 ? period / 10000 : 1), nullptr,
                     nullptr, FALSE);
    return t;
}

// ---- the window ----

static void toggle_full_screen()
{
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (!full_screen) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        placement.length = sizeof placement;
        if (!GetWindowPlacement(window, &placement) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &mi))
            return;
        SetWindowLongPtrW(window, GWL_STYLE, style & ~LONG_PTR(WS_OVERLAPPEDWINDOW));
        SetWindowPos(window, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top,
                     mi.rcMonitor.right - mi.rcMonitor.left,
                     mi.rcMonitor.bottom - mi.rcMonitor.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
        SetWindowPlacement(window, &placement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                         SWP_FRAMECHANGED);
    }
    full_screen = !full_screen;
    InvalidateRect(window, nullptr, FALSE);
}

// The picture shown again now: the help came or went, or changed its language.
static void show_again()
{
    InvalidateRect(window, nullptr, FALSE);
}

// Returns true when the key was this window's own or delivered codes; false leaves it to
// the system (Alt+F4, Alt+Space). A press that the window or its own codes took drops
// the character it types.
static bool key_down(WPARAM vk, LPARAM lp)
{
    bool repeat = (lp & (1 << 30)) != 0;
    bool alt = held(VK_MENU), ctrl = held(VK_CONTROL), shift = held(VK_SHIFT);
    if (alt && !ctrl && vk == VK_F4)
        return false; // closes the window, as everywhere on Windows, the help up or not
    // The keypad's + and - here; the main keyboard's come as WM_CHAR.
    KeyCodes k = key_down_codes(unsigned(vk), unsigned(lp >> 16) & 0xff, shift, ctrl, alt);
    bool own = input_key(own_key(unsigned(vk)), repeat, alt || ctrl, k);
    text_taken = own || !k.text;
    return own || k.n > 0; // F10 among them, which would otherwise enter the (absent) menu
}

// A client point's screen point, (-1, -1) off the picture.
static void screen_point(int cx, int cy, int* x, int* y)
{
    RECT r;
    GetClientRect(window, &r);
    if (r.right <= 0 || r.bottom <= 0 ||
        !picture_point(shown_place(r.right, r.bottom, full_screen), cx, cy, x, y))
        *x = *y = -1;
}

// A click at a client point, at its screen point (shell/window_input.h).
static void click(int cx, int cy, MouseButton button)
{
    int x, y;
    screen_point(cx, cy, &x, &y);
    input_click(button, x, y);
    const int asking = input_wait_ms(); // the quit line asks again until then
    if (asking >= 0)
        SetTimer(window, ASK_TIMER, UINT(asking), nullptr);
}

// The wheel's turn in Windows' units (120 a notch) at the pointer, whose desktop point
// the message gives.
static void wheel(int* rest, int delta, bool tilted, LPARAM lp)
{
    POINT p = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int x = -1, y = -1;
    if (ScreenToClient(window, &p))
        screen_point(p.x, p.y, &x, &y);
    input_wheel_units(rest, delta, WHEEL_DELTA, tilted, x, y);
}

static LRESULT CALLBACK window_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ENDSESSION: // Windows shuts down or the user logs off, unless it was called off
        if (wp)
            showing_close();
        return 0;
    case WM_CLOSE:
    case WM_DESTROY: // destroyed from outside: nothing is left to show
        showing_close();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        showing_take_picture();
        paint(dc);
        EndPaint(w, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // paint() covers the whole client area
    case WM_GETMINMAXINFO: {
        RECT least = {0, 0, SCR_W, SCR_H}; // the picture at scale 1, whole
        AdjustWindowRectEx(&least, DWORD(GetWindowLongPtrW(w, GWL_STYLE)), FALSE, 0);
        MINMAXINFO* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMinTrackSize.x = least.right - least.left;
        mm->ptMinTrackSize.y = least.bottom - least.top;
        return 0;
    }
    case WM_ENTERSIZEMOVE:
        SetTimer(w, SIZING_TIMER, 16, nullptr); // the sizing loop keeps ours from running
        return 0;
    case WM_EXITSIZEMOVE:
        KillTimer(w, SIZING_TIMER);
        return 0;
    case WM_TIMER:
        if (wp == NOTE_TIMER) {
            set_title();
        } else if (wp == ASK_TIMER) {
            KillTimer(w, ASK_TIMER);
            input_time();
        } else {
            showing_want_frame();
            paint_now();
        }
        return 0;
    case WM_APP_NOTE:
        set_title();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key_down(wp, lp))
            return 0;
        break;
    case WM_CHAR:
        if (!text_taken)
            input_text(typed_char_codes(unsigned(wp))); // + and - are the window's
        return 0;
    case WM_LBUTTONDOWN:
        click(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), MOUSE_LEFT);
        return 0;
    case WM_RBUTTONDOWN:
        click(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), MOUSE_RIGHT);
        return 0;
    case WM_MOUSEWHEEL:
        wheel(&wheel_rest, GET_WHEEL_DELTA_WPARAM(wp), false, lp);
        return 0;
    case WM_MOUSEHWHEEL:
        wheel(&tilt_rest, GET_WHEEL_DELTA_WPARAM(wp), true, lp);
        return 0;
    case WM_SYSCHAR:
        return 0; // Alt's characters: the key press gave its codes, or nothing
    case WM_SYSCOMMAND:
        if ((wp & 0xfff0) == SC_KEYMENU && lp == 0)
            return 0; // Alt alone would enter the window's menu and take the next key
        break;
    default:
        break;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

static bool create_window()
{
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(ICON_ID));
    wc.hIconSm = static_cast<HICON>(LoadImageW(inst, MAKEINTRESOURCEW(ICON_ID), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.lpszClassName = CLASS_NAME;
    if (!RegisterClassExW(&wc))
        return false;
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The frame's widths, then the window at the largest whole scale that fits, at least 1.
    DWORD style = WS_OVERLAPPEDWINDOW;
    RECT f = {0, 0, SCR_W, SCR_H};
    AdjustWindowRectEx(&f, style, FALSE, 0);
    const Frame frame = {-f.left, -f.top, f.right - SCR_W, f.bottom - SCR_H};
    const Area a = window_on_desk(
        {work.left, work.top, work.right - work.left, work.bottom - work.top}, frame, 1);
    window = CreateWindowExW(0, CLASS_NAME, L"Model Isinga", style, a.x - frame.left,
                             a.y - frame.top, a.w + frame.left + frame.right,
                             a.h + frame.top + frame.bottom, nullptr, nullptr, inst, nullptr);
    if (window != nullptr)
        set_title(); // the pace and the help and language keys, in the language shown
    return window != nullptr;
}

static void pump_until_closed()
{
    HANDLE waits[2] = {frame_arrived, frame_timer};
    for (;;) {
        DWORD r = MsgWaitForMultipleObjectsEx(2, waits, INFINITE, QS_ALLINPUT,
                                              MWMO_INPUTAVAILABLE);
        if (r == WAIT_OBJECT_0)
            paint_now();
        else if (r == WAIT_OBJECT_0 + 1)
            showing_want_frame();
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}

// The window's thread: opens the window, reports whether it could (window_state), then
// serves it until the process ends.
static void window_thread()
{
    bool ok = create_window();
    if (ok) {
        frame_timer = start_frame_timer();
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    {
        std::lock_guard<std::mutex> hold(made);
        window_state = ok ? 1 : -1;
    }
    window_made.notify_all();
    if (ok)
        pump_until_closed();
}

// ---- graphics mode ----

void detectgraph(int16_t* driver, int16_t* mode)
{
    SetProcessDPIAware(); // a scaled-up picture of a smaller window would be blurred
    bool vga = GetSystemMetrics(SM_CXSCREEN) >= SCR_W && GetSystemMetrics(SM_CYSCREEN) >= SCR_H;
    *driver = vga ? VGA : 0;
    *mode = vga ? VGAHI : 0;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path; // one mode, and no driver file to look for
    dib_header = make_dib_header();
    frame_arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::thread(window_thread).detach();
    {
        std::unique_lock<std::mutex> hold(made);
        window_made.wait(hold, [] { return window_state != 0; });
    }
    if (window_state < 0) {
        *driver = GR_NOT_FOUND;
        canvas_close();
        return;
    }
    canvas_open();
    showing_hand_over();
}

void closegraph()
{
    canvas_close();
}

// ---- what the shell asks of the window (shell/host.h) ----

static void picture_ready()
{
    SetEvent(frame_arrived);
}

static void note_ready()
{
    PostMessageW(window, WM_APP_NOTE, 0, 0);
}

static void woken()
{
    SetEvent(program_wake);
}

// On a timer of fine resolution: the condition variable's waits keep to the system's
// 15.6 ms tick, too coarse for a pace of 100 steps a second.
static void wait(std::unique_lock<std::mutex>& hold, std::condition_variable& wakes, int64_t us)
{
    static HANDLE pace_timer = high_resolution_timer(); // the program's thread's own
    if (us < 0) {
        showing_plain_wait(hold, wakes, us);
        return;
    }
    hold.unlock();
    LARGE_INTEGER due;
    due.QuadPart = -us * 10; // relative, in 100 ns
    SetWaitableTimer(pace_timer, &due, 0, nullptr, nullptr, FALSE);
    HANDLE waits[2] = {program_wake, pace_timer};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    hold.lock();
}

static const Host host = {false, HELP_SAVE_F12, picture_ready, note_ready, woken, wait, save_now,
                          recording_write_file, show_again, set_title, toggle_full_screen};

void window_start(int pace, Lang lang, const Experiment& experiment)
{
    showing_prepare(experiment);
    program_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    showing_start(host, pace, lang);
}

// ---- system ----

// A program started from Explorer has no standard output: the text goes to a message box.
void console_write(const char* text)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        std::fputs(text, stdout);
        std::fflush(stdout);
        return;
    }
    std::string shown;
    for (const char* p = text; *p != '\0'; p++)
        if (*p >= 32 || (*p == '\n' && !shown.empty() && shown.back() != '\n'))
            shown += *p;
    MessageBoxA(nullptr, shown.c_str(), text_of(TX_TITLE), MB_OK | MB_ICONERROR);
}

void program_exit(int16_t status)
{
    showing_end();
    std::fflush(stdout);
    std::exit(status);
}
