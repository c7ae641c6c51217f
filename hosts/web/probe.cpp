// The page's probe, a read-only debug entry (docs/browser.md): whether the program waits
// for a key and the state as JSON, for the page's tests and benchmark, and anyone curious.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "app/state_json.h"
#include "core/cpu.h"
#include "shell/showing.h"

extern "C" {

// -1 while the program works, else the number of codes getch has taken so far, the
// screen shown and getch waiting for the next one.
EMSCRIPTEN_KEEPALIVE int web_idle()
{
    return showing_idle_codes();
}

// 1 when the vector versions run (the page's SIMD form), 0 for the plain form.
EMSCRIPTEN_KEEPALIVE int web_vector()
{
    return cpu_vector ? 1 : 0;
}

// The state as the headless tool's --state writes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_state_json()
{
    static char* text = nullptr;
    static size_t size = 0;
    std::free(text);
    text = nullptr;
    FILE* f = open_memstream(&text, &size);
    if (f == nullptr)
        return "";
    state_json_write(f);
    std::fclose(f);
    return text;
}
}
