// Windows back end: the Win32 window showing the canvas, the keys, the pace, F12.
//
// The window has a thread of its own, which pumps its messages and paints at the
// display's rate; the program's thread never waits on it. Between two steps of a run
// (kbhit) the program hands over a copy of the canvas when the window asks for a frame,
// so every picture is the canvas as it stood between steps. What the two threads share
// is in shell/showing; what a key, a click or the wheel does, in shell/window_input.
#include <windows.h>
#include <windowsx.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/save.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "shell/fit.h"
#include "shell/recording.h"
#include "shell/showing.h"
#include "shell/window_input.h"
#include "shell/window_requests.h"
#include "hosts/win32/keymap.h"
#include "hosts/win32/timers.h"
#include "hosts/win32/window.h"

enum {
    ICON_ID = 1,          // the icon's resource number (resources.rc.in)
    SIZING_TIMER = 1,     // frames while the system's sizing loop runs
    LOOK_TIMER = 2,       // the shell's next timed look (F12's note, the quit line's asking)
    WM_APP_NOTE = WM_APP, // the program thread's word: F12's note is ready
};

static const wchar_t CLASS_NAME[] = L"ModelIsinga";

// The window and the waits of its two threads.
struct Win32Window {
    HWND window = nullptr;
    HANDLE frame_arrived = nullptr; // set by a handover, wakes the window's thread
    HANDLE frame_timer = nullptr;   // ticks at the display's rate
    HANDLE program_wake = nullptr;  // auto-reset: the program is woken (a paced wait)
    HANDLE pace_timer = nullptr;    // the program's thread's paced waits
    bool text_taken = false;        // the last key press gave its own codes
    bool full_screen = false;
    int wheel_rest = 0, tilt_rest = 0; // the wheel's turn short of a notch
    WINDOWPLACEMENT placement = {}; // where it was before full screen
    BITMAPINFO* dib_header = nullptr; // 8-bit top-down DIB through the 16-colour palette
};
static Win32Window win;

// ---- the title and the keyboard ----

// The timer for the shell's next timed look, or none.
static void look_later()
{
    const int ms = input_next_look_ms();
    if (ms >= 0)
        SetTimer(win.window, LOOK_TIMER, UINT(ms), nullptr);
    else
        KillTimer(win.window, LOOK_TIMER);
}

// The pace, or for two seconds after F12 what it did.
static void set_title()
{
    char text[256];
    showing_title(text, sizeof text);
    SetWindowTextA(win.window, text);
    look_later();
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
    GetClientRect(win.window, &r);
    int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0)
        return;
    Area place = shown_place(w, h, win.full_screen), bars[4];
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int i = 0, n = picture_bars(place, w, h, bars); i < n; i++) {
        RECT b = {bars[i].x, bars[i].y, bars[i].x + bars[i].w, bars[i].y + bars[i].h};
        FillRect(dc, &b, black);
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, place.x, place.y, place.w, place.h, 0, 0, SCR_W, SCR_H,
                  picture_with_help(), win.dib_header, DIB_RGB_COLORS, SRCCOPY);
}

static void paint_now()
{
    showing_take_picture();
    HDC dc = GetDC(win.window);
    paint(dc);
    ReleaseDC(win.window, dc);
}

// ---- the window ----

