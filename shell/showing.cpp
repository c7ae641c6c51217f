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

// ---- shared by the two threads, under lock ----
static std::mutex lock;
static std::condition_variable program_wakes; // keys, pace, F2, F12, a close
static Backlog backlog;
static TypeAhead keys = {{}, &backlog, false}; // codes waiting for getch
static Pacer pacer;               // the runs' pace and schedule
static Handover handover;         // the canvas handed over (the pictures' swaps)
static bool frame_wanted;         // the window is ready for the next picture
static bool save_wanted;          // F12: the program saves at its next look at the keys
static bool record_wanted;        // F9: a recording starts or stops at the next look
static bool closing;              // the window was closed: the program ends
static bool live_news;            // a live change was posted since getch last looked
static Title title;               // the pace, or what the last F12 did
static bool lang_switch;          // F2: the other language at the program's next look;
                                  // the language itself is the texts' (text_lang)
static bool getch_idle;           // getch waits with no code queued
static int32_t codes_taken;       // by getch since the start

static void nothing() {}
static std::string no_save()
{
    return std::string();
}
// Until showing_start nothing is shown: events fed without a window (the hosts' tests).
static Host host = {false, HELP_SAVE_F12, nothing, nothing, nothing, showing_plain_wait, no_save,
                    recording_write_file, nothing, nothing, nothing};

// ---- the program's thread's own ----
static int64_t handed_us;         // when the canvas was last handed over
static Experiment prepared;        // typed ahead of the first key read
static bool first_typed;          // the prepared experiment's keys are in the queue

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
    program_wakes.notify_all();
    host.woken();
}

void showing_prepare(const Experiment& experiment)
{
    prepared = experiment;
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
    std::lock_guard<std::mutex> hold(lock);
    host = given;
    pace_set(&pacer, pace);
    set_text_lang(lang);
}

const Host& showing_host()
{
    return host;
}

// ---- the window's thread ----

void showing_press(const KeyCodes& k)
{
    if (k.n == 0)
        return;
    std::lock_guard<std::mutex> hold(lock);
    if (type_ahead_late_esc(&keys, k.c, k.n, now_ms()))
        return;
    if (host.one_thread ? type_ahead_press_bounded(&keys, k.c, k.n)
                        : type_ahead_press(&keys, k.c, k.n))
        wake_program();
}

void showing_change_pace(WindowAction faster_or_slower)
{
    std::lock_guard<std::mutex> hold(lock);
    window_change_pace(faster_or_slower, &pacer, &title);
    wake_program();
}

void showing_ask_to_save()
{
    std::lock_guard<std::mutex> hold(lock);
    save_wanted = true;
    wake_program();
}

void showing_ask_to_record()
{
    std::lock_guard<std::mutex> hold(lock);
    record_wanted = true;
    wake_program();
}

void showing_switch_language()
{
    std::lock_guard<std::mutex> hold(lock);
    lang_switch = !lang_switch;
    wake_program();
}

// Called with the lock held.
static Lang lang_shown()
{
    return lang_switch ? other_language(text_lang()) : text_lang();
}

Lang showing_lang()
{
    std::lock_guard<std::mutex> hold(lock);
    return lang_shown();
}

int showing_idle_codes()
{
    std::lock_guard<std::mutex> hold(lock);
    return getch_idle ? codes_taken : -1;
}

void showing_live_posted()
{
    std::lock_guard<std::mutex> hold(lock);
    live_news = true;
    wake_program();
}

void showing_close()
{
    std::lock_guard<std::mutex> hold(lock);
    closing = true;
    wake_program();
}

int showing_pace()
{
    std::lock_guard<std::mutex> hold(lock);
    return pacer.pace;
}

int showing_title(char* out, size_t size)
{
    std::lock_guard<std::mutex> hold(lock);
    int64_t now = now_us();
    title_text(&title, pacer.pace, lang_shown(), now / 1000, out, size);
    int wait = title_wait_ms(title, now / 1000);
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
    std::lock_guard<std::mutex> hold(lock);
    return handover_take(&handover);
}

