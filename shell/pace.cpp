// Paces of runs, their title and the wait between steps (see pace.h).
#include "shell/pace.h"

#include <cstdio>
#include <cstring>

#include "platform/texts.h"

const int pace_list[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
const int pace_list_size = int(sizeof pace_list / sizeof pace_list[0]);

static int index_of(int pace)
{
    for (int i = 0; i < pace_list_size; i++)
        if (pace_list[i] == pace)
            return i;
    return pace_list_size; // unlimited, after the fastest
}

bool pace_parse(const char* text, int* pace)
{
    if (std::strcmp(text, "unlimited") == 0) {
        *pace = PACE_UNLIMITED;
        return true;
    }
    for (int i = 0; i < pace_list_size; i++) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%d", pace_list[i]);
        if (std::strcmp(text, digits) == 0) {
            *pace = pace_list[i];
            return true;
        }
    }
    return false;
}

int pace_faster(int pace)
{
    int i = index_of(pace);
    return i + 1 >= pace_list_size ? PACE_UNLIMITED : pace_list[i + 1];
}

int pace_slower(int pace)
{
    int i = index_of(pace);
    return pace_list[i > 0 ? i - 1 : 0];
}

void pace_title(int pace, Lang lang, char* out, size_t size)
{
    if (pace == PACE_UNLIMITED) {
        std::snprintf(out, size, "%s", text_in(TX_TITLE, lang));
        return;
    }
    TextId unit = TextId(TX_PACE_ONE + plural_of(pace, lang));
    std::snprintf(out, size, "%s - %d %s", text_in(TX_TITLE, lang), pace, text_in(unit, lang));
}

void pace_set(Pacer* p, int pace)
{
    p->pace = pace;
    p->due_us = 0;
}

int64_t pace_wait_us(Pacer* p, int64_t now_us)
{
    if (p->pace == PACE_UNLIMITED)
        return 0;
    int64_t period = 1000000 / p->pace;
    if (p->due_us == 0) // the run's first step has just been made: it counts from now
        p->due_us = now_us + period;
    if (now_us < p->due_us)
        return p->due_us - now_us;
    // Due: the next step a period after this one was due, or after now if it is late.
    p->due_us = (now_us - p->due_us < period ? p->due_us : now_us) + period;
    return 0;
}

void pace_run_ended(Pacer* p)
{
    p->due_us = 0;
}
