// Browser back end: the canvas shown through the page's glue (glue.js), keys from its
// listener, and blocking reads and a run's looks at the keyboard that yield to the browser.
//
// The page is one thread: the program runs on it and must hand it back (ASYNCIFY's
// sleeps unwind the program's stack to the browser and rewind it after) at least every
// frame, or the page neither paints nor gets its keys.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "shell/pace.h"
#include "shell/help.h"
#include "shell/recording.h"
#include "shell/pixels.h"
#include "platform/shown_texts.h"
#include "platform/texts.h"
#include "shell/title.h"
#include "shell/typeahead.h"
#include "shell/window_keys.h"
#include "platform/clicks.h"
#include "shell/mouse.h"
#include "app/save.h"
#include "hosts/web/web.h"

// The glue's side (glue.js).
extern "C" {
void web_show(const uint32_t* rgba);
void web_title(const char* text);
void web_yield();
int web_fixed_clock(int32_t* value);
void web_ended(int status);
void web_download(const char* name, const char* data, int size);
void web_language(const char* name);
void web_language_chosen(const char* name);
void web_label(const char* id, int part, const char* text);
}

enum {
    FRAME_MS = 12,   // a run gives the page its turn at least this often
    KEY_WAIT_MS = 8, // a blocking read looks for a key this often
    PACE_WAIT_MS = 16, // a paced run's wait is cut into pieces of this, to see Esc
};

static Backlog prepared_codes;     // behind the queue: the link's keys only
static TypeAhead keys = {{}, &prepared_codes, false}; // codes waiting for getch
static Pacer pacer;                // the pace of runs, + and -
static Title title;                // the page's: the pace, the language shown (F2)
static bool help_shown;            // F1: the help over the picture
static uint8_t helped[SCR_H * SCR_W]; // the picture with the help over it
static uint32_t shown_generation;  // canvas_generation last shown
static double last_turn_ms;        // when the page last had its turn
static int32_t codes_taken;        // by getch since the start (the probe, web.h)
static bool waiting;               // getch is waiting with no code queued
static uint32_t rgba[SCR_H * SCR_W]; // the canvas through the palette, as the page takes it
static Experiment prepared;        // the link's, typed at the first key read
static bool prepared_typed;
static std::string saved;          // the last download: a zip of the saved files
static std::string saved_name;     // ... and its name

static void show_title();

// ---- recording (shell/recording.h) ----

static int64_t recording_shown_s = -1; // the recording's time in the title, in s

static int64_t page_now_us()
{
    return int64_t(emscripten_get_now() * 1000.0);
}

// A recording that stopped: downloaded, as the save's zip is.
static std::string download_recording(const std::string& name, const std::string& gif)
{
    web_download(name.c_str(), gif.data(), int(gif.size()));
    return text_of(TX_SAVED) + name;
}

// The title and the strip again when the recording's time shown changes.
static void recording_tick()
{
    const int64_t since = recording_since_us();
    const int64_t s = since < 0 ? -1 : (page_now_us() - since) / 1000000;
    if (s != recording_shown_s)
        show_title();
}

// F9, at a look at the keys (the page is one thread): a recording starts with the
// picture as it stands, or stops and is downloaded.
static void toggle_recording()
{
    const int64_t now = page_now_us();
    if (recording_toggle(now, download_recording).empty())
        recording_picture(&canvas[0][0], now, download_recording);
    show_title();
}

// ---- presenting ----

static void present()
{
    recording_tick();
    if (shown_generation == canvas_generation)
        return;
    recording_picture(&canvas[0][0], page_now_us(), download_recording);
    uint32_t colours[16];
    palette_pixels(PIXELS_RGBA, colours);
    const uint8_t* picture = &canvas[0][0];
    if (help_shown) {
        help_over(picture, helped, title.lang, HELP_SAVE_CTRL_S);
        picture = helped;
    }
    picture_pixels(picture, colours, rgba, SCR_W * 4);
    web_show(rgba);
    shown_generation = canvas_generation;
}

// The page's own texts by its elements' ids (shell.html), from the table.
enum LabelPart { LABEL_SHOWN, LABEL_NAME_AND_TIP, LABEL_NAME };
struct PageLabel {
    const char* id;
    LabelPart part;
    TextId text;
};

