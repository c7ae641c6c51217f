// The showing back ends' title: the pace it names (pace_title), or for two seconds what
// F12 did. Plain data and functions, no OS and no locking: a back end that notes on one
// thread and titles on another guards it with its own lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/texts.h"

enum { NOTE_MS = 2000 }; // how long the title tells what F12 did

struct Title {
    char note[256] = "";       // what the last F12 did
    int64_t note_until_ms = 0; // shown until then on a monotonic clock in ms; 0: none
};

// F12 has done its work: `text` is the title from now_ms for NOTE_MS.
void title_note(Title* t, const char* text, int64_t now_ms);
// + or -: the new pace is the news now, the note goes.
void title_drop_note(Title* t);
// The title at now_ms for the pace, in `lang`: the note while it lasts, else the pace's
// title and the help and language keys (in both languages: "F2 English" finds a reader of
// English); a note past its time goes.
void title_text(Title* t, int pace, Lang lang, int64_t now_ms, char* out, size_t size);
// How long from now_ms until the title changes by itself (the note's end), or -1 never.
int title_wait_ms(const Title& t, int64_t now_ms);
