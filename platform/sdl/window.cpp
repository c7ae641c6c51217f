// Placeholder window back end: reports no display until the SDL back end lands.
#include <cstdio>
#include <cstdlib>

#include "screen/graphics.h"

void detectgraph(int16_t* driver, int16_t* mode) { *driver = 0; *mode = 0; }
void initgraph(int16_t*, int16_t*, const char*) {}
void closegraph() {}
int16_t getch() { return 27; }
int16_t kbhit() { return 0; }
int32_t clock_seconds() { return 0; }
void console_write(const char* text) { std::fputs(text, stdout); std::fflush(stdout); }
void program_exit(int16_t status) { std::exit(status); }