const PageLabel page_labels[] = {
    {"strip", LABEL_NAME, TX_PAGE_KEYS},
    {"up", LABEL_NAME, TX_PAGE_UP},
    {"down", LABEL_NAME, TX_PAGE_DOWN},
    {"left", LABEL_NAME, TX_PAGE_LEFT},
    {"right", LABEL_NAME, TX_PAGE_RIGHT},
    {"faster", LABEL_NAME, TX_PAGE_FASTER},
    {"slower", LABEL_NAME, TX_PAGE_SLOWER},
    {"save", LABEL_SHOWN, TX_PAGE_SAVE},
    {"save", LABEL_NAME, TX_PAGE_SAVE_NAME},
    {"help", LABEL_NAME_AND_TIP, TX_PAGE_HELP},
    {"language", LABEL_NAME_AND_TIP, TX_PAGE_LANGUAGE},
    {"full", LABEL_SHOWN, TX_PAGE_FULL},
    {"full", LABEL_NAME, TX_PAGE_FULL_NAME},
    {"record", LABEL_NAME, TX_PAGE_RECORD_NAME},
};

// The title and the page's own texts in the language shown.
static void show_title()
{
    char text[256], shown[256];
    title_text(&title, pacer.pace, 0, text, sizeof text);
    const int64_t since = recording_since_us(), now = page_now_us();
    recording_shown_s = since < 0 ? -1 : (now - since) / 1000000;
    if (since >= 0)
        recording_title(shown, sizeof shown, text, since, now, title.lang, -1);
    web_title(since >= 0 ? shown : text);
    for (const PageLabel& l : page_labels)
        web_label(l.id, l.part, text_in(l.text, title.lang));
    // The strip's key shows the time while it records.
    char strip_time[32];
    std::snprintf(strip_time, sizeof strip_time, "%d:%02d", int(recording_shown_s / 60),
                  int(recording_shown_s % 60));
    web_label("record", LABEL_SHOWN, since >= 0 ? strip_time : text_in(TX_PAGE_RECORD, title.lang));
    web_language(lang_name(title.lang));
}

// The picture shown again at the next present: the help came or went.
static void show_again()
{
    shown_generation = canvas_generation - 1;
}

// F2's language, at the program's look at the keys: its texts redrawn in place.
static void retext_if_wanted()
{
    if (title.lang != text_lang())
        retext(title.lang);
}

// The page's turn: the picture as it stands, then the browser's events and painting.
static void give_turn()
{
    present();
    web_yield();
    last_turn_ms = emscripten_get_now();
}

// ---- graphics mode ----

void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = VGA; // a canvas of 640 x 480 in 16 colours can always be had
    *mode = VGAHI;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)driver, (void)mode, (void)path;
    canvas_open();
    shown_generation = canvas_generation - 1;
    show_title();
}

void closegraph()
{
    canvas_close();
}

// ---- the keyboard ----

void web_prepare(const Experiment& experiment)
{
    prepared = experiment;
}

int web_idle_codes()
{
    return waiting ? codes_taken : -1;
}

void web_start(int pace, Lang lang)
{
    pace_set(&pacer, pace);
    title.lang = lang;
    set_text_lang(lang);
}

// The link's keys from the state as it stands at the first key read, where a user would
// start typing; ahead of the keys pressed since.
int16_t getch()
{
    if (!prepared_typed) {
        prepared_typed = true;
        uint8_t codes[EXPERIMENT_MAX_CODES];
        type_ahead_put_first(&keys, codes, experiment_keys(prepared, codes));
    }
    while (type_ahead_count(keys) == 0) {
        retext_if_wanted();
        present();
        waiting = true;
        emscripten_sleep(KEY_WAIT_MS);
        waiting = false;
        last_turn_ms = emscripten_get_now();
    }
    codes_taken++;
    return type_ahead_take(&keys);
}

// Once between two steps of a run: a clock reading, and the page's turn when it is due;
// with a pace, the wait before the next step, in pieces so that Esc is seen at once.
int16_t kbhit()
{
    retext_if_wanted();
    if (type_ahead_count(keys) > 0)
        return 1;
    for (;;) {
        const double now = emscripten_get_now();
        const int64_t wait_us = pace_wait_us(&pacer, int64_t(now * 1000.0));
        if (wait_us == 0) {
            if (now - last_turn_ms >= FRAME_MS)
                give_turn();
            break;
        }
        retext_if_wanted();
        present();
        const int64_t ms = (wait_us + 999) / 1000;
        emscripten_sleep(unsigned(ms < PACE_WAIT_MS ? ms : PACE_WAIT_MS));
        last_turn_ms = emscripten_get_now();
        if (type_ahead_count(keys) > 0)
            break;
    }
    return type_ahead_count(keys) > 0;
}

