// Browser back end: a Host of the shell (shell/host.h) on the page's one thread, the
// canvas shown and the keys, clicks and wheel taken through the page's glue (glue.js).
//
// The program runs on the page's thread and must hand it back (ASYNCIFY's sleeps unwind
// the program's stack to the browser and rewind it after) at least every frame, or the
// page neither paints nor gets its keys: at each picture handed over and in every wait.
// The glue's calls come while the program sleeps, so they never meet the shell's lock held.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/save.h"
#include "core/state.h"
#include "core/keys.h"
#include "platform/clicks.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/live_requests.h"
#include "shell/fit.h"
#include "shell/live_controls.h"
#include "shell/pixels.h"
#include "shell/recording.h"
#include "shell/showing.h"
#include "shell/touch.h"
#include "shell/window_input.h"
#include "hosts/web/web.h"

// The glue's side (glue.js).
extern "C" {
void web_show(const uint32_t* rgba, int first_row, int rows);
void web_title(const char* text);
void web_yield();
void web_sleep(int ms);
void web_wake();
int web_fixed_clock(int32_t* value);
void web_ended(int status, const char* session);
void web_last_results(const char* data, int size, const char* name);
void web_language(const char* name, int chosen);
void web_label(const char* id, int part, const char* text);
void web_download(const char* data, int size, const char* name, const char* type);
void web_full_screen();
void web_editor_keys(int shown);
void web_link_line(const char* text);
void web_live_shown(int active, double t, double h);
}

enum {
    KEY_WAIT_MS = 8,   // a wait for a key looks again this often
    PACE_WAIT_MS = 16, // a paced run's wait is cut into pieces of this
};

struct Page {
    uint32_t rgba[SCR_H * SCR_W]; // the picture through the palette, as the page takes it
    uint8_t shown[SCR_H * SCR_W]; // the picture rgba holds, whose changes alone are converted
    uint32_t colours[16];         // the palette rgba was converted through
    bool any_shown = false;       // rgba holds a picture
    std::string title;            // the title shown
    std::string record_key;       // the strip's recording key as shown
    int lang = -1;                // the language its texts are in; -1 none yet
    std::vector<LinkProblem> link_problems; // the link's, named on the page
    Experiment start;             // the program's own parameters, which a session changes
};
static Page page; // the page's own, as shown to the user

static void show_editor_keys();
static void show_live();

// The picture on the canvas: only the rows that changed since the one shown before, and
// only those converted, the palette's colours being the same.
static void show(const uint8_t* picture)
{
    uint32_t colours[16];
    palette_pixels(PIXELS_RGBA, colours);
    RowSpan rows = {0, SCR_H - 1};
    if (page.any_shown && std::memcmp(colours, page.colours, sizeof colours) == 0) {
        rows = picture_pixels_changed(picture, page.shown, colours, page.rgba, SCR_W * 4);
    } else {
        picture_pixels(picture, colours, page.rgba, SCR_W * 4);
        std::memcpy(page.shown, picture, sizeof page.shown);
        std::memcpy(page.colours, colours, sizeof colours);
        page.any_shown = true;
    }
    if (rows.first <= rows.last)
        web_show(page.rgba, rows.first, rows.last - rows.first + 1);
    show_editor_keys();
    show_live();
}

// The newest picture, the help over it while it is up.
static void show_again()
{
    showing_take_picture();
    show(picture_with_help());
}

static void picture_ready()
{
    show_again();
    showing_want_frame();
    web_yield();
}

