// What the two window back ends share between their window's thread and the program's:
// the keys typed ahead, the pace, the canvas handed over, the title and F12, and the
// program's side of the keyboard (getch, kbhit, run_ended) written once.
//
// Everything the two threads share lives in showing.cpp under one lock. The window's
// thread hands in what the user did (keys, + and -, F2, F12, a close) and takes pictures
// and titles out; the program's thread reads its keys, waits out the pace, hands the
// canvas over, saves for F12 and redraws its texts for F2, all at its looks at the keys.
// Each back end supplies the few OS calls of shell/host.h: waking its window's thread,
// the waits, the save, the title, full screen.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/experiment.h"
#include "platform/clicks.h"
#include "shell/handover.h"
#include "shell/keytable.h"
#include "platform/texts.h"
#include "shell/host.h"
#include "shell/window_keys.h"

// The experiment typed ahead of the program's first key read, from the state as it
// stands then (the window programs' --lx ... options).
void showing_prepare(const Experiment& experiment);
// Before either thread reads a key: the host's calls, the runs' pace and the language
// shown.
void showing_start(const Host& host, int pace, Lang lang);
// Host::wait on the condition variable alone, for a host whose waits need no finer clock.
void showing_plain_wait(std::unique_lock<std::mutex>& hold, std::condition_variable& wakes,
                        int64_t us);
// The host's calls, as showing_start was given them.
const Host& showing_host();
// Everything the two threads share and the program's side as at the program's start,
// the host's calls, the experiment prepared and the language shown with them: for the
// tests, which start many programs' worth in one process. The pictures handed over are
// left as they are; the first hand-over replaces them.
void showing_reset();

// ---- the window's thread ----

// A key's codes for the program: a run drops what does not fit, elsewhere it waits.
void showing_press(const KeyCodes& k);
// + or -: the pace one step on, the title's news; a run waiting out the old pace starts
// on the new one.
void showing_change_pace(WindowAction faster_or_slower);
// F12: the program saves at its next look at the keys, so that the files hold the canvas
// and the state of one moment between two steps.
void showing_ask_to_save();
// F9: a recording starts or stops at the program's next look at the keys, so that each
// picture in it is one between two steps.
void showing_ask_to_record();
// F2: the title in the other language at once, the program's texts at its next look.
void showing_switch_language();
// The language shown: the program's texts', or the other one while F2 waits for the
// program's next look.
Lang showing_lang();
// A live change of T or H was posted (platform/live_requests.h): a program waiting for a
// key wakes and its getch returns KEY_LIVE.
void showing_live_posted();
// -1 while the program works, else the number of codes getch has taken so far, the
// screen handed over and getch waiting for the next one (the page's probe).
int showing_idle_codes();
// The window was closed: the program ends at its next look at the keys.
void showing_close();
// The pace now, as + and - left it.
int showing_pace();
// The title now (the pace, or for two seconds what F12 did); returns how long until it
// changes by itself, or -1 never.
int showing_title(char* out, size_t size);
// How long until the title changes by itself, or -1 never.
int showing_title_wait_ms();
// The newest picture handed over, when there is one not yet shown: true.
bool showing_take_picture();
// The window is ready for the next picture.
void showing_want_frame();
// The picture the window shows and its lines with keys: the window's thread's own.
const Picture& showing_picture();
const ClickMap& showing_clicks();
// The shown picture black, until the first comes.
void showing_blank();

// ---- the program's thread (platform/backend.h's, in shell/keyboard.cpp) ----

// Waits for a key; before it waits the canvas is handed over, while keys are waiting only
// as often as the window takes pictures. A live change posted since the last look, with no
// key ahead of it, is KEY_LIVE.
int16_t showing_getch();
// Between two steps of a run: the canvas handed over when due, the pace waited out but
// not past an Esc.
int16_t showing_kbhit();
void showing_run_ended();
// The canvas as it stands, to the window.
void showing_hand_over();
// The program ends (any thread; the host's program_exit, a close, a signal): a recording
// running is kept first.
void showing_end();
// detectgraph of a showing host: VGA when it has a display that shows 640 x 480.
void showing_detected(bool vga, int16_t* driver, int16_t* mode);
// initgraph's end for a showing host: the window opened, the canvas open and handed over;
// or not, the driver not found and drawing refused.
void showing_graph_opened(bool opened, int16_t* driver);
