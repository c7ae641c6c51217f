// The headless back end's own interface, for its main() and for in-process tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/live_requests.h"
#include "shell/pace.h"
#include "platform/texts.h"

// One code of the key script; typed ahead codes are already waiting at kbhit(). A live
// change (T+ T- H+ H- T=v H=v) is always typed ahead: the look that meets it posts its
// request, and a blocking read returns KEY_LIVE for it.
struct ScriptKey {
    uint8_t code;
    bool ahead;
    bool live = false;
    LiveRequest request = {};
};

struct HeadlessOptions {
    bool fixed_clock = false;  // --clock given
    int32_t clock = 0;         // its value: the first reading
    bool later_clock_given = false; // --clock N,M: every later reading is M
    int32_t later_clock = 0;
    std::vector<ScriptKey> keys;
    std::string screen_path;   // --screen, empty for none
    std::string state_path;    // --state, empty for none
    std::string save_prefix;   // --save, the stem of the results kept; empty for none
    std::string record_path;   // --record, empty for none
    int record_pace = PACE_DEFAULT; // --pace: steps a second, the recording's delays
    std::vector<size_t> record_marks; // the script's Rec marks, each by the keys before it
    Lang lang = LANG_PL;       // --lang
    bool no_vga = false;
    bool no_driver = false;
};

// Parses a key script. On a bad token returns false with a message naming the token
// and its line in *error. The record marks (Rec) go to *record_marks, each as the number
// of keys before it (dropped when record_marks is null).
bool parse_key_script(const std::string& text, std::vector<ScriptKey>* keys, std::string* error,
                      std::vector<size_t>* record_marks = nullptr);

// Runs the whole program in this process with the given options and returns its exit
// status. The state and the canvas are left as the program left them; the files named
// in the options are written.
int headless_run(const HeadlessOptions& options);

// For tests of one operation: makes `keys` the waiting input of getch()/kbhit() and
// opens the canvas. When the keys run out, getch() ends the operation by throwing
// HeadlessEnd, which headless_run catches.
void headless_prepare(const std::vector<ScriptKey>& keys);
struct HeadlessEnd {
    int status;
};

// For tests: called at every blocking key read, before the key is taken (nullptr: none).
void headless_set_getch_hook(void (*hook)());

// Writers used at the program's end, through the one output writer (platform/output.h).
// They return false with a message in *error when the file cannot be written.
bool write_screen_png(const std::string& path, std::string* error);
bool write_state_json(const std::string& path, std::string* error);