// The page's own texts by its elements' ids (shell.html): 0 shown, 1 a name and a tip,
// 2 a name alone.
struct PageLabel {
    const char* id;
    int part;
    TextId text;
};
const PageLabel page_labels[] = {
    {"strip", 2, TX_PAGE_KEYS},     {"up", 2, TX_PAGE_UP},
    {"down", 2, TX_PAGE_DOWN},      {"left", 2, TX_PAGE_LEFT},
    {"right", 2, TX_PAGE_RIGHT},    {"faster", 2, TX_PAGE_FASTER},
    {"slower", 2, TX_PAGE_SLOWER},  {"save", 0, TX_PAGE_SAVE},
    {"save", 2, TX_PAGE_SAVE_NAME}, {"help", 1, TX_PAGE_HELP},
    {"language", 1, TX_PAGE_LANGUAGE}, {"full", 0, TX_PAGE_FULL},
    {"full", 2, TX_PAGE_FULL_NAME},
    // held upright: the menu's lines as keys
    {"key-space", 2, TX_MENU_SPACE}, {"key-w", 2, TX_MENU_W},
    {"key-m", 2, TX_MENU_M},         {"key-backspace", 2, TX_MENU_BACKSPACE},
    {"record", 2, TX_PAGE_RECORD_NAME},
    // the sliders of T and H
    {"live-t-label", 0, TX_PAGE_LIVE_T}, {"live-t", 1, TX_PAGE_LIVE_T_NAME},
    {"live-h-label", 0, TX_PAGE_LIVE_H}, {"live-h", 1, TX_PAGE_LIVE_H_NAME},
    {"live-toggle", 1, TX_PAGE_LIVE_TOGGLE},
};

// The strip's recording key: its name, or while it records the time it has run.
static void show_record_key(Lang lang)
{
    const int64_t since = recording_since_us();
    char shown[32];
    if (since < 0) {
        std::snprintf(shown, sizeof shown, "%s", text_in(TX_PAGE_RECORD, lang));
    } else {
        const int64_t s = (int64_t(emscripten_get_now() * 1000.0) - since) / 1000000;
        std::snprintf(shown, sizeof shown, "%d:%02d", int(s / 60), int(s % 60));
    }
    if (page.record_key != shown)
        web_label("record", 0, shown);
    page.record_key = shown;
}

// The title, and the page's own texts in the language shown; a language after the
// first is the user's switch, which the page keeps for its next load.
static void set_title()
{
    char text[256];
    showing_title(text, sizeof text);
    if (page.title != text)
        web_title(text);
    page.title = text;
    const Lang lang = showing_lang();
    if (page.lang != int(lang))
        page.record_key.clear();
    show_record_key(lang);
    if (page.lang == int(lang))
        return;
    for (const PageLabel& l : page_labels)
        web_label(l.id, l.part, text_in(l.text, lang));
    web_language(lang_name(lang), page.lang >= 0);
    if (!page.link_problems.empty())
        web_link_line(link_problems_line(page.link_problems, lang).c_str());
    page.lang = int(lang);
}

// F12's files as one zip downloaded, named by the moment.
static std::string download()
{
    const std::string stem = save_stem_now(), zip = save_archive(stem);
    web_download(zip.data(), int(zip.size()), (stem + ".zip").c_str(), "application/zip");
    return text_of(TX_SAVED) + stem + ".zip";
}

// A recording that stopped (F9, the bound, the end), downloaded as the save's zip is.
static std::string download_recording(const std::string& name, const std::string& gif)
{
    web_download(gif.data(), int(gif.size()), name.c_str(), "image/gif");
    return text_of(TX_SAVED) + name;
}

// The browser's turn: the title kept (a note's end), then a sleep.
static void wait(std::unique_lock<std::mutex>& hold, std::condition_variable&, int64_t us)
{
    hold.unlock();
    set_title();
    if (input_wait_ms() == 0)
        input_time(); // the quit line's asking again ends
    const int64_t ms = us < 0 ? KEY_WAIT_MS : (us + 999) / 1000;
    web_sleep(int(ms < PACE_WAIT_MS ? ms : PACE_WAIT_MS));
    hold.lock();
}

// A key, the pace, F2 or F12 came while the program waits: it looks at once.
static void woken()
{
    web_wake();
}

static const Host host = {true,         HELP_SAVE_CTRL_S,   picture_ready, set_title,
                          woken,        wait,               download,      download_recording,
                          show_again,   set_title,          web_full_screen};

void web_start(const ShowOptions& options, const std::vector<LinkProblem>& problems)
{
    page.link_problems = problems;
    state_reset(); // as the program starts
    page.start = experiment_now();
    showing_start(host, options.pace, options.lang);
    showing_prepare(options.experiment);
}