void showing_want_frame()
{
    std::lock_guard<std::mutex> hold(lock);
    frame_wanted = true;
}

const Picture& showing_picture()
{
    return handover_shown(handover);
}

const ClickMap& showing_clicks()
{
    return handover_shown_clicks(handover);
}

void showing_blank()
{
    std::memset(handover.pictures[handover.shown], 0, sizeof(Picture));
}

// ---- the program's thread ----

// A note for the title from the program's thread (what F12 or a recording did).
static void note_held(const std::string& said)
{
    title_note(&title, said.c_str(), now_ms());
    host.note_ready();
}

void showing_hand_over()
{
    handover_copy(&handover);
    handed_us = now_us();
    // The picture as handed over to be shown is the recording's, before the window may
    // take it.
    std::string said = recording_picture(&handover.pictures[handover.writing][0][0],
                                         handed_us, host.keep_recording);
    {
        std::lock_guard<std::mutex> hold(lock);
        handover_publish(&handover);
        frame_wanted = false;
        if (!said.empty())
            note_held(said);
    }
    host.picture_ready();
}

void showing_end()
{
    RecordingKeep keep;
    {
        std::lock_guard<std::mutex> hold(lock); // from any thread: the host is under it
        keep = host.keep_recording;
    }
    recording_end(now_us(), keep);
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
    if (closing) {
        hold.unlock();
        program_exit(0);
    }
    if (lang_switch) {
        // Under the lock: the window's thread reads the language shown meanwhile.
        lang_switch = false;
        if (retext(other_language(text_lang())))
            hand_over_held(hold);
    }
    if (save_wanted) {
        save_wanted = false;
        hold.unlock();
        std::string said = host.save();
        hold.lock();
        note_held(said);
    }
    if (record_wanted) {
        record_wanted = false;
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
    return save_wanted || record_wanted || closing || lang_switch;
}

// The prepared experiment's keys, at the program's first key read, from the state as it
// stands then: what a user would type first. Called with the lock held.
static void type_first()
{
    first_typed = true;
    uint8_t codes[EXPERIMENT_MAX_CODES];
    type_ahead_put_first(&keys, codes, experiment_keys(prepared, codes));
}

// Before it waits for a key the program has drawn what it will show meanwhile; while
// keys are waiting (a flood in the editor) only as often as the display takes them.
int16_t showing_getch()
{
    std::unique_lock<std::mutex> hold(lock);
    if (!first_typed)
        type_first();
    bool waits = type_ahead_count(keys) == 0;
    if (handover_changed(handover) &&
        (waits || (frame_wanted && now_us() - handed_us >= FRAME_US)))
        hand_over_held(hold);
    for (;;) {
        getch_idle = type_ahead_count(keys) == 0;
        while (type_ahead_count(keys) == 0 && !look_wanted() && !live_news)
            host.wait(hold, program_wakes, -1);
        getch_idle = false;
        look(hold);
        if (type_ahead_count(keys) > 0)
            break;
        // Once for each news: the editor, which ignores it, does not spin on a request
        // that waits for the main menu. A run may have taken it already.
        if (live_news) {
            live_news = false;
            if (live_pending())
                return KEY_LIVE;
        }
    }
    codes_taken++;
    return type_ahead_take(&keys);
}

// At a slow pace after every step, else when the display is ready for a picture.
int16_t showing_kbhit()
{
    std::unique_lock<std::mutex> hold(lock);
    type_ahead_run_looks(&keys);
    bool hand = handover_every_step(pacer.pace) ? handover_changed(handover)
                           : frame_wanted && now_us() - handed_us >= FRAME_US;
    if (hand)
        hand_over_held(hold);
    look(hold);
    while (!type_ahead_has_esc(keys)) {
        int64_t wait = pace_wait_us(&pacer, now_us());
        if (wait == 0)
            break;
        host.wait(hold, program_wakes, wait);
        look(hold);
    }
    return type_ahead_count(keys) > 0;
}

void showing_run_ended()
{
    std::lock_guard<std::mutex> hold(lock);
    type_ahead_run_ended(&keys, now_ms());
    pace_run_ended(&pacer);
}
