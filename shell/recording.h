// The showing back ends' recording (their own key, F9): started and stopped at the
// program's look at the keys, fed every picture handed over to be shown with its time,
// kept beside F12's files as ising-YYYYMMDD-HHMMSS.gif when it stops, when the bound
// stops it, or when the program ends.
//
// The recorder is the program thread's, under a lock of its own, so that an end from
// outside (a close, a signal) on another thread waits for the picture being stored and
// then writes the whole file before the process goes. Nothing here knows a window: what
// keeps the file (the windows' writer, the page's download) is the host's call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/texts.h"

// Keeps a finished recording of `gif` under `name` (or a free name beside it) and returns
// the title's note: "zapisano: NAME" or "nie zapisano: REASON".
typedef std::string (*RecordingKeep)(const std::string& name, const std::string& gif);

// The windows' keep: through the one writer, F12's rule for a name that is taken.
std::string recording_write_file(const std::string& name, const std::string& gif);

// The key at the program's look: a recording starts with the next picture fed, or the one
// running stops and is kept. Returns the title's note, empty when one starts.
std::string recording_toggle(int64_t now_us, RecordingKeep keep);
// A picture (SCR_W x SCR_H colour numbers) handed over to be shown at now_us: the first of
// a recording just started, or its next. Returns the note when the bound stopped the
// recording and it was kept, else empty.
std::string recording_picture(const uint8_t* picture, int64_t now_us, RecordingKeep keep);
// The program ends, from any thread: a recording running is kept first, and none starts
// afterwards. True when one was kept.
bool recording_end(int64_t now_us, RecordingKeep keep);
// As at the program's start: none running (one running is dropped, not kept), none asked
// for, not ended. For the tests, which start many programs' worth in one process.
void recording_reset();
// When the running recording took its first picture, in us on the caller's clock; -1
// when none runs. Any thread.
int64_t recording_since_us();

// The title while a recording runs: "nagrywanie M:SS (F9) - " before `title`. Returns
// the ms until the shown time changes, or `wait_ms` when that comes first (-1: never).
int recording_title(char* out, size_t size, const char* title, int64_t since_us,
                    int64_t now_us, Lang lang, int wait_ms);
