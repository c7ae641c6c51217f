// The showing back ends' recording: the key, the pictures, the keeping (see recording.h).
#include "shell/recording.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "app/save.h"
#include "platform/output.h"
#include "platform/recorder.h"

// ---- the program thread's, under recording_lock (an end from outside takes it too) ----
static std::mutex recording_lock;
static Recorder recorder;
static bool starting;      // the key asked for one: the next picture starts it
static bool ended;         // the program is ending: no more
static std::string name;   // ising-YYYYMMDD-HHMMSS.gif, from the moment the key came
// When the running recording took its first picture; -1 none. The title reads it from
// the thread that shows.
static std::atomic<int64_t> since{-1};

// Stops the recording at now_us and keeps it; called with the lock held.
static std::string keep_now(int64_t now_us, RecordingKeep keep)
{
    since = -1;
    std::string gif = recorder_finish(&recorder, now_us);
    return keep(name, gif);
}

std::string recording_write_file(const std::string& path, const std::string& gif)
{
    std::string chosen;
    int err = output_free_name(path, ".gif", &chosen) ? output_write(chosen, gif) : EEXIST;
    return err ? text_of(TX_NOT_SAVED) + save_reason(err) : text_of(TX_SAVED) + chosen;
}

std::string recording_toggle(int64_t now_us, RecordingKeep keep)
{
    std::lock_guard<std::mutex> hold(recording_lock);
    if (ended)
        return std::string();
    if (recorder.on)
        return keep_now(now_us, keep);
    starting = !starting; // twice before a picture came: none
    if (starting)
        name = save_stem_now() + ".gif";
    return std::string();
}

std::string recording_picture(const uint8_t* picture, int64_t now_us, RecordingKeep keep)
{
    std::lock_guard<std::mutex> hold(recording_lock);
    if (ended)
        return std::string();
    if (starting) {
        starting = false;
        recorder_start(&recorder, picture, now_us);
        since = now_us;
        return std::string();
    }
    if (!recorder.on || recorder_frame(&recorder, picture, now_us))
        return std::string();
    // The bound: what was recorded is kept, and the note says why it stopped.
    return text_of(TX_RECORDING_BOUND) + keep_now(now_us, keep);
}

bool recording_end(int64_t now_us, RecordingKeep keep)
{
    std::lock_guard<std::mutex> hold(recording_lock);
    if (ended)
        return false;
    ended = true;
    starting = false;
    if (!recorder.on)
        return false;
    keep_now(now_us, keep);
    return true;
}

void recording_reset()
{
    std::lock_guard<std::mutex> hold(recording_lock);
    recorder = Recorder();
    starting = ended = false;
    name.clear();
    since = -1;
}

int64_t recording_since_us()
{
    return since;
}

int recording_title(char* out, size_t size, const char* title, int64_t since_us,
                    int64_t now_us, Lang lang, int wait_ms)
{
    int64_t ms = (now_us - since_us) / 1000;
    if (ms < 0)
        ms = 0;
    const int64_t s = ms / 1000;
    std::snprintf(out, size, "%s %d:%02d%s - %s", text_in(TX_RECORDING, lang), int(s / 60),
                  int(s % 60), text_in(TX_RECORDING_STOP, lang), title);
    const int next = int(1000 - ms % 1000);
    return wait_ms >= 0 && wait_ms < next ? wait_ms : next;
}
