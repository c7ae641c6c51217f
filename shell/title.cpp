// The title with its notes (see title.h).
#include "shell/title.h"

#include <cstdio>

#include "shell/pace.h"

// A new note replaces the one showing and starts its time afresh; text beyond 255 characters is
// cut.
void title_note(Title* t, const char* text, int64_t now_ms)
{
    std::snprintf(t->note, sizeof t->note, "%s", text);
    t->note_until_ms = now_ms + NOTE_MS;
}

void title_drop_note(Title* t)
{
    t->note_until_ms = 0;
}

void title_text(Title* t, int pace, Lang lang, int64_t now_ms, char* out, size_t size)
{
    if (now_ms >= t->note_until_ms)
        t->note_until_ms = 0;
    if (t->note_until_ms != 0)
        std::snprintf(out, size, "%s", t->note);
    else {
        char paced[128];
        pace_title(pace, lang, paced, sizeof paced);
        std::snprintf(out, size, "%s - %s", paced, text_in(TX_TITLE_KEYS, lang));
    }
}

// Noted at 5000, a title asked about at 6500 has 500 left. From 7000 on the answer is 0 until
// title_text clears the note, then -1.
int title_wait_ms(const Title& t, int64_t now_ms)
{
    if (t.note_until_ms == 0)
        return -1;
    int64_t left = t.note_until_ms - now_ms;
    return left > 0 ? int(left) : 0;
}