// ---- graphics mode ----

void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = VGA, *mode = VGAHI; // a canvas of 640 x 480 in 16 colours can always be had
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)driver, (void)mode, (void)path;
    canvas_open();
    set_title();
    showing_hand_over();
}

void closegraph()
{
    canvas_close();
}

// ---- system ----

int32_t clock_seconds()
{
    int32_t fixed;
    return web_fixed_clock(&fixed) ? fixed : int32_t(std::time(nullptr));
}

void console_write(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// The program has ended (Esc in the main menu): the page keeps its last results for a
// download (the files F12 keeps, of the screen it ended on) and the session's parameters
// for its next start, and says so on the canvas, in the middle; the glue starts the
// program afresh at the next key.
void program_exit(int16_t status)
{
    showing_end(); // a recording running is downloaded first
    if (status == 0) {
        const std::string stem = save_stem_now(), zip = save_archive(stem);
        web_last_results(zip.data(), int(zip.size()), (stem + ".zip").c_str());
    }
    const std::string session = link_of_session(page.start, experiment_now());
    canvas_open();
    setcolor(15);
    int16_t y = 220;
    for (TextId line : {TX_PAGE_ENDED, TX_PAGE_ANY_KEY, TX_PAGE_LAST_RESULTS}) {
        if (line == TX_PAGE_LAST_RESULTS && status != 0)
            break;
        outtextxy(int16_t((SCR_W - 8 * int(std::strlen(text_of(line)))) / 2), y, text_of(line));
        y = int16_t(y + 24);
    }
    show(&canvas[0][0]);
    canvas_close();
    web_ended(status, session.c_str());
    emscripten_force_exit(status);
    std::abort(); // not reached: the glue has ended this instance
}

// ---- the glue's calls: what the user did, for the shell to decide ----

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_key(int first, int second, int n)
{
    const uint8_t codes[2] = {uint8_t(first), uint8_t(second)};
    input_codes(codes, n);
}

// A click or a tap (touch != 0) at the canvas point (x, y), by the left button or the
// right: true when it did something (so that a double click there is no full screen).
EMSCRIPTEN_KEEPALIVE int web_click(int x, int y, int right, int touch)
{
    return input_click(right != 0 ? MOUSE_RIGHT : MOUSE_LEFT, x, y, touch != 0);
}

// A notch of the wheel at the canvas point (x, y): up (> 0) or down; tilted, right (> 0)
// or left; over the T or H line their live step.
EMSCRIPTEN_KEEPALIVE void web_wheel(int up, int right, int x, int y)
{
    if (!input_wheel(up, false, x, y))
        input_wheel(right, true, x, y);
}

// The sliders' bounds, the editor's: T's low and high, H's.
EMSCRIPTEN_KEEPALIVE const double* web_live_bounds()
{
    static double bounds[4];
    for (int i = 0; i < 4; i++)
        bounds[i] = experiment_bounded(i < 2 ? "t" : "h", i % 2 ? 1e9 : -1e9);
    return bounds;
}

// A slider's value of T (what 0) or H (1): set live where the live controls act.
EMSCRIPTEN_KEEPALIVE void web_live_value(int what, double value)
{
    if (live_controls_shown(showing_clicks()) &&
        live_post(live_value_request(what == 0 ? LIVE_T : LIVE_H, float(value))))
        showing_live_posted();
}

// The strip's + (faster > 0) and -, and its save and Ctrl+S.
EMSCRIPTEN_KEEPALIVE void web_pace(int faster)
{
    input_action(faster > 0 ? ACTION_FASTER : ACTION_SLOWER);
}
EMSCRIPTEN_KEEPALIVE void web_save()
{
    input_action(ACTION_SAVE);
}

// The tab is closing or leaving: a recording running is downloaded first.
EMSCRIPTEN_KEEPALIVE void web_record_end()
{
    showing_end();
}

// The page's layout: the picture's scale in w x h by the windows' filling rule.
EMSCRIPTEN_KEEPALIVE double web_filling_scale(int w, int h)
{
    return filling_scale(w, h);
}
}

