// The window back ends' shared state and the program's side of their keyboard.
#include "platform/showing.h"

#include <chrono>
#include <cstring>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/pace.h"
#include "platform/shown_texts.h"
#include "platform/title.h"
#include "platform/typeahead.h"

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
static bool closing;              // the window was closed: the program ends
static Title title;               // the pace, or what the last F12 did; the language
                                  // shown (F2), which the program's texts follow

// ---- the program's thread's own ----
static int64_t handed_us;         // when the canvas was last handed over
static bool first_typed;          // host_first_codes are in the queue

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
    host_program_woken();
}

void showing_start(int pace, Lang lang)
{
    std::lock_guard<std::mutex> hold(lock);
    pace_set(&pacer, pace);
    title.lang = lang;
    set_text_lang(lang);
}

// ---- the window's thread ----

void showing_press(const KeyCodes& k)
{
    if (k.n == 0)
        return;
    std::lock_guard<std::mutex> hold(lock);
    if (type_ahead_late_esc(&keys, k.c, k.n, now_ms()))
        return;
    if (type_ahead_press(&keys, k.c, k.n))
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

void showing_switch_language()
{
    std::lock_guard<std::mutex> hold(lock);
    title.lang = other_language(title.lang);
    wake_program();
}

Lang showing_lang()
{
    return title.lang;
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
    int64_t now = now_ms();
    title_text(&title, pacer.pace, now, out, size);
    return title_wait_ms(title, now);
}

int showing_title_wait_ms()
{
    std::lock_guard<std::mutex> hold(lock);
    return title_wait_ms(title, now_ms());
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

void showing_hand_over()
{
    handover_copy(&handover);
    handed_us = now_us();
    {
        std::lock_guard<std::mutex> hold(lock);
        handover_publish(&handover);
        frame_wanted = false;
    }
    host_picture_ready();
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
    Lang wanted = title.lang;
    if (wanted != text_lang()) {
        hold.unlock();
        if (retext(wanted))
            showing_hand_over();
        hold.lock();
    }
    if (save_wanted) {
        save_wanted = false;
        hold.unlock();
        std::string said = host_save();
        hold.lock();
        title_note(&title, said.c_str(), now_ms());
        host_note_ready();
    }
}

static bool look_wanted()
{
    return save_wanted || closing || title.lang != text_lang();
}

// The codes typed ahead, at the program's first key read, from the state as it stands
// then: what a user would type first. Called with the lock held.
static void type_first()
{
    first_typed = true;
    std::vector<uint8_t> codes = host_first_codes();
    type_ahead_put_first(&keys, codes.data(), int(codes.size()));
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
        program_wakes.wait(hold, [] { return type_ahead_count(keys) > 0 || look_wanted(); });
        look(hold);
        if (type_ahead_count(keys) > 0)
            break;
    }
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
        host_pace_wait(hold, program_wakes, wait);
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
