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
#include "platform/pace.h"
#include "platform/help.h"
#include "platform/pixels.h"
#include "platform/shown_texts.h"
#include "platform/texts.h"
#include "platform/title.h"
#include "platform/typeahead.h"
#include "platform/window_keys.h"
#include "platform/clicks.h"
#include "platform/mouse.h"
#include "app/save.h"
#include "hosts/web/web.h"

// The glue's side (glue.js).
extern "C" {
void web_show(const uint32_t* rgba);
void web_title(const char* text);
void web_yield();
int web_fixed_clock(int32_t* value);
void web_ended(int status);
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

// ---- presenting ----

static void present()
{
    if (shown_generation == canvas_generation)
        return;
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
};

// The title and the page's own texts in the language shown.
static void show_title()
{
    char text[256];
    title_text(&title, pacer.pace, 0, text, sizeof text);
    web_title(text);
    for (const PageLabel& l : page_labels)
        web_label(l.id, l.part, text_in(l.text, title.lang));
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
    type_ahead_run_looks(&keys);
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
    type_ahead_run_ended(&keys, int64_t(emscripten_get_now()));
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

// The window's action (platform/window_keys.h) as the page does it.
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
    case ACTION_SAVE: return PAGE_SAVE;
    case ACTION_FULL_SCREEN: return PAGE_FULL_SCREEN;
    default: return PAGE_NOTHING;
    }
}

// Codes for the program, unless they are an Esc a moment late for a run (typeahead.h).
static void press(const uint8_t* codes, int n)
{
    if (!type_ahead_late_esc(&keys, codes, n, int64_t(emscripten_get_now())))
        type_ahead_press_bounded(&keys, codes, n);
}

// What the mouse asked (platform/mouse.h): the page's action, then the program's codes.
static PageAnswer mouse_do(const MouseAction& a)
{
    const PageAnswer answer = page_do(a.action);
    if (a.keys.n > 0)
        press(a.keys.c, a.keys.n);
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
        press(codes, n);
}

// A click or a tap at the canvas point (x, y), by the left button or the right (right
// != 0): the key of the line shown there, or of the help's row, or the help up or down
// (platform/mouse.h). Returns a PageAnswer: what the glue must do itself.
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

// The strip's + (faster > 0) and - : as the keys.
EMSCRIPTEN_KEEPALIVE void web_pace(int faster)
{
    change_pace(faster > 0 ? ACTION_FASTER : ACTION_SLOWER);
}
}
