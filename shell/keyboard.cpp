// The showing hosts' keyboard (platform/backend.h): the shell's, for every host that
// links it; the headless tool has its own.
#include "platform/backend.h"
#include "shell/showing.h"

int16_t getch()
{
    return showing_getch();
}

int16_t kbhit()
{
    return showing_kbhit();
}

void run_ended()
{
    showing_run_ended();
}