static void toggle_full_screen()
{
    LONG_PTR style = GetWindowLongPtrW(win.window, GWL_STYLE);
    if (!win.full_screen) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        win.placement.length = sizeof win.placement;
        if (!GetWindowPlacement(win.window, &win.placement) ||
            !GetMonitorInfoW(MonitorFromWindow(win.window, MONITOR_DEFAULTTOPRIMARY), &mi))
            return;
        SetWindowLongPtrW(win.window, GWL_STYLE, style & ~LONG_PTR(WS_OVERLAPPEDWINDOW));
        SetWindowPos(win.window, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top,
                     mi.rcMonitor.right - mi.rcMonitor.left,
                     mi.rcMonitor.bottom - mi.rcMonitor.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(win.window, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
        SetWindowPlacement(win.window, &win.placement);
        SetWindowPos(win.window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                         SWP_FRAMECHANGED);
    }
    win.full_screen = !win.full_screen;
    InvalidateRect(win.window, nullptr, FALSE);
}

// The picture shown again now: the help came or went, or changed its language.
static void show_again()
{
    InvalidateRect(win.window, nullptr, FALSE);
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
    win.text_taken = own || !k.text;
    return own || k.n > 0; // F10 among them, which would otherwise enter the (absent) menu
}

// A client point's screen point, (-1, -1) off the picture.
static void screen_point(int cx, int cy, int* x, int* y)
{
    RECT r;
    GetClientRect(win.window, &r);
    if (r.right <= 0 || r.bottom <= 0 ||
        !picture_point(shown_place(r.right, r.bottom, win.full_screen), cx, cy, x, y))
        *x = *y = -1;
}

// A click at a client point, at its screen point (shell/window_input.h).
static void click(int cx, int cy, MouseButton button)
{
    int x, y;
    screen_point(cx, cy, &x, &y);
    input_click(button, x, y);
    look_later(); // the quit line may ask again until then
}

// The wheel's turn in Windows' units (120 a notch) at the pointer, whose desktop point
// the message gives.
static void wheel(int* rest, int delta, bool tilted, LPARAM lp)
{
    POINT p = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int x = -1, y = -1;
    if (ScreenToClient(win.window, &p))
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
        if (wp == LOOK_TIMER) {
            input_time();
            set_title();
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
        if (!win.text_taken)
            input_text(typed_char_codes(unsigned(wp))); // + and - are the window's
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        click(GET_X_LPARAM(lp), GET_Y_LPARAM(lp),
              msg == WM_LBUTTONDOWN ? MOUSE_LEFT : MOUSE_RIGHT);
        return 0;
    case WM_MOUSEWHEEL:
        wheel(&win.wheel_rest, GET_WHEEL_DELTA_WPARAM(wp), false, lp);
        return 0;
    case WM_MOUSEHWHEEL:
        wheel(&win.tilt_rest, GET_WHEEL_DELTA_WPARAM(wp), true, lp);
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
    win.window = CreateWindowExW(0, CLASS_NAME, L"Model Isinga", style, a.x - frame.left,
                             a.y - frame.top, a.w + frame.left + frame.right,
                             a.h + frame.top + frame.bottom, nullptr, nullptr, inst, nullptr);
    if (win.window != nullptr)
        set_title(); // the pace and the help and language keys, in the language shown
    return win.window != nullptr;
}

static void pump_until_closed()
{
    HANDLE waits[2] = {win.frame_arrived, win.frame_timer};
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

// On the window's thread, asked by initgraph: the window, shown, and the display's frames.
static bool open_window()
{
    if (!create_window())
        return false;
    win.frame_timer = start_frame_timer();
    ShowWindow(win.window, SW_SHOWNORMAL);
    UpdateWindow(win.window);
    return true;
}

// The window's thread: opens the window when asked, then serves it until the process ends.
static void window_thread()
{
    requests_serve_first();
    if (win.window != nullptr)
        pump_until_closed();
}

// ---- graphics mode ----

void detectgraph(int16_t* driver, int16_t* mode)
{
    SetProcessDPIAware(); // a scaled-up picture of a smaller window would be blurred
    showing_detected(GetSystemMetrics(SM_CXSCREEN) >= SCR_W &&
                         GetSystemMetrics(SM_CYSCREEN) >= SCR_H,
                     driver, mode);
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)mode, (void)path; // one mode, and no driver file to look for
    win.dib_header = make_dib_header();
    win.frame_arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    requests_start({open_window, nullptr, nullptr, nullptr});
    std::thread(window_thread).detach();
    showing_graph_opened(request(REQUEST_OPEN), driver);
}

void closegraph()
{
    canvas_close();
}

// ---- what the shell asks of the window (shell/host.h) ----

static void picture_ready()
{
    SetEvent(win.frame_arrived);
}

static void note_ready()
{
    PostMessageW(win.window, WM_APP_NOTE, 0, 0);
}

static void woken()
{
    SetEvent(win.program_wake);
}

// On a timer of fine resolution: the condition variable's waits keep to the system's
// 15.6 ms tick, too coarse for a pace of 100 steps a second.
static void wait(std::unique_lock<std::mutex>& hold, std::condition_variable& wakes, int64_t us)
{
    if (us < 0) {
        showing_plain_wait(hold, wakes, us);
        return;
    }
    hold.unlock();
    LARGE_INTEGER due;
    due.QuadPart = -us * 10; // relative, in 100 ns
    SetWaitableTimer(win.pace_timer, &due, 0, nullptr, nullptr, FALSE);
    HANDLE waits[2] = {win.program_wake, win.pace_timer};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    hold.lock();
}

static const Host host = {false, HELP_SAVE_F12, picture_ready, note_ready, woken, wait, save_now,
                          recording_write_file, show_again, set_title, toggle_full_screen};

void window_start(int pace, Lang lang, const Experiment& experiment)
{
    showing_prepare(experiment);
    win.program_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    win.pace_timer = high_resolution_timer();
    showing_start(host, pace, lang);
}
