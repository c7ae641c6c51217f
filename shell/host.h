// The one interface from the shell to a showing host: the few OS calls only the host can
// make, given once (showing_start). The shell decides what a key, a click, the pace, F2
// and F12 do and when; the host does it with its own calls, nothing more.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "shell/help.h"

struct Host {
    // The program and the input share one thread (the page): the program cannot read keys
    // as they come, so those beyond the queue are dropped rather than kept behind it.
    bool one_thread;
    // The key that saves, as the help names it (the windows' F12, the page's Ctrl+S).
    HelpSave save_key;

    // ---- called on the program's thread ----
    // A picture was handed over: wake the thread that shows it.
    void (*picture_ready)();
    // The title has news (F12's note): wake the thread that shows it.
    void (*note_ready)();
    // The program was woken (a key, a pace, F2, F12, a close), besides `wakes` below;
    // called with the lock held, from the thread that woke it. Null for none.
    void (*woken)();
    // A wait of the program's thread, at most `us` microseconds (-1: until woken), ended
    // early when it is woken; called and returning with `hold` locked. It may return
    // early for no reason: the shell looks again.
    void (*wait)(std::unique_lock<std::mutex>& hold, std::condition_variable& wakes,
                 int64_t us);
    // F12's files (the windows' save_now, the page's download): what it did, for the title.
    std::string (*save)();
    // A recording that stopped (shell/recording.h): the windows write it
    // (recording_write_file), the page downloads it; what it did, for the title.
    std::string (*keep_recording)(const std::string& name, const std::string& gif);

    // ---- called on the thread that shows ----
    void (*show_again)();  // the picture shown again now (the help came, went, or changed)
    void (*set_title)();   // the title as showing_title has it now
    void (*full_screen)(); // on or off
};
