// The Windows program's console: its text and its end.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "shell/showing.h"
#include "platform/texts.h"

// A program started from Explorer has no standard output: the text goes to a message box.
void console_write(const char* text)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        std::fputs(text, stdout);
        std::fflush(stdout);
        return;
    }
    std::string shown;
    for (const char* p = text; *p != '\0'; p++)
        if (*p >= 32 || (*p == '\n' && !shown.empty() && shown.back() != '\n'))
            shown += *p;
    MessageBoxA(nullptr, shown.c_str(), text_of(TX_TITLE), MB_OK | MB_ICONERROR);
}

void program_exit(int16_t status)
{
    showing_end(); // a recording running is kept first
    std::fflush(stdout);
    std::exit(status);
}
