// The window back ends' shared state and the program's side of their keyboard.
#include "shell/showing.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/experiment.h"
#include "core/keys.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/live_requests.h"
#include "shell/pace.h"
#include "shell/recording.h"
#include "platform/shown_texts.h"
#include "shell/title.h"
#include "shell/typeahead.h"

enum { FRAME_US = 16000 }; // a run hands the canvas over about 60 times a second

// What the two threads share, under its lock.
struct Shared {
    std::mutex lock;
    std::condition_variable program_wakes; // keys, pace, F2, F12, a close
    Backlog backlog;
    TypeAhead keys = {{}, &backlog, false}; // codes waiting for getch
    Pacer pacer;               // the runs' pace and schedule
    Handover handover;         // the canvas handed over (the pictures' swaps)
    bool frame_wanted = false; // the window is ready for the next picture
    bool save_wanted = false;  // F12: the program saves at its next look at the keys
    bool record_wanted = false; // F9: a recording starts or stops at the next look
    bool closing = false;      // the window was closed: the program ends
    bool live_news = false;    // a live change was posted since getch last looked
    Title title;               // the pace, or what the last F12 did
    bool lang_switch = false;  // F2: the other language at the program's next look;
                               // the language itself is the texts' (text_lang)
    bool getch_idle = false;   // getch waits with no code queued
    int32_t codes_taken = 0;   // by getch since the start
};
static Shared shared;

static void nothing() {}
static std::string no_save()
{
    return std::string();
}
// Until showing_start nothing is shown: events fed without a window (the hosts' tests).
static const Host no_host = {false, HELP_SAVE_F12, nothing, nothing, nothing, showing_plain_wait,
                             no_save, recording_write_file, nothing, nothing, nothing};
static Host host = no_host;

// The program's thread's own.
struct ProgramSide {
    int64_t handed_us = 0;    // when the canvas was last handed over
    Experiment prepared;      // typed ahead of the first key read
    bool first_typed = false; // the prepared experiment's keys are in the queue
};
static ProgramSide program;

// A monotonic clock; a reading costs some 20 ns, once a step.
static int64_t now_us()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static int64_t now_ms()
{
    return now_us() / 1000;
}

// Called with the lock held.
static void wake_program()
{
    shared.program_wakes.notify_all();
    if (host.woken != nullptr)
        host.woken();
}

void showing_prepare(const Experiment& experiment)
{
    program.prepared = experiment;
}

void showing_plain_wait(std::unique_lock<std::mutex>& hold, std::condition_variable& wakes,
                        int64_t us)
{
    if (us < 0)
        wakes.wait(hold);
    else
        wakes.wait_for(hold, std::chrono::microseconds(us));
}

void showing_start(const Host& given, int pace, Lang lang)
{
    std::lock_guard<std::mutex> hold(shared.lock);
    host = given;
    pace_set(&shared.pacer, pace);
    set_text_lang(lang);
}

const Host& showing_host()
{
    return host;
}

void showing_reset()
{
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        shared.backlog.head = shared.backlog.count = 0;
        shared.keys = {{}, &shared.backlog, false};
        shared.pacer = Pacer();
        shared.handover.fresh = false;
        shared.frame_wanted = shared.save_wanted = shared.record_wanted = false;
        shared.closing = shared.live_news = shared.lang_switch = shared.getch_idle = false;
        shared.title = Title();
        shared.codes_taken = 0;
        program = ProgramSide();
    }
    showing_start(no_host, PACE_UNLIMITED, LANG_PL);
}

// ---- the window's thread ----

void showing_press(const KeyCodes& k)
{
    if (k.n == 0)
        return;
    std::lock_guard<std::mutex> hold(shared.lock);
    if (type_ahead_late_esc(&shared.keys, k.c, k.n, now_ms()))
        return;
    if (host.one_thread ? type_ahead_press_bounded(&shared.keys, k.c, k.n)
                        : type_ahead_press(&shared.keys, k.c, k.n))
        wake_program();
}

void showing_change_pace(WindowAction faster_or_slower)
{
    std::lock_guard<std::mutex> hold(shared.lock);
    window_change_pace(faster_or_slower, &shared.pacer, &shared.title);
    wake_program();
}

void showing_ask_to_save()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.save_wanted = true;
    wake_program();
}

void showing_ask_to_record()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.record_wanted = true;
    wake_program();
}

void showing_switch_language()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.lang_switch = !shared.lang_switch;
    wake_program();
}

// Called with the lock held.
static Lang lang_shown()
{
    return shared.lang_switch ? other_language(text_lang()) : text_lang();
}

Lang showing_lang()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    return lang_shown();
}

int showing_idle_codes()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    return shared.getch_idle ? shared.codes_taken : -1;
}

void showing_live_posted()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.live_news = true;
    wake_program();
}

void showing_close()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.closing = true;
    wake_program();
}

int showing_pace()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    return shared.pacer.pace;
}

int showing_title(char* out, size_t size)
{
    std::lock_guard<std::mutex> hold(shared.lock);
    int64_t now = now_us();
    title_text(&shared.title, shared.pacer.pace, lang_shown(), now / 1000, out, size);
    int wait = title_wait_ms(shared.title, now / 1000);
    int64_t since = recording_since_us();
    if (since < 0)
        return wait;
    char plain[256];
    std::snprintf(plain, sizeof plain, "%s", out);
    return recording_title(out, size, plain, since, now, lang_shown(), wait);
}

int showing_title_wait_ms()
{
    char text[256];
    return showing_title(text, sizeof text);
}

bool showing_take_picture()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    return handover_take(&shared.handover);
}

void showing_want_frame()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.frame_wanted = true;
}

