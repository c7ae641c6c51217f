// The Linux window's console and clock, and its end: the program's side of the system.
#include <cstdio>
#include <ctime>

#include "platform/backend.h"
#include "shell/showing.h"
#include "shell/window_requests.h"
#include "hosts/sdl/window.h"

int32_t clock_seconds()
{
    return int32_t(time(nullptr));
}

void console_write(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void program_exit(int16_t status)
{
    showing_end(); // a recording running is kept first
    if (!requests_served())
        end_process(status);
    request_exit(status);
}
