// Test helper: the state as the headless tool's --state writes it, as text.
#pragma once

#include <cstdio>
#include <string>

#include "app/state_json.h"

// A temporary file rather than a memory stream: the Windows build runs the tests too.
inline std::string state_text()
{
    FILE* f = std::tmpfile();
    state_json_write(f);
    std::rewind(f);
    std::string s;
    for (int c = std::getc(f); c != EOF; c = std::getc(f))
        s += char(c);
    std::fclose(f);
    return s;
}