const Picture& showing_picture()
{
    return handover_shown(shared.handover);
}

const ClickMap& showing_clicks()
{
    return handover_shown_clicks(shared.handover);
}

void showing_blank()
{
    std::memset(shared.handover.pictures[shared.handover.shown], 0, sizeof(Picture));
}

// ---- the program's thread ----

// A note for the title from the program's thread (what F12 or a recording did).
static void note_held(const std::string& said)
{
    title_note(&shared.title, said.c_str(), now_ms());
    host.note_ready();
}

void showing_hand_over()
{
    handover_copy(&shared.handover);
    program.handed_us = now_us();
    // The picture as handed over to be shown is the recording's, before the window may
    // take it.
    std::string said =
        recording_picture(&shared.handover.pictures[shared.handover.writing][0][0],
                          program.handed_us, host.keep_recording);
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        handover_publish(&shared.handover);
        shared.frame_wanted = false;
        if (!said.empty())
            note_held(said);
    }
    host.picture_ready();
}

void showing_end()
{
    RecordingKeep keep;
    {
        std::lock_guard<std::mutex> hold(shared.lock); // from any thread: the host is under it
        keep = host.keep_recording;
    }
    recording_end(now_us(), keep);
}

void showing_detected(bool vga, int16_t* driver, int16_t* mode)
{
    *driver = vga ? VGA : 0;
    *mode = vga ? VGAHI : 0;
}

void showing_graph_opened(bool opened, int16_t* driver)
{
    if (!opened) {
        *driver = GR_NOT_FOUND;
        canvas_close();
        return;
    }
    canvas_open();
    showing_hand_over();
}

// Hands the canvas over; called and returning with the lock held.
static void hand_over_held(std::unique_lock<std::mutex>& hold)
{
    hold.unlock();
    showing_hand_over();
    hold.lock();
}

// What the window asked for, at the program's look at the keys: between two steps or
// while it waits for a key. A close ends the program; F2's language redraws its texts in
// place, shown at once; then F12's files, of the screen as the user sees it. Called and
// returning with the lock held.
static void look(std::unique_lock<std::mutex>& hold)
{
    if (shared.closing) {
        hold.unlock();
        program_exit(0);
    }
    if (shared.lang_switch) {
        // Under the lock: the window's thread reads the language shown meanwhile.
        shared.lang_switch = false;
        if (retext(other_language(text_lang())))
            hand_over_held(hold);
    }
    if (shared.save_wanted) {
        shared.save_wanted = false;
        hold.unlock();
        std::string said = host.save();
        hold.lock();
        note_held(said);
    }
    if (shared.record_wanted) {
        shared.record_wanted = false;
        hold.unlock();
        std::string said = recording_toggle(now_us(), host.keep_recording);
        if (said.empty())
            showing_hand_over(); // a recording starts with the screen as it stands
        hold.lock();
        if (!said.empty())
            note_held(said);
        host.note_ready(); // the title tells it records, or no more
    }
}

static bool look_wanted()
{
    return shared.save_wanted || shared.record_wanted || shared.closing || shared.lang_switch;
}

// The prepared experiment's keys, at the program's first key read, from the state as it
// stands then: what a user would type first. Called with the lock held.
static void type_first()
{
    program.first_typed = true;
    uint8_t codes[EXPERIMENT_MAX_CODES];
    type_ahead_put_first(&shared.keys, codes, experiment_keys(program.prepared, codes));
}

// Before it waits for a key the program has drawn what it will show meanwhile; while
// keys are waiting (a flood in the editor) only as often as the display takes them.
int16_t showing_getch()
{
    std::unique_lock<std::mutex> hold(shared.lock);
    if (!program.first_typed)
        type_first();
    bool waits = type_ahead_count(shared.keys) == 0;
    if (handover_changed(shared.handover) &&
        (waits || (shared.frame_wanted && now_us() - program.handed_us >= FRAME_US)))
        hand_over_held(hold);
    for (;;) {
        shared.getch_idle = type_ahead_count(shared.keys) == 0;
        while (type_ahead_count(shared.keys) == 0 && !look_wanted() && !shared.live_news)
            host.wait(hold, shared.program_wakes, -1);
        shared.getch_idle = false;
        look(hold);
        if (type_ahead_count(shared.keys) > 0)
            break;
        // Once for each news: the editor, which ignores it, does not spin on a request
        // that waits for the main menu. A run may have taken it already.
        if (shared.live_news) {
            shared.live_news = false;
            if (live_pending())
                return KEY_LIVE;
        }
    }
    shared.codes_taken++;
    return type_ahead_take(&shared.keys);
}

// At a slow pace after every step, else when the display is ready for a picture.
int16_t showing_kbhit()
{
    std::unique_lock<std::mutex> hold(shared.lock);
    type_ahead_run_looks(&shared.keys);
    bool hand = handover_every_step(shared.pacer.pace) ? handover_changed(shared.handover)
                           : shared.frame_wanted && now_us() - program.handed_us >= FRAME_US;
    if (hand)
        hand_over_held(hold);
    look(hold);
    // An unlimited run never waits: it reads no clock for it (in the page a reading is a
    // call out to the browser).
    while (!type_ahead_has_esc(shared.keys) && shared.pacer.pace != PACE_UNLIMITED) {
        int64_t wait = pace_wait_us(&shared.pacer, now_us());
        if (wait == 0)
            break;
        host.wait(hold, shared.program_wakes, wait);
        look(hold);
    }
    return type_ahead_count(shared.keys) > 0;
}

void showing_run_ended()
{
    std::lock_guard<std::mutex> hold(shared.lock);
    type_ahead_run_ended(&shared.keys, now_ms());
    pace_run_ended(&shared.pacer);
}
