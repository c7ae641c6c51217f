// The back end of a sweep point: the canvas alone, no keys, and the point's clock.
#include "sweep/backend.h"

#include <unistd.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/canvas.h"

static int32_t clock_value;

void sweep_set_clock(int32_t clock)
{
    clock_value = clock;
}

void detectgraph(int16_t* driver, int16_t* mode)
{
    *driver = VGA;
    *mode = VGAHI;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path)
{
    (void)driver, (void)mode, (void)path;
    canvas_open();
}

void closegraph()
{
    canvas_close();
}

// A point never waits for a key; Esc, should anything ask, leaves wherever it is.
int16_t getch()
{
    return 27;
}

int16_t kbhit()
{
    return 0;
}

// No keys wait, so none is left over from a run; nor is there a pace to time afresh.
void run_ended()
{
}

int32_t clock_seconds()
{
    return clock_value;
}

// Standard output carries the table: the engine's messages go to standard error.
void console_write(const char* text)
{
    std::fputs(text, stderr);
}

// A point runs in a process of its own; its parent's buffered output is not its own to
// flush.
void program_exit(int16_t status)
{
    std::fflush(stderr);
    _exit(status);
}