// The sliders follow T and H as the program holds them, however they changed, and act
// where the live controls do (shell/live_controls.h).
static void show_live()
{
    static int active = -1;
    static float t, h;
    const int now = live_controls_shown(showing_clicks()) ? 1 : 0;
    if (now == active && sim::temp == t && sim::h_zew == h)
        return;
    active = now, t = sim::temp, h = sim::h_zew;
    web_live_shown(active, double(t), double(h));
}

// ---- the page held upright (shell/fit.h) ----

// The keys under the strip follow the screen: the editor's field letters from its list
// of fields on (its prompts too), the menu's keys from the menu's lines on (its runs too).
static void show_editor_keys()
{
    static int shown = -1;
    const ClickMap& map = showing_clicks();
    const int editor = click_map_holds(map, 'x')         ? 1
                       : click_map_holds(map, KEY_SPACE) ? 0
                                                         : shown;
    if (editor != shown)
        web_editor_keys(editor);
    shown = editor;
}

extern "C" {

// The layout for the page: the share of width to height below which it shows the parts,
// then each part (0 the whole screen) as its shown and covered rectangles, x y w h each.
EMSCRIPTEN_KEEPALIVE const int32_t* web_upright_layout()
{
    static int32_t layout[1 + 8 * (UPRIGHT_PARTS + 1)];
    int n = 0;
    layout[n++] = UPRIGHT_RATIO_PERCENT;
    for (const ScreenPart& p : screen_parts)
        for (const Area& a : {p.shown, p.covered}) {
            layout[n++] = a.x;
            layout[n++] = a.y;
            layout[n++] = a.w;
            layout[n++] = a.h;
        }
    return layout;
}

// A click or a tap (touch != 0) at the point (x, y) of a part of the screen shown at
// w x h in the page: as web_click at the screen point under it; outside it nothing.
EMSCRIPTEN_KEEPALIVE int web_click_part(int part, double x, double y, double w, double h,
                                        int right, int touch)
{
    int sx, sy;
    if (!part_point(part, x, y, w, h, &sx, &sy))
        return 0;
    return web_click(sx, sy, right, touch);
}

// ---- fingers: a tap the left button, a finger held still the right (shell/touch.h) ----

static Touch finger;           // the finger followed
static int finger_part;        // the part it came down on (0 the whole screen)
static double finger_w, finger_h; // and that part's size on the page

static void finger_press(const TouchPress& p)
{
    if (p.pressed)
        web_click_part(finger_part, p.x, p.y, finger_w, finger_h, p.button == MOUSE_RIGHT, 1);
}

// A finger (`id`) came down (phase 0), moved (1) or lifted (2) at the point (x, y) of part
// `part` shown at w x h, at `ms` on the page's clock: the milliseconds after which to call
// web_finger_time, or -1.
EMSCRIPTEN_KEEPALIVE int web_finger(int phase, int id, int part, double x, double y, double w,
                                    double h, double ms)
{
    if (phase == FINGER_DOWN)
        finger_part = part, finger_w = w, finger_h = h;
    const FingerEvent e = {FingerPhase(phase), 0, id, int(x), int(y), uint32_t(int64_t(ms))};
    finger_press(touch_finger(finger, e));
    return phase == FINGER_DOWN && finger.undecided ? int(TOUCH_HOLD_MS) : -1;
}

EMSCRIPTEN_KEEPALIVE void web_finger_time(double ms)
{
    finger_press(touch_time(finger, uint32_t(int64_t(ms))));
}

// The browser took the finger (a scroll of the parts): it presses nothing.
EMSCRIPTEN_KEEPALIVE void web_finger_cancel()
{
    finger = Touch{};
}

// A finger pressed one of the page's own controls (1), or the mouse did (0): the help
// says that pointer's.
EMSCRIPTEN_KEEPALIVE void web_pointer(int touch)
{
    input_pointer_used(touch != 0);
}
}