void run_ended()
{
    type_ahead_run_ended(&keys);
    pace_run_ended(&pacer);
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

// A line of the end page, in the middle of the screen.
static void centred_text(int16_t y, const char* text)
{
    outtextxy(int16_t((SCR_W - 8 * int(std::strlen(text))) / 2), y, text);
}

// The program has ended (Esc in the main menu): the page says so on the canvas, and the
// glue starts the program afresh at the next key.
void program_exit(int16_t status)
{
    recording_end(page_now_us(), download_recording);
    canvas_open();
    setcolor(15);
    centred_text(220, text_of(TX_PAGE_ENDED));
    centred_text(244, text_of(TX_PAGE_ANY_KEY));
    shown_generation = canvas_generation - 1;
    present();
    canvas_close();
    web_ended(status);
    emscripten_force_exit(status);
    std::abort(); // not reached: the glue has ended this instance
}

// ---- the glue's calls ----

// + and -: the next pace, named in the title.
static void change_pace(WindowAction faster_or_slower)
{
    window_change_pace(faster_or_slower, &pacer, &title);
    show_title();
}

// What the page's own actions leave to its glue, which alone can do them: the answer of
// web_click.
enum PageAnswer {
    PAGE_NOTHING,     // no line or row there
    PAGE_DONE,        // a key given or an action of the page's done
    PAGE_SAVE,        // the glue downloads the saved files
    PAGE_FULL_SCREEN, // the glue switches full screen
};

// The window's action (shell/window_keys.h) as the page does it.
static PageAnswer page_do(WindowAction action)
{
    switch (action) {
    case ACTION_HELP:
        help_shown = !help_shown;
        show_again();
        present();
        return PAGE_DONE;
    case ACTION_LANGUAGE:
        title.lang = other_language(title.lang);
        show_title();
        web_language_chosen(lang_name(title.lang));
        return PAGE_DONE;
    case ACTION_FASTER:
    case ACTION_SLOWER:
        change_pace(action);
        return PAGE_DONE;
    case ACTION_RECORD:
        toggle_recording();
        return PAGE_DONE;
    case ACTION_SAVE: return PAGE_SAVE;
    case ACTION_FULL_SCREEN: return PAGE_FULL_SCREEN;
    default: return PAGE_NOTHING;
    }
}

// What the mouse asked (shell/mouse.h): the page's action, then the program's codes.
static PageAnswer mouse_do(const MouseAction& a)
{
    const PageAnswer answer = page_do(a.action);
    if (a.keys.n > 0)
        type_ahead_press_bounded(&keys, a.keys.c, a.keys.n);
    return answer == PAGE_NOTHING && a.keys.n > 0 ? PAGE_DONE : answer;
}

static HelpView help_view()
{
    return {help_shown, title.lang, HELP_SAVE_CTRL_S};
}

extern "C" {

// A key pressed: its one or two codes (a full queue drops it whole); + and -, F1 and F2
// are the page's: the pace, the help, the language. While the help is up any key takes
// it down and goes no further.
EMSCRIPTEN_KEEPALIVE void web_key(int first, int second, int n)
{
    const uint8_t codes[2] = {uint8_t(first), uint8_t(second)};
    if (page_do(help_shown ? ACTION_HELP : window_codes_action(codes, n)) == PAGE_NOTHING)
        type_ahead_press_bounded(&keys, codes, n);
}

// A click or a tap at the canvas point (x, y), by the left button or the right (right
// != 0): the key of the line shown there, or of the help's row, or the help up or down
// (shell/mouse.h). Returns a PageAnswer: what the glue must do itself.
EMSCRIPTEN_KEEPALIVE int web_click(int x, int y, int right)
{
    return mouse_do(mouse_press(right != 0 ? MOUSE_RIGHT : MOUSE_LEFT, x, y, click_map,
                                help_view()));
}

// One notch of the wheel: up (> 0) is Up, down (< 0) Down; tilted (sideways), right
// (> 0) Right, left Left. While the help is up it takes the help down.
EMSCRIPTEN_KEEPALIVE void web_wheel(int up, int right)
{
    if (up != 0)
        mouse_do(mouse_wheel(up > 0, false, help_view()));
    if (right != 0)
        mouse_do(mouse_wheel(right > 0, true, help_view()));
}

// The page's save: the files F12 keeps in the window, as one zip, named by the moment.
// The page calls it while the program waits (for a key, or between two steps), so that
// the canvas and the state belong together. The bytes stay until the next save.
EMSCRIPTEN_KEEPALIVE const char* web_save()
{
    const std::string stem = save_stem_now();
    saved = save_archive(stem);
    saved_name = stem + ".zip";
    return saved.data();
}

EMSCRIPTEN_KEEPALIVE int web_saved_size()
{
    return int(saved.size());
}

EMSCRIPTEN_KEEPALIVE const char* web_saved_name()
{
    return saved_name.c_str();
}

// The tab is closing or leaving: a recording running is downloaded first.
EMSCRIPTEN_KEEPALIVE void web_record_end()
{
    recording_end(page_now_us(), download_recording);
}

// The strip's + (faster > 0) and - : as the keys.
EMSCRIPTEN_KEEPALIVE void web_pace(int faster)
{
    change_pace(faster > 0 ? ACTION_FASTER : ACTION_SLOWER);
}
}
